// The browser host's view: the screen in the page's canvas. The canvas holds
// the device's own pixels; the screen is drawn into it enlarged by the
// largest whole factor that fits and centred, as CViewport places it on every
// host (the C++ side answers, so that there is one rule). Points of the page
// map back to the screen's pixels the same way, clamped to the screen for a
// stylus that was pressed on it.
mergeInto(LibraryManager.library, {
  $corvaneView: function(canvas) {
    let frame = null;      // the program's whole screen: { rgba, width, height }
    let context = null;
    let shown = false;     // unseen while a record plays back
    const place = { f: 1, left: 0, top: 0 };
    // The screen's own pixels go into a canvas of its size, and from there,
    // enlarged by nearest neighbour, into the page's.
    const source = document.createElement('canvas');
    const sourceContext = source.getContext('2d');

    const ready = () => {
      if (!context) {
        context = canvas.getContext('2d', { alpha: false });
        context.imageSmoothingEnabled = false;
      }
      return context;
    };
    const put = (x, y, w, h) => {
      const pixels = new Uint8ClampedArray(HEAPU8.buffer, frame.rgba, frame.width * frame.height * 4);
      sourceContext.putImageData(new ImageData(pixels, frame.width, frame.height), 0, 0, x, y, w, h);
    };
    const paint = (x, y, w, h) => {
      ready().drawImage(source, x, y, w, h, place.left + x * place.f, place.top + y * place.f, w * place.f, h * place.f);
    };
    const layout = () => {
      const at = _corvane_web_fit(Math.max(1, canvas.width), Math.max(1, canvas.height)) >> 2;
      place.f = HEAP32[at];
      place.left = HEAP32[at + 1];
      place.top = HEAP32[at + 2];
      canvas.dataset.scale = String(place.f);
      canvas.dataset.left = String(place.left);
      canvas.dataset.top = String(place.top);
      context = null;
    };
    const view = {
      // The placement: the factor and the screen's top left corner in the canvas.
      get f() { return place.f; },
      get left() { return place.left; },
      get top() { return place.top; },
      frame: () => frame,
      // The screen the program presented, kept whole so that it can be shown
      // and compared once a record has played back unseen; drawn where it
      // changed once shown.
      blit: (rgba, width, height, x, y, w, h) => {
        frame = { rgba: rgba, width: width, height: height };
        if (source.width !== width || source.height !== height) {
          source.width = width;
          source.height = height;
        }
        if (shown) {
          put(x, y, w, h);
          paint(x, y, w, h);
        }
      },
      // The background, and the screen over it once shown.
      repaint: () => {
        const c = ready();
        c.fillStyle = getComputedStyle(document.body).backgroundColor;
        c.fillRect(0, 0, canvas.width, canvas.height);
        if (frame && shown)
          paint(0, 0, frame.width, frame.height);
      },
      show: (on) => {
        shown = on;
        if (shown && frame)
          put(0, 0, frame.width, frame.height);
        view.repaint();
      },
      // The page's canvas has a new size in device pixels: the whole screen again.
      resize: (width, height) => {
        canvas.width = width;
        canvas.height = height;
        layout();
        view.repaint();
      },
      // The screen pixel under a pointer event, or null beside the screen;
      // `clamped` gives the nearest one instead.
      point: (e, clamped) => {
        const r = canvas.getBoundingClientRect();
        const sx = r.width > 0 ? canvas.width / r.width : 1;
        const sy = r.height > 0 ? canvas.height / r.height : 1;
        const dx = Math.floor((e.clientX - r.left) * sx);
        const dy = Math.floor((e.clientY - r.top) * sy);
        if (!Number.isFinite(dx) || !Number.isFinite(dy))
          return null;
        const big = 0x3fffffff;
        const at = _corvane_web_point(Math.max(-big, Math.min(big, dx)), Math.max(-big, Math.min(big, dy)),
                                      clamped ? 1 : 0) >> 2;
        return HEAP32[at] ? [HEAP32[at + 1], HEAP32[at + 2]] : null;
      },
      // FNV-1a over the screen's pixels: what the player saw when the game was kept.
      hash: () => {
        if (!frame)
          return 0;
        const words = new Uint32Array(HEAPU8.buffer, frame.rgba, frame.width * frame.height);
        let h = 0x811c9dc5;
        for (let i = 0; i < words.length; ++i)
          h = Math.imul(h ^ words[i], 0x01000193);
        return h >>> 0;
      },
    };
    layout();
    return view;
  },
});
