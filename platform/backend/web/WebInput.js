// The browser host's input: one stylus, the primary pointer's main button,
// mouse or touch alike, turned into presses, releases and moves of screen
// pixels in a queue that the program's waits take from. A press counts only
// on the screen, as the handheld's bezel has no stylus; once pressed, the
// stylus is held to the screen's nearest pixel wherever the pointer goes, as
// on the desktop hosts. A mouse that rests over a button shows its tooltip,
// so its moves count while it is up too, where they are on the screen.
mergeInto(LibraryManager.library, {
  $corvaneInput: function(canvas, view, clock, wake) {
    const queue = [];
    let pointer = null;
    let last = null;
    let on = true;

    // The event's own time, so that a double tap is judged by when the
    // presses happened rather than by when the program got round to them.
    const stamp = (e) => {
      const now = performance.now();
      return clock.fromPage(e.timeStamp > 0 && e.timeStamp <= now ? e.timeStamp : now);
    };
    const push = (kind, e, pt) => {
      if (!on || !pt)
        return;
      const x = pt[0];
      const y = pt[1];
      // A move to where the stylus already is tells the program nothing.
      if (kind === 2 && last && last[0] === x && last[1] === y)
        return;
      last = [x, y];
      const ev = { kind: kind, x: x, y: y, time: stamp(e) };
      const tail = queue.length ? queue[queue.length - 1] : null;
      if (kind === 2 && tail && tail.kind === 2)
        queue[queue.length - 1] = ev;
      else
        queue.push(ev);
      wake();
    };

    const down = (e) => {
      if (pointer !== null || !e.isPrimary || e.button !== 0)
        return;
      e.preventDefault();
      const pt = view.point(e, false);
      if (!pt)
        return;
      pointer = e.pointerId;
      try {
        canvas.setPointerCapture(e.pointerId);
      } catch (err) {
      }
      push(0, e, pt);
    };
    // A cancelled touch or a lost capture lifts the stylus as well, so that
    // nothing in the program waits for a release that never comes.
    const up = (e) => {
      if (pointer === null || e.pointerId !== pointer)
        return;
      e.preventDefault();
      pointer = null;
      push(1, e, view.point(e, true));
    };
    const move = (e) => {
      if (pointer !== null) {
        if (e.pointerId === pointer)
          push(2, e, view.point(e, true));
      } else if (e.pointerType === 'mouse' && e.isPrimary) {
        push(2, e, view.point(e, false));
      }
    };
    const noMenu = (e) => e.preventDefault();

    const listeners = [
      ['pointerdown', down], ['pointerup', up], ['pointercancel', up], ['lostpointercapture', up],
      ['pointermove', move], ['contextmenu', noMenu]
    ];
    listeners.forEach((l) => canvas.addEventListener(l[0], l[1]));
    canvas.style.touchAction = 'none';

    return {
      // Stylus events made elsewhere (keys turned into taps), in order, on
      // the screen; the program wakes once they are all in.
      inject: (events) => {
        if (!on)
          return;
        for (const ev of events) {
          queue.push({ kind: ev.kind, x: ev.x, y: ev.y, time: ev.time });
          last = [ev.x, ev.y];
        }
        if (events.length)
          wake();
      },
      take: () => queue.shift(),
      pending: () => queue.length > 0,
      // While a record plays back the player's input waits for nothing.
      accept: (yes) => {
        on = yes;
      },
      detach: () => {
        listeners.forEach((l) => canvas.removeEventListener(l[0], l[1]));
        on = false;
        queue.length = 0;
        pointer = null;
      },
    };
  },
});
