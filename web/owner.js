// One game, one owner: of the tabs and windows that show the page from one
// folder, only one plays and keeps the game at a time. It holds a Web Lock
// of that name for as long as it plays; the others say so and offer to play
// there, and a BroadcastChannel of the same name tells the owner to let go
// (keeping the game as it stands first) and the others that the game ended.
// Where the browser has no Web Locks every tab plays, as before.
// Loaded before page.js, which uses window.corvaneOwner.
'use strict';

window.corvaneOwner = (name, { onTaken, onEnded }) => {
  const locks = navigator.locks;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
  // How long a tab that asked for the game waits for the owner to let go
  // before it takes the lock from it (a frozen tab answers nothing).
  const PATIENCE_MS = 3000;
  let release = null;  // lets go of the lock we hold

  channel?.addEventListener('message', (event) => {
    if (event.data === 'take' && release)
      onTaken();
    else if (event.data === 'ended' && !release)
      onEnded();
  });

  // Holds the lock until release() is called; resolves once held. With
  // `steal`, takes it from a holder that does not let go.
  const hold = (options) => new Promise((resolve) => {
    let granted = false;
    locks.request(name, options, (lock) => {
      if (!lock) {
        resolve(false);
        return undefined;
      }
      granted = true;
      return new Promise((done) => {
        release = () => {
          release = null;
          done();
        };
        resolve(true);
      });
    }).catch(() => {
      // Taken from us by a tab that stole it: we no longer own the game.
      if (granted && release) {
        release = null;
        onTaken();
      }
      if (!granted)
        resolve(false);
    });
  });

  return {
    owns: () => !locks || release !== null,
    // Becomes the owner if no other tab is: true when it did.
    claim: async () => !locks || release !== null || hold({ ifAvailable: true }),
    // Play here: the owner keeps the game and lets go, and this tab owns it.
    take: async () => {
      if (!locks || release)
        return;
      channel?.postMessage('take');
      const patience = new AbortController();
      const waited = hold({ signal: patience.signal });
      const late = new Promise((resolve) => setTimeout(() => resolve(false), PATIENCE_MS));
      await Promise.race([waited, late]);
      if (release)
        return;
      patience.abort();
      await hold({ steal: true });
    },
    // The game moved away or ended here.
    letGo: () => release?.(),
    // The game ended in this tab: it ends in the others too.
    ended: () => channel?.postMessage('ended'),
  };
};
