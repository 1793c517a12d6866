// The browser host's side of keeping the game: the page's keeper (the page
// sets Module.corvaneKeeper: { save(kept), clear(), tooLong(), live(),
// replayFailed(why), stateRefused() }) is handed the kept form a moment after
// the program has gone idle with something new in its record, and whenever
// the page asks (it is being hidden, or the game moves to another tab). Only
// an idle program is kept: its record then ends with a wait's answer. Beside
// the record goes the game's own state, `state()`, from which the page can
// bring the game back when the record does not play back on a new build.
mergeInto(LibraryManager.library, {
  $corvaneStore: function(keeper, record, view, state) {
    const QUIET_MS = 300;
    let timer = null;
    let idle = false;
    let ended = false;

    const save = () => {
      if (timer !== null) {
        clearTimeout(timer);
        timer = null;
      }
      if (!keeper || ended || !idle || record.replaying() || record.failed() || !record.dirty())
        return;
      const kept = record.kept();
      if (!kept)
        return;
      const form = { entries: kept.entries, screen: view.hash(), now: record.clock.read() };
      if (kept.base)
        form.base = kept.base;
      const now = state();
      if (now)
        form.state = now;
      keeper.save(form);
    };
    return {
      save: save,
      // The program sleeps until its next input: keep the game soon.
      idle: () => {
        idle = true;
        if (timer === null && record.dirty())
          timer = setTimeout(save, QUIET_MS);
      },
      busy: () => {
        idle = false;
      },
      detach: () => {
        ended = true;
        if (timer !== null)
          clearTimeout(timer);
        timer = null;
      },
    };
  },
});
