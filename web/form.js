// The DOM side of Kelvaro's web platform (web_platform.cc): takes over a
// form's window from the markup the page was generated with (forms.html),
// wires it to its plan (KelvaroForms, generated from the C++ side into
// forms.js), hands the user's clicks and edits to the C++ side one at a
// time, and shows message boxes as modal <dialog>s. It decides nothing of
// the form itself. Geometry is the description's, in pixels at 96 DPI, and
// the whole window is scaled uniformly to a comfortable size for the screen.
'use strict';

const KelvaroDom = (() => {
  const forms = new Map();  // id -> {root, window, plan, elements[]}

  // The C++ side never waits: a message box it shows returns at once. What
  // it asks of the page after a box is held here until the box is
  // dismissed, then done in order, up to the next box; the user can do
  // nothing while a box is up, so the page shows every change in the order
  // the code made it, as a desktop does whose box waits.
  const held = [];
  let boxOpen = false;
  // An edit's or a label's text as the C++ side last wrote it, while that
  // write is held: what it reads back.
  const written = new Map();  // element -> text

  // The user's clicks and edits (KelvaroEvents), for the C++ side one at a
  // time, once it has shown all it did for the one before.
  const events = [];
  let deliver = null;  // the running tool's entry for an event (kelvaro_event)
  let running = false;

  const settled = () => !running && !boxOpen && !held.length;

  // Does `change` to the page now, or after the boxes before it.
  function later(change) {
    if (boxOpen || held.length) {
      held.push(change);
    } else {
      change();
    }
  }

  // Runs a call into the C++ side, then hands it the events that came
  // meanwhile; once it is done and every box is dismissed, the forms take
  // input again.
  function call(entry, ...args) {
    running = true;
    try {
      entry(...args);
    } finally {
      running = false;
    }
    settle();
  }

  function settle() {
    if (!settled()) return;
    written.clear();
    if (deliver && events.length) {
      call(deliver, events.shift());
      return;
    }
    forms.forEach((form) => form.window.setAttribute('aria-busy', 'false'));
  }

  function post(event) {
    events.push(event);
    settle();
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

  // Scales a form's window (its .kelvaro-form-place) to the screen.
  function applyScale(root) {
    const win = root.querySelector('.kelvaro-form');
    const {width, height: designed} = KelvaroForms[win.id];
    const scale = scaleFor(width);
    const touch = touchScreen.matches ? kTouchTarget / scale : 0;
    document.documentElement.classList.toggle('kelvaro-touch', touch > 0);
    win.style.setProperty('--touch', `${touch}px`);
    const menuBar = Math.max(KelvaroFrame.menuBar, touch + 1);  // with its 1-pixel bottom border
    const height = designed + menuBar - KelvaroFrame.menuBar;
    win.querySelector('.kelvaro-menubar').style.height = `${menuBar}px`;
    win.querySelector('.kelvaro-client').style.top =
        `${KelvaroFrame.border + KelvaroFrame.caption + menuBar}px`;
    win.style.height = `${height}px`;
    win.style.transform = `scale(${scale})`;
    // The window is drawn scaled over the room kept for it; what follows
    // it in its place (a status's details) comes below.
    root.style.width = `${width * scale}px`;
    root.style.paddingTop = `${height * scale}px`;
  }

  const desktop = document.getElementById('Desktop');
  const places = () => desktop.querySelectorAll('.kelvaro-form-place');

  // The page's forms as generated, before anyone typed, for a form made
  // again after its window was taken away (Exit, then Restart). The main
  // form's window shows from the first paint, scaled, with its edits
  // typeable; the C++ side takes it over when it makes the form.
  const pristine = new Map();  // form name -> a copy of its window
  places().forEach((root) => {
    pristine.set(root.querySelector('.kelvaro-form').id, root.cloneNode(true));
    applyScale(root);
  });
  window.addEventListener('resize', () => places().forEach(applyScale));

  // A form's default button pressed (or Enter typed in its edits) before the
  // C++ side runs is kept, once, and carried out when it takes the form
  // over; until then the window says it is busy (aria-busy, as generated).
  const early = new Set();  // names of forms whose default button waits
  places().forEach((root) => {
    const win = root.querySelector('.kelvaro-form');
    const plan = KelvaroForms[win.id];
    if (plan.defaultButton === null) return;
    const press = () => {
      if (win.getAttribute('aria-busy') === 'true') early.add(win.id);
    };
    const button = root.querySelector(`#${plan.components[plan.defaultButton].name}`);
    const listeners = [[button, 'click', press]];
    root.querySelectorAll('input').forEach((edit) => listeners.push([edit, 'keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing) return;
      event.preventDefault();
      press();
    }]));
    listeners.forEach(([element, type, listener]) => element.addEventListener(type, listener));
    root.kelvaroEarlyListeners = listeners;
  });

  const scratch = document.createElement('input');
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

  // Gives one component of a form its behaviour, from its record in the
  // plan.
  function wire(form, formId, index, c, element) {
    if (c.clickable) element.addEventListener('click', () => click(formId, index));
    if (c.kind !== 'edit') return;
    // Every change the user makes goes to the C++ side, which holds it to
    // the edit's limit in whole characters; the browser's maxlength would
    // count UTF-16 units and split a combining sequence. Changes inside an
    // input method's composition wait for its end.
    const edited = () => {
      if (c.maxLength > 0) boundInsertion(element, c.maxLength);
      post(KelvaroEvents.edited | componentEvent(formId, index));
    };
    element.addEventListener('input', (event) => {
      if (!event.isComposing) edited();
    });
    element.addEventListener('compositionend', edited);
    // Enter clicks the form's default button; the key is used up here, so
    // it cannot also reach the notice the click may open.
    element.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' || event.isComposing) return;
      event.preventDefault();
      if (form.plan.defaultButton !== null) click(formId, form.plan.defaultButton);
    });
  }

  // A status's details go to its line under the form; another label's to
  // its title.
  function details(form, index, text) {
    const element = form.elements[index];
    const line = form.root.querySelector(`#${element.id}-details`);
    if (line) {
      // Each line breaks, on a narrow screen, only after its punctuation
      // or before a bracket: never inside a number or a word. (The text
      // content stays the text, line ends included.)
      line.replaceChildren(...text.split(/(\n)/).flatMap((part) => part === '\n' ? [part] :
          part.split(/(?<=[，；、])|(?=（)/).filter((piece) => piece).map((piece) => {
            const span = document.createElement('span');
            span.className = 'kelvaro-nowrap';
            span.textContent = piece;
            return span;
          })));
    } else if (text) {
      element.title = text;
    } else {
      element.removeAttribute('title');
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

    // Takes over the window of the form that KelvaroForms plans as `name`:
    // the one the page shows, or a new copy of it, hidden until shown.
    createForm(id, name) {
      const plan = KelvaroForms[name];
      let win = document.getElementById(plan.name);
      let root = win && win.closest('.kelvaro-form-place');
      if (!root || [...forms.values()].some((form) => form.root === root)) {
        root = pristine.get(name).cloneNode(true);
        root.hidden = true;
        desktop.prepend(root);
        win = root.querySelector('.kelvaro-form');
        applyScale(root);
      }
      // The early listeners give way to the form's own.
      (root.kelvaroEarlyListeners ?? []).forEach(
          ([element, type, listener]) => element.removeEventListener(type, listener));
      delete root.kelvaroEarlyListeners;
      const form = {root, window: win, plan, elements: []};
      plan.components.forEach((c, index) => {
        const element = root.querySelector(`#${c.name}`);
        form.elements[index] = element;
        wire(form, id, index, c, element);
        if (c.kind !== 'edit') return;
        // What the user typed before the module ran is an insertion into an
        // empty field, bounded as any other.
        seen.set(element, '');
        if (c.maxLength > 0) boundInsertion(element, c.maxLength);
        seen.set(element, element.value);
      });
      forms.set(id, form);
      if (early.delete(plan.name)) click(id, plan.defaultButton);
    },

    text(formId, index) {
      const element = forms.get(formId).elements[index];
      if (written.has(element)) return written.get(element);
      return element.tagName === 'INPUT' ? element.value : element.textContent;
    },

    setText(formId, index, text) {
      const element = forms.get(formId).elements[index];
      // Read back as the element will hold it: an input takes no line break.
      scratch.value = text;
      written.set(element, element.tagName === 'INPUT' ? scratch.value : text);
      later(() => {
        if (element.tagName !== 'INPUT') {
          element.textContent = text;
          return;
        }
        element.value = text;
        seen.set(element, text);
      });
    },

    setDetails(formId, index, text) {
      const form = forms.get(formId);
      later(() => details(form, index, text));
    },

    // Puts an edit's caret `at` UTF-8 bytes into its text.
    setCaret(formId, index, at) {
      const element = forms.get(formId).elements[index];
      later(() => {
        const units = decoder.decode(encoder.encode(element.value).subarray(0, at)).length;
        element.setSelectionRange(units, units);
      });
    },

    // Shows the form; the focus goes to its first tab stop unless the user
    // already works in it.
    show(formId) {
      const form = forms.get(formId);
      later(() => {
        form.root.hidden = false;
        if (form.plan.tabOrder.length && !form.root.contains(document.activeElement)) {
          form.elements[form.plan.tabOrder[0]].focus();
        }
      });
    },

    close(formId) {
      const form = forms.get(formId);
      later(() => { form.root.hidden = true; });
    },

    // The form's window goes; events for it are dropped by the C++ side.
    destroy(formId) {
      const form = forms.get(formId);
      if (!form) return;
      forms.delete(formId);
      later(() => form.root.remove());
    },

    // Starts the tool with `run` (the module's kelvaro_run), which hands
    // it each event through `event` (kelvaro_event) from then on.
    start(run, event) {
      deliver = event;
      call(run);
    },

    // Calls the running tool's `entry` (another of the module's exports)
    // with `args`, as an event's call is made.
    call,

    // The tool has ended: the page's onEnded, once all the tool did shows.
    ended() {
      later(() => {
        deliver = null;
        events.length = 0;
        this.onEnded();
      });
    },

    onEnded() {},

    // A modal box with one OK button, dismissed by the button, Enter or
    // Escape; what comes after it waits until then.
    showMessage(text, caption, stop) {
      later(() => {
        boxOpen = true;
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
          boxOpen = false;
          while (held.length && !boxOpen) held.shift()();
          settle();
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
