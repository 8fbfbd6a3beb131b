// The DOM side of Kelvaro's web platform (web_platform.cc): builds a form's
// window from its plan (KelvaroForms, generated from the C++ side into
// forms.js), queues the user's clicks and edits for the C++ message loop,
// and shows message boxes as modal <dialog>s. It decides nothing of the form
// itself. Geometry is the description's, in pixels at 96 DPI, and the whole
// window is scaled uniformly to a comfortable size for the screen.
'use strict';

const KelvaroDom = (() => {
  // The menu bar's height at 96 DPI on the page.
  const kMenuBar = 18;

  const forms = new Map();  // id -> {root, window, client, menubar, elements[], plan, main}
  const queue = [];         // events waiting for the message loop
  let waiting = null;       // the message loop's pending promise, if it waits

  // An event for the message loop (KelvaroEvents).
  function post(event) {
    if (waiting) {
      const resolve = waiting;
      waiting = null;
      resolve(event);
    } else {
      queue.push(event);
    }
  }

  function componentEvent(formId, index) {
    return (formId << KelvaroEvents.formShift) | index;
  }

  function click(formId, index) {
    const form = forms.get(formId);
    // Busy from the click until its handler has returned, which is when
    // the loop asks for the next event.
    if (form) form.window.setAttribute('aria-busy', 'true');
    post(componentEvent(formId, index));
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
    const {width, height: designed} = form.plan;
    const scale = scaleFor(width);
    const touch = touchScreen.matches ? kTouchTarget / scale : 0;
    document.documentElement.classList.toggle('kelvaro-touch', touch > 0);
    form.window.style.setProperty('--touch', `${touch}px`);
    const menuBar = Math.max(kMenuBar, touch + 1);  // with its 1-pixel bottom border
    const height = designed + menuBar - kMenuBar;
    form.menubar.style.height = `${menuBar}px`;
    form.client.style.top = `${KelvaroFrame.border + KelvaroFrame.caption + menuBar}px`;
    form.window.style.height = `${height}px`;
    form.window.style.transform = `scale(${scale})`;
    form.root.style.width = `${width * scale}px`;
    form.root.style.height = `${height * scale}px`;
  }

  window.addEventListener('resize', () => forms.forEach(applyScale));

  // The DOM holds a form's tab stops in the plan's tab order, each in the
  // place of one of them, so that Tab follows the form with no positive
  // tabindex.
  function arrangeTabOrder(form) {
    const tabOrder = form.plan.tabOrder;
    const marks = [...tabOrder].sort((a, b) => a - b).map((index) => {
      const mark = document.createComment('');
      form.elements[index].replaceWith(mark);
      return mark;
    });
    marks.forEach((mark, i) => mark.replaceWith(form.elements[tabOrder[i]]));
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

  // One component of a form from its record in the plan.
  function addComponent(form, formId, index, c) {
    let element;
    switch (c.kind) {
      case 'label': {
        // A label that names an edit is its <label>.
        const names = form.plan.components.find((other) => other.labelledBy === index);
        const forEdit = names !== undefined && names.kind === 'edit';
        element = document.createElement(forEdit ? 'label' : 'span');
        element.className = 'kelvaro-label';
        element.textContent = c.caption;
        box(element, c.left, c.top, -1, c.height);
        if (forEdit) element.htmlFor = names.name;
        if (c.clickable) {
          element.setAttribute('role', 'link');
          element.tabIndex = -1;
        }
        break;
      }
      case 'edit': {
        element = document.createElement('input');
        element.type = 'text';
        element.className = 'kelvaro-edit';
        element.autocomplete = 'off';
        element.spellcheck = false;
        // Every change the user makes goes to the C++ side, which holds it
        // to the edit's limit in whole characters; the browser's maxlength
        // would count UTF-16 units and split a combining sequence. Changes
        // inside an input method's composition wait for its end.
        const edited = () => {
          if (c.maxLength > 0) boundInsertion(element, c.maxLength);
          post(KelvaroEvents.edited | componentEvent(formId, index));
        };
        element.addEventListener('input', (event) => {
          if (!event.isComposing) edited();
        });
        element.addEventListener('compositionend', edited);
        box(element, c.left, c.top, c.width, c.height);
        // Enter clicks the form's default button; the key is used up here,
        // so it cannot also reach the notice the click may open.
        element.addEventListener('keydown', (event) => {
          if (event.key !== 'Enter' || event.isComposing) return;
          event.preventDefault();
          if (form.plan.defaultButton !== null) click(formId, form.plan.defaultButton);
        });
        break;
      }
      case 'button':
        element = document.createElement('button');
        element.type = 'button';
        element.className = 'kelvaro-button';
        element.textContent = c.caption;
        box(element, c.left, c.top, c.width, c.height);
        break;
      case 'mainMenu':
        element = form.menubar;
        break;
      case 'menuItem':
        element = document.createElement('button');
        element.type = 'button';
        element.className = 'kelvaro-menuitem';
        element.setAttribute('role', 'menuitem');
        element.textContent = c.caption;
        element.tabIndex = -1;
        form.menubar.append(element);
        break;
    }
    element.id = c.name;
    if (c.fontHeight !== 0) element.style.fontSize = `${Math.abs(c.fontHeight)}px`;
    if (c.hand) element.style.cursor = 'pointer';
    if (c.kind === 'edit' || c.kind === 'button') element.tabIndex = c.tabStop ? 0 : -1;
    if (c.clickable) element.addEventListener('click', () => click(formId, index));
    if (element.parentNode === null) form.client.append(element);
    form.elements[index] = element;
  }

  // A label names its component for screen readers: an edit by its <label>
  // (above), anything else by aria-labelledby; a status is announced.
  function nameBy(form, labelIndex, targetIndex) {
    const target = form.elements[targetIndex];
    if (form.plan.components[targetIndex].status) target.setAttribute('role', 'status');
    if (target.tagName !== 'INPUT') {
      target.setAttribute('aria-labelledby', form.elements[labelIndex].id);
    }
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

    // Builds the form that KelvaroForms plans as `name`, hidden.
    createForm(id, name) {
      const plan = KelvaroForms[name];
      const root = document.createElement('div');
      root.className = 'kelvaro-form-place';
      const win = document.createElement('div');
      win.className = 'kelvaro-form';
      win.id = plan.name;
      win.setAttribute('role', 'application');
      win.setAttribute('aria-label', plan.caption);
      win.setAttribute('aria-busy', 'false');
      win.style.width = `${plan.width}px`;
      win.style.height = `${plan.height}px`;
      win.style.fontSize = `${Math.abs(plan.fontHeight)}px`;
      // The window's caption is the page's heading.
      const title = document.createElement('h1');
      title.className = 'kelvaro-caption';
      title.textContent = plan.caption;
      title.style.height = `${KelvaroFrame.caption}px`;
      const menubar = document.createElement('div');
      menubar.className = 'kelvaro-menubar';
      menubar.setAttribute('role', 'menubar');
      const client = document.createElement('div');
      client.className = 'kelvaro-client';
      client.style.left = `${KelvaroFrame.border}px`;
      client.style.width = `${plan.clientWidth}px`;
      client.style.height = `${plan.clientHeight - kMenuBar}px`;
      win.append(title, menubar, client);
      root.append(win);
      root.hidden = true;
      document.getElementById('Desktop').append(root);
      const form = {root, window: win, client, menubar, elements: [], plan, main: forms.size === 0};
      forms.set(id, form);
      plan.components.forEach((component, index) => addComponent(form, id, index, component));
      plan.components.forEach((component, index) => {
        if (component.labelledBy !== null) nameBy(form, component.labelledBy, index);
      });
      arrangeTabOrder(form);
      applyScale(form);
    },

    text(formId, index) {
      const element = forms.get(formId).elements[index];
      return element.tagName === 'INPUT' ? element.value : element.textContent;
    },

    setText(formId, index, text) {
      const element = forms.get(formId).elements[index];
      if (element.tagName !== 'INPUT') {
        element.textContent = text;
        return;
      }
      element.value = text;
      seen.set(element, text);
    },

    // Puts an edit's caret `at` UTF-8 bytes into its text.
    setCaret(formId, index, at) {
      const element = forms.get(formId).elements[index];
      const units = decoder.decode(encoder.encode(element.value).subarray(0, at)).length;
      element.setSelectionRange(units, units);
    },

    show(formId) {
      const form = forms.get(formId);
      form.root.hidden = false;
      if (form.plan.tabOrder.length) form.elements[form.plan.tabOrder[0]].focus();
    },

    close(formId) {
      const form = forms.get(formId);
      form.root.hidden = true;
      if (form.main) post(KelvaroEvents.mainFormClosed);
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
