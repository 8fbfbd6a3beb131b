// The DOM side of Kelvaro's web platform (web_platform.cc): builds a form's
// window from what the C++ side describes, queues the user's clicks for the
// C++ message loop, and shows message boxes as modal <dialog>s. Geometry is
// the description's, in pixels at 96 DPI, and the whole window is scaled
// uniformly to a comfortable size for the screen.
'use strict';

const KelvaroDom = (() => {
  // The frame around a form's client area, as on the desktop at 96 DPI.
  const kBorder = 4;
  const kCaption = 23;
  const kMenuBar = 18;

  const forms = new Map();  // id -> {root, window, client, menubar, elements[], main}
  const queue = [];         // events waiting for the message loop
  let waiting = null;       // the message loop's pending promise, if it waits

  // An event for the message loop: a component's click, or -1 when the main
  // form has closed.
  function post(event) {
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(event);
    } else {
      queue.push(event);
    }
  }

  // Events for the message loop: a click is form id << 16 | index; an edit
  // the user changed has kEdited set as well.
  const kEdited = 1 << 30;

  function click(formId, index) {
    const form = forms.get(formId);
    // Busy from the click until its handler has returned, which is when
    // the loop asks for the next event.
    if (form) form.window.setAttribute('aria-busy', 'true');
    post((formId << 16) | index);
  }

  // The scale at which the 96-DPI form is comfortable to read: about twice
  // its size on a desktop, most of the width on a phone.
  function scaleFor(width) {
    return Math.max(1, Math.min(2, (window.innerWidth - 24) / width));
  }

  // On a phone or a touch screen every target takes a fingertip, 44 CSS
  // pixels each way: the edits, buttons and menu grow to it (the CSS reads
  // --touch, in the form's own pixels), and so does the notice's button.
  // A desktop keeps the form's own sizes.
  const kTouchTarget = 44;
  const touchScreen = window.matchMedia('(max-width: 599px), (pointer: coarse)');

  function applyScale(form) {
    const scale = scaleFor(form.width);
    const touch = touchScreen.matches ? kTouchTarget / scale : 0;
    document.documentElement.classList.toggle('kelvaro-touch', touch > 0);
    form.window.style.setProperty('--touch', `${touch}px`);
    const menuBar = Math.max(kMenuBar, touch + 1);  // with its 1-pixel bottom border
    const height = form.height + menuBar - kMenuBar;
    form.menubar.style.height = `${menuBar}px`;
    form.client.style.top = `${kBorder + kCaption + menuBar}px`;
    form.window.style.height = `${height}px`;
    form.window.style.transform = `scale(${scale})`;
    form.root.style.width = `${form.width * scale}px`;
    form.root.style.height = `${height * scale}px`;
  }

  window.addEventListener('resize', () => forms.forEach(applyScale));

  // The DOM holds a form's tab stops in its tab order, each in the place of
  // one of them, so that Tab follows the form with no positive tabindex.
  function arrangeTabOrder(form) {
    const inDom = form.tabStops.map((stop) => stop.element);
    form.tabStops.sort((a, b) => a.order - b.order);
    const marks = inDom.map((element) => {
      const mark = document.createComment('');
      element.replaceWith(mark);
      return mark;
    });
    marks.forEach((mark, i) => mark.replaceWith(form.tabStops[i].element));
  }

  function box(element, left, top, width, height) {
    element.style.left = `${left}px`;
    element.style.top = `${top}px`;
    if (width >= 0) element.style.width = `${width}px`;
    if (height >= 0) element.style.height = `${height}px`;
  }

  const decoder = new TextDecoder();
  const encoder = new TextEncoder();

  // A limited edit's text as it stood after the last change seen here.
  const seen = new WeakMap();

  // UTF-16 units of one character that an insertion may need at most: a
  // letter with several marks, a flag, an emoji joined from several.
  const kUnitsPerCharacter = 32;

  // What the user put into a limited edit reaches the C++ side cut to what
  // `limit` + 1 characters can take, so an edit costs what the limit allows
  // and not what the paste holds: a megabyte paste is first cut here, then
  // held to the limit in whole characters by the C++ side as every edit is.
  function boundInsertion(element, limit) {
    const before = seen.get(element) ?? '';
    const after = element.value;
    const common = Math.min(before.length, after.length);
    let head = 0;
    while (head < common && before.charCodeAt(head) === after.charCodeAt(head)) ++head;
    let tail = 0;
    while (tail < common - head &&
           before.charCodeAt(before.length - 1 - tail) === after.charCodeAt(after.length - 1 - tail)) {
      ++tail;
    }
    const room = (limit + 1) * kUnitsPerCharacter;
    if (after.length - head - tail > room) {
      let cut = head + room;
      const last = after.charCodeAt(cut - 1);
      if (last >= 0xD800 && last <= 0xDBFF) --cut;  // a surrogate pair stays whole
      element.value = after.slice(0, cut) + after.slice(after.length - tail);
      element.setSelectionRange(cut, cut);
    }
    seen.set(element, element.value);
  }

  return {
    // `length` UTF-8 bytes at `pointer` of `heap` as text; what is not
    // valid UTF-8 becomes U+FFFD.
    utf8(heap, pointer, length) {
      return decoder.decode(heap.subarray(pointer, pointer + length));
    },

    // `text` as UTF-8 bytes; a lone surrogate becomes U+FFFD.
    utf8Bytes(text) {
      return encoder.encode(text);
    },

    createForm(id, name, caption, left, top, width, height, fontName, fontHeight) {
      const root = document.createElement('div');
      root.className = 'kelvaro-form-place';
      const win = document.createElement('div');
      win.className = 'kelvaro-form';
      win.id = name;
      win.setAttribute('role', 'application');
      win.setAttribute('aria-label', caption);
      win.setAttribute('aria-busy', 'false');
      win.style.width = `${width}px`;
      win.style.height = `${height}px`;
      win.style.fontSize = `${Math.abs(fontHeight)}px`;
      // The window's caption is the page's heading.
      const title = document.createElement('h1');
      title.className = 'kelvaro-caption';
      title.textContent = caption;
      title.style.height = `${kCaption}px`;
      const menubar = document.createElement('div');
      menubar.className = 'kelvaro-menubar';
      menubar.setAttribute('role', 'menubar');
      const client = document.createElement('div');
      client.className = 'kelvaro-client';
      client.style.left = `${kBorder}px`;
      client.style.width = `${width - 2 * kBorder}px`;
      client.style.height = `${height - 2 * kBorder - kCaption - kMenuBar}px`;
      win.append(title, menubar, client);
      root.append(win);
      root.hidden = true;
      document.getElementById('Desktop').append(root);
      const form = {root, window: win, client, menubar, elements: [], tabStops: [], width,
                    height, main: forms.size === 0};
      forms.set(id, form);
      applyScale(form);
    },

    // kind: 0 label, 1 edit, 2 button, 3 main menu, 4 menu item.
    addComponent(formId, index, kind, name, left, top, width, height, caption, tabOrder,
                 maxLength, hand, fontHeight, clickable, isDefault, labelFor) {
      const form = forms.get(formId);
      let element;
      switch (kind) {
        case 0:
          element = document.createElement(labelFor ? 'label' : 'span');
          element.className = 'kelvaro-label';
          element.textContent = caption;
          box(element, left, top, -1, height);
          if (labelFor) element.htmlFor = labelFor;
          if (clickable) {
            element.setAttribute('role', 'link');
            element.tabIndex = -1;
          }
          break;
        case 1:
          element = document.createElement('input');
          element.type = 'text';
          element.className = 'kelvaro-edit';
          element.autocomplete = 'off';
          element.spellcheck = false;
          // The input limit is the desktop's, in whole characters, applied
          // by the C++ side to every change the user makes; the browser's
          // maxlength would count UTF-16 units and split a combining
          // sequence. Changes inside an input method's composition wait for
          // its end.
          if (maxLength > 0) {
            const edited = () => {
              boundInsertion(element, maxLength);
              post(kEdited | (formId << 16) | index);
            };
            element.addEventListener('input', (event) => {
              if (!event.isComposing) edited();
            });
            element.addEventListener('compositionend', edited);
          }
          box(element, left, top, width, height);
          // Enter clicks the form's default button; the key is used up
          // here, so it cannot also reach the notice the click may open.
          element.addEventListener('keydown', (event) => {
            if (event.key !== 'Enter' || event.isComposing) return;
            event.preventDefault();
            const button = form.elements.findIndex((e) => e && e.dataset.default === 'true');
            if (button >= 0) click(formId, button);
          });
          break;
        case 2:
          element = document.createElement('button');
          element.type = 'button';
          element.className = 'kelvaro-button';
          element.textContent = caption;
          box(element, left, top, width, height);
          if (isDefault) element.dataset.default = 'true';
          break;
        case 3:
          element = form.menubar;
          break;
        case 4:
          element = document.createElement('button');
          element.type = 'button';
          element.className = 'kelvaro-menuitem';
          element.setAttribute('role', 'menuitem');
          element.textContent = caption;
          element.tabIndex = -1;
          form.menubar.append(element);
          break;
      }
      element.id = name;
      if (fontHeight !== 0) element.style.fontSize = `${Math.abs(fontHeight)}px`;
      if (hand) element.style.cursor = 'pointer';
      if (kind === 1 || kind === 2) {
        element.tabIndex = tabOrder >= 0 ? 0 : -1;
        if (tabOrder >= 0) form.tabStops.push({order: tabOrder, element});
      }
      if (clickable) element.addEventListener('click', () => click(formId, index));
      if (kind <= 2) form.client.append(element);
      form.elements[index] = element;
    },

    // Labels that name a component that is not an input name it for screen
    // readers all the same.
    nameBy(formId, labelIndex, targetIndex) {
      const form = forms.get(formId);
      const target = form.elements[targetIndex];
      if (target.tagName !== 'INPUT') {
        target.setAttribute('role', 'status');
        target.setAttribute('aria-labelledby', form.elements[labelIndex].id);
      }
    },

    text(formId, index) {
      const element = forms.get(formId).elements[index];
      return element.tagName === 'INPUT' ? element.value : element.textContent;
    },

    // `cursor`, when given, is where the caret goes, in UTF-8 bytes.
    setText(formId, index, text, cursor) {
      const element = forms.get(formId).elements[index];
      if (element.tagName !== 'INPUT') {
        element.textContent = text;
        return;
      }
      element.value = text;
      seen.set(element, text);
      if (cursor >= 0) {
        const at = decoder.decode(encoder.encode(text).subarray(0, cursor)).length;
        element.setSelectionRange(at, at);
      }
    },

    show(formId) {
      const form = forms.get(formId);
      arrangeTabOrder(form);
      form.root.hidden = false;
      if (form.tabStops.length) form.tabStops[0].element.focus();
    },

    close(formId) {
      const form = forms.get(formId);
      form.root.hidden = true;
      if (form.main) post(-1);
    },

    destroy(formId) {
      const form = forms.get(formId);
      if (!form) return;
      form.root.remove();
      forms.delete(formId);
    },

    // The message loop's wait for the next event.
    nextEvent() {
      forms.forEach((form) => form.window.setAttribute('aria-busy', 'false'));
      if (queue.length) return Promise.resolve(queue.shift());
      return new Promise((resolve) => { waiting = resolve; });
    },

    // A modal box with one OK button; resolves once it is dismissed, by the
    // button, Enter or Escape.
    showMessage(text, caption, stop) {
      return new Promise((resolve) => {
        const dialog = document.createElement('dialog');
        dialog.id = 'MessageBox';
        dialog.className = 'kelvaro-message';
        dialog.setAttribute('aria-labelledby', 'MessageCaption');
        dialog.setAttribute('aria-describedby', 'MessageText');
        const title = document.createElement('div');
        title.id = 'MessageCaption';
        title.className = 'kelvaro-caption';
        title.textContent = caption;
        const body = document.createElement('div');
        body.className = 'kelvaro-message-body';
        if (stop) {
          const icon = document.createElement('img');
          icon.id = 'MessageIcon';
          icon.src = 'stop.svg';
          icon.setAttribute('role', 'img');
          icon.alt = '错误';
          icon.setAttribute('aria-label', '错误');
          body.append(icon);
        }
        const message = document.createElement('p');
        message.id = 'MessageText';
        message.textContent = text;
        body.append(message);
        const ok = document.createElement('button');
        ok.id = 'MessageOk';
        ok.type = 'button';
        ok.textContent = '确定';
        ok.addEventListener('click', () => dialog.close());
        dialog.append(title, body, ok);
        dialog.addEventListener('close', () => {
          dialog.remove();
          resolve();
        });
        // Focus stays in the box, as in a desktop's modal box: Tab and
        // Shift+Tab come back to its one button.
        dialog.addEventListener('keydown', (event) => {
          if (event.key !== 'Tab') return;
          event.preventDefault();
          ok.focus();
        });
        document.body.append(dialog);
        dialog.showModal();
        ok.focus();
      });
    },

    today() {
      const now = new Date();
      return now.getFullYear() * 10000 + (now.getMonth() + 1) * 100 + now.getDate();
    },

    openUrl(url) {
      window.open(url, '_blank', 'noopener');
    },
  };
})();
