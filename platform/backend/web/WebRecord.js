// The browser host's record of a game, and its play-back.
//
// Input reaches the program only through corvane_web_wait, when it has
// nothing else to do; CWebBackend::PollEvent never has any. So what the
// program is given is the sequence of its waits' answers and of its deals'
// seconds, whatever the number of times it looked in between, and that is
// the record: a list of entries, each an array of whole numbers:
//   [1, now] or [1, now, kind, x, y, time]   a wait: a timeout, or an event
//   [2, second, now, quiet]                  a deal read this second; quiet
//                                            is 1 when the program's next wait
//                                            had no deadline, 0 if it had, -1
//                                            until then
// A record may start from a state of the game (`base`, the bytes of the
// program's CKeptState) rather than from a fresh program: the program
// restores it before its first wait, after its first deal.
//
// A kept game ({ entries, screen, now, base }) is played back by answering
// from its entries; the program then goes on live, its clock from where the
// kept game left it. The program's clock runs on performance.now() plus an
// offset. Without a kept game the record may start from `restore`, a state.
mergeInto(LibraryManager.library, {
  $corvaneRecord: function(kept, keeper, restore) {
    // Far more than a long game between two deals takes.
    const LIMIT = 200000;
    const u32 = (t) => Math.floor(t) >>> 0;
    let entries = [];
    let base = kept ? kept.base || null : restore || null;
    let lastDeal = -1;
    let trimPending = false;
    let unkept = false;
    let replay = kept ? kept.entries : null;
    let at = 0;
    let failed = false;
    let dirty = false;
    let offset = 0;
    let now = replay ? replay[0][2] : u32(performance.now());

    const clock = {
      read: () => u32(performance.now() + offset),
      fromPage: (t) => u32(t + offset),
      raw: () => performance.now() + offset,
    };

    const remember = (entry) => {
      entries.push(entry.slice());
      dirty = true;
      if (entries.length > LIMIT && !unkept) {
        // Unkept until a deal that the record may start from.
        entries = [];
        base = null;
        lastDeal = -1;
        unkept = true;
        if (keeper)
          keeper.tooLong();
      }
    };
    const trim = () => {
      // From a later deal on, the record no longer needs the state it began from.
      if (lastDeal > 0)
        base = null;
      entries = entries.slice(lastDeal);
      lastDeal = 0;
      trimPending = false;
      unkept = false;
    };
    const fail = (why) => {
      if (failed)
        return;
      failed = true;
      replay = null;
      if (keeper)
        keeper.replayFailed(why);
    };
    // The next recorded answer, which must be of the kind the program asks for.
    const NAMES = { 1: 'a wait', 2: 'a deal' };
    const next = (call) => {
      const e = replay[at];
      if (!e) {
        fail('the record ends where the program asks for ' + NAMES[call]);
        return null;
      }
      if (e[0] !== call) {
        fail('entry ' + at + ' answers ' + NAMES[e[0]] + ' where the program asks for ' + NAMES[call]);
        return null;
      }
      ++at;
      remember(e);
      return e;
    };

    return {
      clock: clock,
      now: () => now,
      failed: () => failed,
      replaying: () => replay !== null,
      // Changed since the last kept form was taken.
      dirty: () => dirty,
      // The record to keep, null while it is not kept.
      kept: () => {
        dirty = false;
        return unkept ? null : { entries: entries, base: base };
      },
      // The state the record starts from, if any; dropped when the program
      // found it no position of the game.
      base: () => base,
      dropBase: () => {
        base = null;
      },
      fail: fail,
      // A deal reads its second: `live`, or the recorded one in a play-back.
      deal: (live) => {
        let second = live;
        if (replay) {
          const e = next(2);
          if (!e)
            return live;
          second = e[1];
        } else {
          if (unkept) {
            entries = [];
            base = null;
          }
          remember([2, live, now, -1]);
        }
        lastDeal = entries.length - 1;
        trimPending = false;
        return second;
      },
      // Nothing before the last deal can matter any more.
      keepFromLastDeal: () => {
        const deal = lastDeal >= 0 ? entries[lastDeal] : null;
        if (!deal)
          return;
        if (deal[3] === 1)
          trim();
        else if (deal[3] === -1)
          trimPending = true;
      },
      // The program's first wait after a deal tells whether a timer was pending then.
      noteWait: (hasDeadline) => {
        const deal = lastDeal >= 0 ? entries[lastDeal] : null;
        if (!deal || deal[3] !== -1)
          return;
        deal[3] = hasDeadline ? 0 : 1;
        if (trimPending && deal[3] === 1)
          trim();
        trimPending = false;
      },
      // The next wait's answer from the record, null once it has played
      // through (or failed).
      replayed: () => {
        if (!replay || at >= replay.length)
          return null;
        const e = next(1);
        if (e)
          now = e[1];
        return e;
      },
      // The record has been played through: the screen must be the one that
      // was kept, and the clock goes on from where it was left.
      finish: (screen) => {
        if (screen !== kept.screen) {
          fail('the screen it leads to is not the one that was kept');
          return false;
        }
        replay = null;
        offset = Math.max(kept.now, now) - performance.now();
        return true;
      },
      // A live wait's answer: the player's event, or none.
      answer: (ev, timedOut, deadline) => {
        let t = clock.read();
        // A timer may fire a moment early: the program must find it due.
        if (timedOut && !ev && ((t - deadline) | 0) < 0)
          t = deadline >>> 0;
        const e = ev ? [1, t, ev.kind, ev.x, ev.y, Math.min(ev.time, t) >>> 0] : [1, t];
        remember(e);
        now = t;
        return e;
      },
    };
  },
});
