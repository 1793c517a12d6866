// The browser host's side of keeping the game: the page's keeper (the page
// sets Module.corvaneKeeper: { save(kept), clear(), tooLong(), live(),
// replayFailed(why) }) is handed the kept form a moment after the program has
// gone idle with something new in its record, and whenever the page asks
// (it is being hidden, or the game moves to another tab). Only an idle
// program is kept: its record then ends with a wait's answer.
mergeInto(LibraryManager.library, {
  $corvaneStore: function(keeper, record, view) {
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
      const entries = record.kept();
      if (entries)
        keeper.save({ entries: entries, screen: view.hash(), now: record.clock.read() });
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
