// The browser host's JavaScript side, which the linker takes in
// (--js-library): CWebBackend calls these functions as extern "C". Each job
// is a part of its own beside this one: WebInput.js (the pointer as the
// stylus), WebView.js (the screen in the canvas), WebRecord.js (the record
// and its play-back) and WebStore.js (keeping the game); here they are put
// together and answer the program.
//
// The page sets Module.canvas, and may set Module.corvaneKept (a record to
// play back, { entries, screen, now, base }), Module.corvaneRestore (a state
// of the game to start from instead), Module.corvaneKeeper (see WebStore.js)
// and Module.corvaneSize (the canvas's size in device pixels). The parts hang
// off Module.corvaneHost.
//
// A wait's answer goes into the program's RawEvent: kind (0 press, 1
// release, 2 move), x, y and time, then the clock when it was given.

mergeInto(LibraryManager.library, {
  corvane_web_has_canvas: function() {
    const canvas = Module['canvas'];
    return canvas && typeof canvas.getContext === 'function' ? 1 : 0;
  },

  corvane_web_quiet: function() {
    const host = Module['corvaneHost'];
    return host && host.quiet() ? 1 : 0;
  },

  corvane_web_attach__deps: ['$corvaneView', '$corvaneInput', '$corvaneRecord', '$corvaneStore'],
  corvane_web_attach: function() {
    const canvas = Module['canvas'];
    const kept = Module['corvaneKept'] || null;
    const keeper = Module['corvaneKeeper'] || null;
    const host = { wake: null, live: false, ended: false };
    Module['corvaneHost'] = host;
    host.view = corvaneView(canvas);
    host.record = corvaneRecord(kept, keeper, Module['corvaneRestore'] || null);
    // The game's own state, from the program (CWebBackend::State).
    const state = () => {
      const at = _corvane_web_state();
      if (!at)
        return null;
      const size = HEAPU32[at >> 2];
      return Array.from(HEAPU8.subarray(at + 4, at + 4 + size));
    };
    host.store = corvaneStore(keeper, host.record, host.view, state);
    host.input = corvaneInput(canvas, host.view, host.record.clock, () => {
      if (host.wake)
        host.wake();
    });
    host.input.accept(!kept);
    host.view.show(!kept);
    const size = Module['corvaneSize'] ? Module['corvaneSize']() : null;
    if (size)
      host.view.resize(size.width, size.height);

    // For the page: a new canvas size, keeping the game now, whether the
    // program plays live (its first frame shown, no record playing back, not
    // ended), and whether it has been given all it will be given for now.
    host.resize = (width, height) => host.view.resize(width, height);
    host.playing = () => host.live && !host.ended && !host.record.replaying() && !host.record.failed();
    host.quiet = () => !host.ended && !host.record.replaying() && !host.record.failed() && !host.input.pending();
    host.save = () => host.store.save();
    host.detach = () => {
      host.ended = true;
      host.wake = null;
      host.input.detach();
      host.store.detach();
    };
  },

  corvane_web_detach: function() {
    const host = Module['corvaneHost'];
    if (host)
      host.detach();
  },

  corvane_web_start_clock: function() {
    return Module['corvaneHost'].record.now();
  },

  corvane_web_deal_seconds: function(live) {
    const record = Module['corvaneHost'].record;
    return record.failed() ? live : record.deal(live);
  },

  corvane_web_keep_from_last_deal: function() {
    Module['corvaneHost'].record.keepFromLastDeal();
  },

  corvane_web_start_state: function(out, capacity) {
    const base = Module['corvaneHost'].record.base();
    if (!base)
      return 0;
    if (base.length <= capacity)
      HEAPU8.set(base, out);
    return base.length;
  },

  corvane_web_refuse_start_state: function() {
    const host = Module['corvaneHost'];
    host.record.dropBase();
    const keeper = Module['corvaneKeeper'];
    if (keeper && keeper.stateRefused)
      keeper.stateRefused();
  },

  // Suspends the program (Asyncify) until input arrives or the deadline
  // passes; without a deadline it waits for input alone, and the page then
  // idles. While a record plays back, or when an answer is already there, it
  // returns at once. A record that failed to play back leaves the program
  // asleep for good: the page starts a fresh one. The program resumes inside
  // the browser's callback, where its exit() unwinds by throwing ExitStatus
  // after the page has been told: that is the end of the run, not an error.
  // CMake lists this function among Asyncify's imports.
  corvane_web_wait__deps: ['$Asyncify'],
  corvane_web_wait: function(hasDeadline, deadline, out) {
    const host = Module['corvaneHost'];
    const record = host.record;
    const never = () => Asyncify.handleSleep(() => {});
    // Waking up calls this again on the way back in: only handleSleep ends
    // that and hands over the answer given at the wake. Answering afresh
    // from the queue here, when more than one event was waiting, would
    // leave the program half woken and stop it.
    if (Asyncify.state === Asyncify.State.Rewinding)
      return Asyncify.handleSleep(() => {});
    const give = (e) => {
      const at = out >> 2;
      HEAPU32[at + 4] = e[1];
      if (e.length < 6)
        return 0;
      HEAP32[at] = e[2];
      HEAP32[at + 1] = e[3];
      HEAP32[at + 2] = e[4];
      HEAPU32[at + 3] = e[5];
      return 1;
    };
    if (record.failed())
      return never();
    if (record.replaying()) {
      const e = record.replayed();
      if (e) {
        record.noteWait(hasDeadline);
        return give(e);
      }
      if (record.failed() || !record.finish(host.view.hash()))
        return never();
      host.input.accept(true);
      host.view.show(true);
    }
    if (!host.live) {
      // The first frame is on the canvas: the page may show it.
      host.live = true;
      if (Module['corvaneKeeper'])
        Module['corvaneKeeper'].live();
    }
    record.noteWait(hasDeadline);
    if (host.input.pending())
      return give(record.answer(host.input.take(), false, 0));
    return Asyncify.handleSleep((wakeUp) => {
      let timer = null;
      const resume = (timedOut) => {
        host.wake = null;
        host.store.busy();
        if (timer !== null)
          clearTimeout(timer);
        try {
          wakeUp(give(record.answer(host.input.take(), timedOut, deadline)));
        } catch (e) {
          if (!e || e.name !== 'ExitStatus')
            throw e;
        }
      };
      host.wake = () => resume(false);
      host.store.idle();
      if (hasDeadline)
        timer = setTimeout(() => resume(true), Math.max(0, ((deadline >>> 0) - (Math.floor(record.clock.raw()) >>> 0)) | 0));
    });
  },

  corvane_web_blit: function(rgba, width, height, x, y, w, h) {
    Module['corvaneHost'].view.blit(rgba, width, height, x, y, w, h);
  },

  corvane_web_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  corvane_web_set_icon: function(rgba, width, height) {
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    picture.getContext('2d').putImageData(new ImageData(pixels.slice(), width, height), 0, 0);
    let link = document.querySelector('link[rel~="icon"]');
    if (!link) {
      link = document.createElement('link');
      link.rel = 'icon';
      document.head.appendChild(link);
    }
    link.type = 'image/png';
    link.href = picture.toDataURL('image/png');
  }
});
