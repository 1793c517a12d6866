// Play without a mouse, and without sight. Keys go to the program's assist
// layer (web/CPageAssist), which makes the taps they stand for; this script
// puts those taps into the host's input queue, as a finger's would go, so
// the kept record holds taps alone. What the layer says goes to a polite
// live region, #announce; its focus ring is #focus, a box over the canvas
// exactly where the focused place is drawn, shown only after a key. The hint
// (H, or the status line's button: verdict.js) shows as #hint, the box of the
// place to tap now, its data-gesture "tap" or "double".
'use strict';

(() => {
  // The layer's key codes (AssistKey in platform/backend/CKeyAssist.h).
  const KEYS = {
    ArrowLeft: 1, ArrowRight: 2, ArrowUp: 3, ArrowDown: 4, Enter: 5, ' ': 6, Tab: 7, Escape: 8, F1: 9, F2: 10,
    y: 12, Y: 12, n: 13, N: 13, z: 14, Z: 14, r: 15, R: 15,
  };
  const DIGIT = 11;
  const LABEL = 'Corvane, a double-deck patience. Arrow keys move the focus, Enter taps, ' +
    'Shift+Enter double taps, digits go to a column, R reads the board, H shows a hint, ' +
    'V reads the verdict, Escape goes to the status line.';

  let announce = null;
  let ring = null;
  let hintBox = null;
  const elements = () => {
    if (announce)
      return;
    announce = document.createElement('div');
    announce.id = 'announce';
    announce.className = 'assist-hidden';
    announce.setAttribute('aria-live', 'polite');
    announce.setAttribute('aria-atomic', 'true');
    ring = document.createElement('div');
    ring.id = 'focus';
    ring.setAttribute('aria-hidden', 'true');
    ring.hidden = true;
    hintBox = document.createElement('div');
    hintBox.id = 'hint';
    hintBox.setAttribute('aria-hidden', 'true');
    hintBox.hidden = true;
    document.body.append(announce, ring, hintBox);
  };

  // The same words twice are still news: a screen reader hears a change.
  let last = '';
  const say = (text) => {
    last = text === last ? `${text}\u00a0` : text;
    announce.textContent = last;
  };

  window.corvaneAssist = {
    attach(module) {
      elements();
      const canvas = module.canvas;
      canvas.setAttribute('role', 'application');
      canvas.setAttribute('aria-label', LABEL);
      canvas.setAttribute('aria-describedby', 'announce');
      canvas.tabIndex = 0;
      ring.hidden = true;
      ring.dataset.place = '';
      hintBox.hidden = true;
      hintBox.dataset.gesture = '';

      // The ring and the hint over the screen's pixels: the host draws the
      // screen f times enlarged at (left, top) in the canvas's device pixels.
      let box = null;
      let hinted = null;
      const over = (element, at) => {
        const view = module.corvaneHost?.view;
        if (!at || !view || !canvas.isConnected) {
          element.hidden = true;
          return;
        }
        const r = canvas.getBoundingClientRect();
        const scale = canvas.width > 0 ? r.width / canvas.width : 1;
        element.style.left = `${r.left + (view.left + at.x * view.f) * scale}px`;
        element.style.top = `${r.top + (view.top + at.y * view.f) * scale}px`;
        element.style.width = `${at.w * view.f * scale}px`;
        element.style.height = `${at.h * view.f * scale}px`;
        element.hidden = false;
      };
      const place = () => {
        over(ring, box);
        over(hintBox, hinted);
      };
      const taps = [];
      module.corvaneAssist = {
        show(news, shown, x, y, w, h, key) {
          if (news)
            say(news);
          box = shown ? { x, y, w, h } : null;
          ring.dataset.place = key;
          place();
        },
        // The hint's place to tap now, or none once it has ended.
        hint(shown, x, y, w, h, gesture) {
          hinted = shown ? { x, y, w, h } : null;
          hintBox.dataset.gesture = shown ? gesture : '';
          place();
        },
        tap(kind, x, y, time) {
          taps.push({ kind, x, y, time });
        },
      };

      const live = () => {
        const host = module.corvaneHost;
        return canvas.isConnected && host && host.playing();
      };
      const onKey = (e) => {
        if (!canvas.isConnected) {
          document.removeEventListener('keydown', onKey);
          window.removeEventListener('resize', place);
          return;
        }
        // The status line's switch and buttons, once focused, keep the keys
        // that work them and move on from them.
        if (['Enter', ' ', 'Tab'].includes(e.key) && e.target instanceof Element &&
          e.target.closest('#verdict-bar, #verdict-fold'))
          return;
        // The status line's keys: H a hint, V its words.
        if (!e.ctrlKey && !e.altKey && !e.metaKey && live()) {
          if (e.key === 'h' || e.key === 'H') {
            e.preventDefault();
            window.corvaneVerdict?.hint();
            return;
          }
          if (e.key === 'v' || e.key === 'V') {
            e.preventDefault();
            const words = window.corvaneVerdict?.words();
            if (words)
              say(words);
            return;
          }
        }
        let code = KEYS[e.key];
        let digit = 0;
        if (/^[0-9]$/.test(e.key)) {
          code = DIGIT;
          digit = Number(e.key);
        }
        if (!code || e.altKey || e.metaKey || !live() || typeof module._corvane_assist_key !== 'function')
          return;
        const host = module.corvaneHost;
        const time = host.record.clock.read();
        taps.length = 0;
        if (!module._corvane_assist_key(code, digit, e.shiftKey ? 1 : 0, e.ctrlKey ? 1 : 0, time)) {
          // An Escape the game has no use for leaves it for the status line
          // (Tab is the game's own); Shift+Tab there comes back.
          if (e.key === 'Escape' && window.corvaneVerdict?.focus())
            e.preventDefault();
          return;
        }
        e.preventDefault();
        // Into the queue after the call has returned: waking the program
        // runs it at once, and it must not run inside the call.
        host.input.inject(taps.splice(0));
      };
      document.addEventListener('keydown', onKey);
      canvas.addEventListener('pointerdown', () => {
        if (live() && typeof module._corvane_assist_pointer === 'function')
          module._corvane_assist_pointer();
      });
      window.addEventListener('resize', place);
    },
  };
})();
