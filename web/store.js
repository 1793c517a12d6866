// The kept game in the page's own storage, one for each folder the page is
// served from: reading it back with every entry checked, and writing it
// where the storage lets it. Loaded before page.js, which uses
// window.corvaneStore.
//
// The kept form: { version, record, entries, screen, now, base, state }.
// `entries` is the host's record of the game (platform/backend/web/
// WebRecord.js), played back by the same build (`record` names the build's
// record format); `screen` and `now` are the screen's hash and the clock
// when it was kept; `base`, when there is one, is the game's state that the
// record starts from. `state` is the game's own state when it was kept (the
// deal's second, the piles, Undo and the selection): the game comes back from
// it when the record does not play back on this build.
'use strict';

window.corvaneStore = (() => {
  const VERSION = 2;
  // The record format of this build; another one is not played back.
  const RECORD = 1;
  const WIDTH = 240;
  const HEIGHT = 320;

  const whole = (n) => Number.isInteger(n) && n >= 0 && n <= 0xffffffff;
  // How far the clock went from a to b, which may have wrapped round.
  const since = (a, b) => (b - a) | 0;
  const byte = (n) => Number.isInteger(n) && n >= 0 && n <= 255;

  // What is wrong with a record's entries, or null. Every point lies on the
  // screen, every time runs forward from the one before, and each deal reads
  // the clock where the last answer left it.
  const entriesFault = (entries, now) => {
    if (!Array.isArray(entries) || !entries.length)
      return 'its record is empty';
    let clock = null;
    for (let i = 0; i < entries.length; ++i) {
      const e = entries[i];
      const at = `entry ${i}`;
      if (!Array.isArray(e) || !e.every(Number.isInteger))
        return `${at} is not a list of whole numbers`;
      if (e[0] === 2) {
        if (e.length !== 4 || !whole(e[1]) || !whole(e[2]) || ![-1, 0, 1].includes(e[3]))
          return `${at} is not a deal`;
        if (clock !== null && e[2] !== clock)
          return `${at} reads another clock than the answer before it`;
        clock = e[2];
      } else if (e[0] === 1) {
        if ((e.length !== 2 && e.length !== 6) || !whole(e[1]))
          return `${at} is not a wait`;
        if (clock === null)
          return 'its record does not begin with a deal';
        if (since(clock, e[1]) < 0)
          return `${at} goes back in time`;
        clock = e[1];
        if (e.length === 6) {
          if (![0, 1, 2].includes(e[2]))
            return `${at} holds no stylus event`;
          if (e[3] < 0 || e[3] >= WIDTH || e[4] < 0 || e[4] >= HEIGHT)
            return `${at} is off the screen`;
          if (!whole(e[5]) || since(e[5], e[1]) < 0)
            return `${at} happened after it was given`;
        }
      } else {
        return `${at} is neither a wait nor a deal`;
      }
    }
    if (entries[0][0] !== 2)
      return 'its record does not begin with a deal';
    if (!whole(now) || since(clock, now) < 0)
      return 'its clock is missing or goes back';
    return null;
  };

  // The game's state as the program writes it: bytes.
  const stateFault = (state) =>
    (Array.isArray(state) && state.length > 0 && state.length <= 4096 && state.every(byte) ? null : 'its state is damaged');

  // What is wrong with a kept form, or null; legacy forms of version 1 are a
  // record alone.
  const fault = (kept) => {
    if (!kept || typeof kept !== 'object' || Array.isArray(kept))
      return 'it is not a kept game';
    if (kept.version !== 1 && kept.version !== VERSION)
      return `it was kept in an unknown form (${JSON.stringify(kept.version)})`;
    if (kept.state !== undefined && stateFault(kept.state))
      return stateFault(kept.state);
    if (kept.base !== undefined && stateFault(kept.base))
      return stateFault(kept.base);
    if (kept.version === 1 && !Array.isArray(kept.entries))
      return 'its record is damaged';
    if (kept.entries !== undefined) {
      const why = entriesFault(kept.entries, kept.now);
      if (why)
        return why;
      if (!whole(kept.screen))
        return 'its screen is missing';
    } else if (kept.state === undefined) {
      return 'it holds no game';
    }
    return null;
  };

  return (key, onUnkept) => {
    let warned = false;
    let said = null;
    let refused = false;
    const warnOnce = (text) => {
      if (!warned)
        console.warn(text);
      warned = true;
    };
    // The sentence the page shows while the game is not kept in full.
    const say = (sentence) => {
      if (sentence !== said)
        onUnkept(sentence);
      said = sentence;
    };
    const write = (form) => {
      localStorage.setItem(key, JSON.stringify({ version: VERSION, record: RECORD, ...form }));
    };
    const drop = () => {
      try {
        localStorage.removeItem(key);
      } catch {
        // Nothing was kept where nothing can be.
      }
    };
    return {
      // The kept game: { kept } to play back ({ entries, screen, now, base,
      // state }), { state } when only the state can bring it back, or null.
      load() {
        let text;
        try {
          text = localStorage.getItem(key);
        } catch (error) {
          warnOnce(`Corvane: this browser refuses the page's storage (${error.message}); the game will not be kept.`);
          refused = true;
          say('This browser gives the page no storage, so the game is not kept.');
          return null;
        }
        if (text === null)
          return null;
        let kept = null;
        let why;
        try {
          kept = JSON.parse(text);
          why = fault(kept);
        } catch {
          why = 'it is not readable';
        }
        if (why) {
          console.warn(`Corvane: the kept game cannot be used, since ${why}; a new game starts.`);
          drop();
          return null;
        }
        const playable = kept.entries !== undefined && (kept.version === 1 ? 1 : kept.record) === RECORD;
        if (playable)
          return { kept: { entries: kept.entries, screen: kept.screen, now: kept.now, base: kept.base ?? null,
            state: kept.state ?? null } };
        if (kept.state)
          return { state: kept.state };
        console.warn('Corvane: the kept game was kept by another version and holds no state; a new game starts.');
        drop();
        return null;
      },
      // Keeps the game; when its record does not fit, its state alone, and
      // when nothing fits, nothing: a reload must not bring back an older game.
      save(form) {
        if (refused)
          return;
        try {
          write(form);
          say(null);
          return;
        } catch (error) {
          warnOnce(`Corvane: the game cannot be kept in this browser's storage (${error.message}); it plays on unkept.`);
        }
        try {
          if (!form.state)
            throw new Error('no state');
          write({ state: form.state });
          say('This browser\'s storage is full: only the cards on the table are kept.');
        } catch {
          drop();
          say('This browser\'s storage is full, so the game is no longer kept.');
        }
      },
      clear: drop,
    };
  };
})();
