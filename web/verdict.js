// Can this game still be won? The status line beside the game's picture: the
// deal, as the date and time of its second, the verdict on the game as it
// stands, a switch that turns the verdict off, and the Hint button.
//
// The program tells the page each new position once it has taken in all its
// input (web/CPageVerdict). A Web Worker (verdict-worker.js) decides it with
// the solver compiled to WebAssembly, a bounded effort a position; a new
// position while it works ends it and starts another from the compiled
// module. Answers are kept per position: a win with every position along its
// line and the rest of the line from there, so that Undo shows the earlier
// answer at once and hints follow one line to the win. Nothing runs while
// the page is idle: no timers, no polling.
'use strict';

window.corvaneVerdict = (() => {
  const SIZE = 124;
  // The handheld's screen, which the host draws f times enlarged.
  const SCREEN = { width: 240, height: 320 };
  const SWITCH_KEY = 'corvane.verdict';
  // Positions kept, the oldest forgotten first: a few hundred games' worth.
  const LIMIT = 200_000;
  const WORDS = {
    won: 'Can be won',
    lost: 'Can no longer be won',
    lostFresh: 'Cannot be won',
    unknown: 'Not decided',
    deciding: 'Deciding…',
    unavailable: 'No verdict in a page opened as a file',
  };
  // The worker's outcomes (CSolver::EOutcome).
  const OUTCOMES = ['won', 'lost', 'unknown', 'unknown'];
  const dealFormat = new Intl.DateTimeFormat(undefined, { dateStyle: 'medium', timeStyle: 'medium' });

  const bar = document.getElementById('verdict-bar');
  const dealText = document.getElementById('verdict-deal');
  const verdictText = document.getElementById('verdict');
  const toggle = document.getElementById('verdict-switch');
  const hintButton = document.getElementById('hint-button');
  const fold = document.getElementById('verdict-fold');

  const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');

  // The switch, remembered in the page's storage; on where there is none.
  const readSwitch = () => {
    try {
      return localStorage.getItem(SWITCH_KEY) !== 'off';
    } catch {
      return true;
    }
  };
  const writeSwitch = (on) => {
    try {
      if (on)
        localStorage.removeItem(SWITCH_KEY);
      else
        localStorage.setItem(SWITCH_KEY, 'off');
    } catch {
      // Unremembered where the browser keeps nothing.
    }
  };
  let on = readSwitch();
  toggle.checked = on;

  // Answers per position (hex of its bytes): { outcome } or, for a win,
  // { outcome: 'won', codes, from }, the line's moves from codes[from] on.
  const answers = new Map();
  const remember = (key, answer) => {
    answers.delete(key);
    answers.set(key, answer);
    for (const old of answers.keys()) {
      if (answers.size <= LIMIT)
        break;
      answers.delete(old);
    }
  };

  let module = null;
  let current = null;     // { key, bytes, second, fresh }
  let hintFor = null;     // the position whose hint waits for its answer
  let hintNext = false;   // the hint goes to the next position the program tells
  let failedHint = null;  // a position whose hint the program refused

  // The worker, and the position it works on.
  const fromFile = window.location.protocol === 'file:';
  let compiled = null;
  let worker = null;
  let working = null;
  let asked = 0;
  const compile = () => {
    compiled ??= fetch('corvane-solver.wasm')
      .then((response) => {
        if (!response.ok)
          throw new Error(`corvane-solver.wasm: ${response.status}`);
        return response.arrayBuffer();
      })
      .then((bytes) => WebAssembly.compile(bytes));
    compiled.catch(() => {
      compiled = null;
    });
    return compiled;
  };
  const stopWorker = () => {
    worker?.terminate();
    worker = null;
    working = null;
  };
  const decide = (position) => {
    if (answers.has(position.key) || working?.key === position.key || fromFile)
      return;
    // A worker still busy is ended; an idle one takes the next position.
    if (working)
      stopWorker();
    const id = ++asked;
    working = { key: position.key, id };
    broken = null;
    const started = compile().then((wasm) => {
      if (working?.id !== id)
        return;
      if (!worker) {
        worker = new Worker('verdict-worker.js');
        worker.onmessage = (event) => answered(event.data);
        worker.onerror = (event) => failed(working?.id, event.message);
        worker.postMessage(wasm);
      }
      worker.postMessage({ id, position: position.bytes });
    });
    started.catch((error) => failed(id, error.message));
  };
  // A worker that cannot start (its files missing, or the page being left
  // while it loads) leaves the position undecided; the next one tries again.
  let leaving = false;
  let broken = null;
  window.addEventListener('pagehide', () => {
    leaving = true;
  });
  const failed = (id, why) => {
    if (!working || working.id !== id || leaving)
      return;
    console.info(`Corvane: the verdict could not be worked out here (${why}).`);
    broken = working.key;
    stopWorker();
    settled(broken);
  };
  const answered = (data) => {
    if (!working || working.id !== data.id)
      return;
    const key = working.key;
    working = null;
    if (data.error) {
      failed(data.id, data.error);
      return;
    }
    const outcome = OUTCOMES[data.outcome] ?? 'unknown';
    if (outcome === 'won') {
      // Every position on the line is won, with the rest of the line.
      for (let i = data.codes.length; i >= 0; --i)
        remember(hex(data.positions.subarray(i * SIZE, (i + 1) * SIZE)), { outcome, codes: data.codes, from: i });
      if (answers.get(key)?.outcome !== 'won')
        remember(key, { outcome, codes: data.codes, from: 0 });
    } else {
      remember(key, { outcome });
    }
    settled(key);
  };
  const settled = (key) => {
    if (current?.key !== key)
      return;
    show();
    if (hintFor === key)
      giveHint();
  };

  // The hint: the first move of the position's line, or -1 when none is
  // known. The program shows it and says it; it refuses a move the board
  // cannot make now, when it is ahead of the position the page knows, and
  // the hint goes to the next position it tells.
  const giveHint = () => {
    hintFor = null;
    const position = current;
    const answer = answers.get(position.key);
    const code = answer?.outcome === 'won' && answer.from < answer.codes.length ? answer.codes[answer.from] : -1;
    const target = module;
    // Never from inside a call into the program, which may have told the position.
    queueMicrotask(() => {
      if (target !== module || !target.corvaneHost?.playing() || typeof target._corvane_assist_hint !== 'function')
        return;
      if (target._corvane_assist_hint(code))
        return;
      if (failedHint === position.key) {
        console.warn('Corvane: the hint names a move the board cannot make.');
        return;
      }
      failedHint = position.key;
      hintNext = true;
    });
  };
  const hint = () => {
    if (!current || fromFile)
      return;
    if (answers.has(current.key)) {
      giveHint();
      return;
    }
    hintFor = current.key;
    decide(current);
    show();
  };

  // What the status line says.
  const show = () => {
    dealText.textContent = current ? `Deal of ${dealFormat.format(new Date(current.second * 1000))}` : '';
    verdictText.hidden = !on;
    hintButton.disabled = fromFile;
    if (on && current) {
      const answer = answers.get(current.key);
      if (fromFile)
        verdictText.textContent = WORDS.unavailable;
      else if (!answer)
        verdictText.textContent = broken === current.key ? WORDS.unknown : WORDS.deciding;
      else if (answer.outcome === 'lost')
        verdictText.textContent = current.fresh ? WORDS.lostFresh : WORDS.lost;
      else
        verdictText.textContent = WORDS[answer.outcome];
      verdictText.dataset.outcome = answer?.outcome ?? (broken === current.key ? 'unknown' : '');
    }
    layout();
  };

  // Where the status line goes: in the room the picture leaves in the stage
  // (the canvas), below or above it, else beside it, else folded into a
  // small button in the widest margin. The picture keeps its factor.
  let open = false;
  const running = () => module && module.canvas.isConnected && module.corvaneHost && current &&
    document.body.dataset.state === 'running';
  const layout = () => {
    if (!running()) {
      bar.hidden = true;
      fold.hidden = true;
      return;
    }
    const canvas = module.canvas;
    const view = module.corvaneHost.view;
    const r = canvas.getBoundingClientRect();
    const scale = canvas.width > 0 ? r.width / canvas.width : 1;
    const pic = {
      left: r.left + view.left * scale, top: r.top + view.top * scale,
      width: SCREEN.width * view.f * scale, height: SCREEN.height * view.f * scale,
    };
    pic.right = pic.left + pic.width;
    pic.bottom = pic.top + pic.height;
    const room = { above: pic.top - r.top, below: r.bottom - pic.bottom, left: pic.left - r.left, right: r.right - pic.right };
    const gap = 4;
    const fits = (upright) => {
      bar.dataset.shape = upright ? 'row' : 'column';
      bar.classList.remove('popup');
      bar.style.left = '0px';
      bar.style.top = '0px';
      bar.style.maxWidth = `${Math.max(0, upright ? r.width - 2 * gap : Math.max(room.left, room.right) - 2 * gap)}px`;
      bar.hidden = false;
      const box = bar.getBoundingClientRect();
      return { width: box.width, height: box.height };
    };
    let size = fits(true);
    fold.hidden = true;
    const at = (x, y) => {
      bar.style.left = `${x}px`;
      bar.style.top = `${y}px`;
    };
    const across = Math.max(r.left + gap, Math.min(r.right - gap - size.width, pic.left + (pic.width - size.width) / 2));
    if (room.below >= size.height + 2 * gap) {
      at(across, pic.bottom + Math.min(2 * gap, (room.below - size.height) / 2));
      return;
    }
    if (room.above >= size.height + 2 * gap) {
      at(across, pic.top - size.height - Math.min(2 * gap, (room.above - size.height) / 2));
      return;
    }
    size = fits(false);
    const down = Math.max(r.top + gap, pic.top + (pic.height - size.height) / 2);
    if (size.height <= r.height - 2 * gap) {
      if (room.right >= size.width + 2 * gap) {
        at(pic.right + Math.min(2 * gap, (room.right - size.width) / 2), down);
        return;
      }
      if (room.left >= size.width + 2 * gap) {
        at(pic.left - size.width - Math.min(2 * gap, (room.left - size.width) / 2), down);
        return;
      }
    }
    // No room: a button in the widest margin opens the line over the picture.
    fold.hidden = false;
    const wide = Math.max(room.left, room.right) >= Math.max(room.above, room.below);
    // As large as the margin holds, within reason for a finger.
    const side = Math.max(16, Math.min(28, Math.floor(Math.max(room.left, room.right, room.above, room.below)) - 2));
    fold.style.width = `${side}px`;
    fold.style.height = `${side}px`;
    const button = fold.getBoundingClientRect();
    let x;
    let y;
    if (wide) {
      x = room.right >= room.left ? pic.right + (room.right - button.width) / 2 : r.left + (room.left - button.width) / 2;
      y = r.top + gap;
    } else {
      x = r.right - button.width - gap;
      y = room.below >= room.above ? pic.bottom + (room.below - button.height) / 2 : r.top + (room.above - button.height) / 2;
    }
    fold.style.left = `${Math.max(r.left, x)}px`;
    fold.style.top = `${Math.max(r.top, y)}px`;
    fold.setAttribute('aria-expanded', String(open));
    bar.hidden = !open;
    if (open) {
      bar.dataset.shape = 'column';
      bar.classList.add('popup');
      bar.style.maxWidth = `${r.width - 2 * gap}px`;
      // Beside the button, towards the middle, leaving it free to close the line.
      const box = bar.getBoundingClientRect();
      const placed = fold.getBoundingClientRect();
      const below = placed.top < r.top + r.height / 2;
      at(Math.max(r.left + gap, Math.min(r.right - box.width - gap, placed.right - box.width)),
        Math.max(r.top + gap, below ? placed.bottom + gap : placed.top - box.height - gap));
    }
  };

  toggle.addEventListener('change', () => {
    on = toggle.checked;
    writeSwitch(on);
    if (!on && working && hintFor === null)
      stopWorker();
    if (on && current)
      decide(current);
    show();
  });
  hintButton.addEventListener('click', () => hint());
  fold.addEventListener('click', () => {
    open = !open;
    layout();
  });
  window.addEventListener('resize', layout);
  // A game played back unseen shows once it has caught up: the program
  // looked at its board last while it played back, so the page asks again.
  let state = document.body.dataset.state;
  new MutationObserver(() => {
    const was = state;
    state = document.body.dataset.state;
    const target = module;
    if (state === 'running' && was !== 'running' && target)
      queueMicrotask(() => target._corvane_verdict_look?.());
    layout();
  }).observe(document.body, { attributes: true, attributeFilter: ['data-state', 'class'] });
  let watched = null;
  const canvasWatch = new MutationObserver(layout);

  return {
    attach(next) {
      module = next;
      current = null;
      hintFor = null;
      hintNext = false;
      stopWorker();
      if (watched !== next.canvas) {
        canvasWatch.disconnect();
        // The host sets these as it places the picture in a new canvas size.
        canvasWatch.observe(next.canvas, { attributes: true, attributeFilter: ['width', 'height', 'data-scale', 'data-left', 'data-top'] });
        watched = next.canvas;
      }
      next.corvaneVerdict = {
        // A new position: its 124 bytes, the deal's second, and whether it
        // is the deal as dealt.
        position(bytes, second, fresh) {
          const key = hex(bytes);
          // The next change cancels the search, and a hint still waiting.
          if (working && working.key !== key)
            stopWorker();
          if (current?.key !== key)
            hintFor = null;
          current = { key, bytes, second, fresh };
          if (on)
            decide(current);
          if (hintNext) {
            hintNext = false;
            hint();
          }
          show();
        },
      };
      show();
    },
    // The H key and the button.
    hint,
    // Escape from the game: the keyboard goes to the status line, or to its
    // folded button. False where neither shows.
    focus() {
      const target = !fold.hidden ? fold : !bar.hidden ? toggle : null;
      target?.focus();
      return Boolean(target);
    },
    // The status line in words, for the V key: the deal, and the verdict
    // while it is on.
    words() {
      if (!current)
        return '';
      return on ? `${dealText.textContent}: ${verdictText.textContent}` : `${dealText.textContent}. The verdict is off`;
    },
  };
})();
