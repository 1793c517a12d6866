// Starts Corvane in the page, in a canvas that the host fills with the screen
// as large as fits, every pixel one square block of the device's, and keeps
// the game across reloads until the program itself ends. When the program
// ends, the page says so and offers a new game: a tab cannot close itself.
// One tab plays the game at a time; another says so and offers to play it
// there. The body's data-state tells where things stand: loading, running,
// ended, failed, elsewhere (another tab plays) or moved (it went there).
'use strict';

(() => {
  const stage = document.getElementById('stage');
  const status = document.getElementById('status');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const newGame = document.getElementById('new-game');
  const unkept = document.getElementById('unkept');
  let canvas = null;

  const setState = (state) => {
    document.body.dataset.state = state;
    status.hidden = state !== 'loading';
  };

  // The canvas's size in device pixels, as the browser lays it out: the host
  // draws the screen into it by the largest whole factor that fits. A resize,
  // a rotation and a zoom (a new device pixel ratio) all change it.
  let size = null;
  const observer = new ResizeObserver((entries) => {
    const entry = entries[entries.length - 1];
    const device = entry.devicePixelContentBoxSize?.[0];
    const box = entry.contentBoxSize?.[0];
    const ratio = window.devicePixelRatio || 1;
    size = { width: Math.round(box.inlineSize * ratio), height: Math.round(box.blockSize * ratio) };
    // The browser's own count is exact where it has one; an emulated ratio
    // (as in test browsers) may leave it in CSS pixels.
    if (device && Math.abs(device.inlineSize - size.width) <= 1 && Math.abs(device.blockSize - size.height) <= 1)
      size = { width: device.inlineSize, height: device.blockSize };
    current?.corvaneHost?.resize(size.width, size.height);
  });
  const observe = () => {
    observer.disconnect();
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch {
      observer.observe(canvas);
    }
  };

  // For tests only: ?time=SECONDS pins the program's clock, so the deal is known.
  const programArguments = () => {
    const time = new URLSearchParams(window.location.search).get('time');
    if (time === null)
      return [];
    if (!/^[0-9]{1,12}$/.test(time))
      throw new Error(`The time in the address must be whole seconds since 1970, not "${time}".`);
    return ['--time', time];
  };

  // The kept game, in the page's own storage (store.js), one for each folder
  // the page is served from, and played in one tab at a time (owner.js).
  const folder = new URL('.', window.location.href).pathname;
  const store = window.corvaneStore(`corvane.game:${folder}`, (sentence) => {
    unkept.textContent = sentence ?? '';
    unkept.hidden = !sentence;
    document.body.classList.toggle('unkept', Boolean(sentence));
  });

  // What the notice's button does.
  let onButton = () => begin();
  const showNotice = (text, state, button, action = () => begin()) => {
    stage.hidden = true;
    stage.replaceChildren();
    noticeText.textContent = text;
    newGame.hidden = !button;
    newGame.disabled = false;
    onButton = action;
    if (button)
      newGame.textContent = button;
    notice.hidden = false;
    setState(state);
    if (button)
      newGame.focus();
  };

  const loadScript = (name) => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = name;
    script.onload = resolve;
    script.onerror = () => {
      script.remove();
      reject(new Error(`${name} could not be fetched`));
    };
    document.head.appendChild(script);
  });

  // corvane.js, loaded once; a failed load is tried afresh on the next start.
  // A page opened as a file cannot fetch corvane.wasm: it loads it as a script.
  const fromFile = window.location.protocol === 'file:';
  let program = null;
  const loadProgram = () => {
    if (!program) {
      program = (async () => {
        if (fromFile && window.corvaneWasm === undefined)
          await loadScript('corvane-wasm.js');
        if (typeof window.createCorvane !== 'function')
          await loadScript('corvane.js');
        if (typeof window.createCorvane !== 'function')
          throw new Error('corvane.js holds no program');
        return window.createCorvane;
      })();
      program.catch(() => {
        program = null;
      });
    }
    return program;
  };
  const wasmBinary = () => (fromFile ? Uint8Array.from(atob(window.corvaneWasm), (c) => c.charCodeAt(0)) : undefined);

  let current = null;
  let stop = null;  // stops the current game without ending it
  const saveCurrent = () => current?.corvaneHost?.save();

  // Each game runs in a fresh instance of the module with a fresh canvas; a
  // kept game is played back in it first, or brought back from its state.
  const start = (loaded) => {
    let args;
    try {
      args = programArguments();
    } catch (error) {
      showNotice(error.message, 'failed', null);
      return;
    }
    canvas = document.createElement('canvas');
    canvas.id = 'screen';
    stage.replaceChildren(canvas);
    stage.hidden = false;
    notice.hidden = true;
    setState('loading');
    size = null;
    observe();

    const kept = loaded?.kept ?? null;
    let over = false;
    let initialized = false;
    let live = false;
    const module = {
      canvas,
      arguments: args,
      corvaneKept: kept,
      corvaneRestore: loaded?.state ?? null,
      corvaneSize: () => size,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onRuntimeInitialized: () => {
        initialized = true;
      },
      onExit: (status) => {
        if (kept && !live)
          restart('the program ended while it played back');
        else if (status === 0)
          end('The game has ended.', 'ended', 'New game');
        else
          end(`The game ended on an error (status ${status}).`, 'failed', 'New game');
      },
      onAbort: (what) => {
        if (!initialized)
          loadFailed();
        else if (kept && !live)
          restart(`the program stopped: ${what}`);
        else
          end(`The game stopped on an error: ${what}`, 'failed', 'New game');
      },
    };
    // Only the game this tab plays, while it owns it, is kept.
    const mine = () => current === module && owner.owns();
    module.corvaneKeeper = {
      save: (form) => {
        if (mine())
          store.save(form);
      },
      clear: () => {
        if (mine())
          store.clear();
      },
      tooLong: () => {
        if (!mine())
          return;
        console.warn('Corvane: this game has grown too long to keep; it is kept again from its next deal.');
        store.clear();
      },
      live: () => {
        live = true;
        setState('running');
      },
      replayFailed: (why) => restart(why),
      stateRefused: () => {
        console.warn('Corvane: the kept game cannot be used, since its state is not a game; a new game starts.');
        if (mine())
          store.clear();
      },
    };
    // A game that does not play back comes back from its state, or else is
    // dropped, and a fresh one starts.
    const restart = (why) => {
      if (over)
        return;
      over = true;
      module.corvaneHost?.detach();
      if (kept?.state) {
        console.info(`Corvane: the kept game did not play back (${why}); it comes back from its state.`);
        start({ state: kept.state });
        return;
      }
      console.warn(`Corvane: the kept game did not play back (${why}); a new game starts.`);
      if (mine())
        store.clear();
      start(null);
    };
    const leave = () => {
      over = true;
      module.corvaneHost?.detach();
      canvas = null;
      current = null;
      stop = null;
    };
    const end = (text, state, button) => {
      if (over)
        return;
      if (mine())
        store.clear();
      leave();
      owner.ended();
      owner.letGo();
      showNotice(text, state, button);
    };
    const loadFailed = () => {
      if (over)
        return;
      leave();
      showNotice('Corvane could not be loaded.', 'failed', 'Try again');
    };
    current = module;
    // Keys and speech (assist.js); the status line and the hint (verdict.js).
    window.corvaneAssist?.attach(module);
    window.corvaneVerdict?.attach(module);
    stop = () => {
      if (!over)
        leave();
    };
    loadProgram()
      .then((create) => {
        if (fromFile)
          module.wasmBinary = wasmBinary();
        return create(module);
      })
      .catch((error) => {
        console.warn(`Corvane: ${error?.message ?? error}`);
        loadFailed();
      });
  };

  // The game is another tab's, or has moved there: this one offers to play here.
  const elsewhere = (text, state) => showNotice(text, state, 'Play here', async () => {
    newGame.disabled = true;
    await owner.take();
    start(store.load());
  });
  const owner = window.corvaneOwner(`corvane.owner:${folder}`, {
    // Another tab plays here now: the game as it stands goes to it.
    onTaken: () => {
      saveCurrent();
      stop?.();
      owner.letGo();
      elsewhere('The game has moved to another tab or window.', 'moved');
    },
    onEnded: () => {
      if (document.body.dataset.state === 'elsewhere' || document.body.dataset.state === 'moved')
        showNotice('The game has ended.', 'ended', 'New game');
    },
  });
  // The game starts here if no other tab plays it.
  const begin = async () => {
    newGame.disabled = true;
    if (await owner.claim())
      start(store.load());
    else
      elsewhere('This game is being played in another tab or window.', 'elsewhere');
  };

  newGame.addEventListener('click', () => onButton());
  // The kept game is written when the page is left, whatever comes next.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden')
      saveCurrent();
  });
  window.addEventListener('pagehide', saveCurrent);

  // Offline play where the browser allows it (not from file://, nor over
  // plain http from another host): the game runs the same without.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.info(`Corvane will not play offline here: ${error.message}`);
    });
  }
  begin();
})();
