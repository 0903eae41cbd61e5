// The browser platform layer's JavaScript half: WebAudio playback and its clock, the page's
// notices (messages, the end of a run, a finished still) and the frame-time record. The C++
// half (platform/web/*.cpp) calls these; the page (web/shell.html) owns the audio context,
// which only a click may start.
mergeInto(LibraryManager.library, {
  // The decoded soundtrack and its playback. Written only by the functions below.
  $WebSound: {
    ctx: null,          // the page's AudioContext, or null: then the wall clock
    rate: 44100,        // sample frames per second of the soundtrack
    left: null,         // the decoded sound, one Float32Array per channel, or null
    right: null,
    stored: 0,          // sample frames stored in left and right
    sealed: false,      // the decode has ended: stored is the whole length
    buffer: null,       // the AudioBuffer made from the sealed sound, kept for every replay
    source: null,       // the AudioBufferSourceNode playing it, or null
    length: 0,          // sample frames the playing sound holds
    playing: false,
    start: 0,           // context seconds at which frame 0 is heard
    wall: false,        // playing on the wall clock
    wallStart: 0,       // performance.now() ms at which the wall clock's frame 0 is heard
    heard: 0,           // the last position given out (it never goes back)
    lastCtxTime: -1,    // context time last seen, and when (ms), to notice a stalled output
    lastCtxWall: 0,
    // The output timestamp last asked for: the context seconds being heard at a performance.now()
    // instant (ms), carried forward on the performance clock until the next ask. anchorMs < 0: none.
    anchorContext: 0,
    anchorMs: -1,
    latency: 0,         // seconds between the context time and what is heard: as last asked, or assumed
    asks: true,         // the output timestamp may be asked for (not in Firefox: see WebAudioHeardFrames)
    heardContext: 0,    // the context seconds being heard, as the last position saw it
  },

  WebAudioOpenOutput__deps: ['$WebSound'],
  WebAudioOpenOutput: function () {
    var ctx = Module['varnoteskilAudioContext'] || null;
    ctx = ctx && ctx.state !== 'closed' ? ctx : null;
    if (ctx !== WebSound.ctx) WebSound.buffer = null;  // a buffer belongs to its context
    WebSound.ctx = ctx;
    // Firefox (and the browsers built on it) answers the output timestamp with its context
    // time less an output latency it measures once per output; asking for either can lock up
    // its audio output while the output starts (the picture stops, the sound goes silent, the
    // page answers no more), and no other way says when that is over. It is never asked there:
    // the latency is taken to be the 31 to 41 ms it measured on a PulseAudio output.
    WebSound.asks = !/\bFirefox\//.test(navigator.userAgent);
    if (!WebSound.asks) WebSound.latency = 0.035;
    return ctx ? 1 : 0;
  },

  // A new decode begins: the sound of the last one goes.
  WebAudioDropSound__deps: ['$WebSound'],
  WebAudioDropSound: function () {
    WebSound.left = WebSound.right = null;
    WebSound.stored = 0;
    WebSound.sealed = false;
    WebSound.buffer = null;
  },

  // Room for `frames` sample frames, keeping what is stored.
  WebAudioReserve__deps: ['$WebSound'],
  WebAudioReserve: function (frames) {
    var S = WebSound;
    if (S.left && S.left.length >= frames) return;
    var left = new Float32Array(frames), right = new Float32Array(frames);
    if (S.left) {
      left.set(S.left.subarray(0, S.stored));
      right.set(S.right.subarray(0, S.stored));
    }
    S.left = left;
    S.right = right;
  },

  // Interleaved 16-bit stereo at `samples` (a wasm address), `frames` sample frames, appended.
  WebAudioStore__deps: ['$WebSound', 'WebAudioReserve'],
  WebAudioStore: function (samples, frames) {
    var S = WebSound;
    var need = S.stored + frames;
    // Without a header's length, room grows by halves (a minute at first).
    if (!S.left || S.left.length < need) _WebAudioReserve(Math.max(need, S.left ? Math.ceil(S.left.length * 1.5) : 60 * S.rate));
    var left = S.left, right = S.right, at = S.stored, base = samples >> 1;
    for (var i = 0; i < frames; i++) {
      left[at + i] = HEAP16[base + 2 * i] / 32768;
      right[at + i] = HEAP16[base + 2 * i + 1] / 32768;
    }
    S.stored = need;
  },

  // The decode has ended with `frames` sample frames: they become the buffer every run plays.
  WebAudioSeal__deps: ['$WebSound'],
  WebAudioSeal: function (frames) {
    var S = WebSound;
    S.sealed = true;
    S.stored = frames;
    S.buffer = null;
    if (S.ctx && frames > 0) {
      S.buffer = S.ctx.createBuffer(2, frames, S.rate);
      S.buffer.copyToChannel(S.left.subarray(0, frames), 0);
      S.buffer.copyToChannel(S.right.subarray(0, frames), 1);
    }
    // The buffer holds the sound now (and without a context nobody will hear it).
    S.left = S.right = null;
  },

  WebAudioHalt__deps: ['$WebSound'],
  WebAudioHalt: function () {
    var S = WebSound;
    if (S.source) {
      try { S.source.stop(); } catch (e) {}
      S.source.disconnect();
      S.source = null;
    }
    S.playing = false;
    S.wall = false;
    S.heard = 0;
    S.length = 0;
    S.lastCtxTime = -1;
  },

  // Frame 0 is heard a little from now: the source must reach the output before its time.
  WebAudioStart__deps: ['$WebSound', 'WebAudioHalt'],
  WebAudioStart: function () {
    var S = WebSound;
    var lead = 0.05;  // seconds
    _WebAudioHalt();
    S.playing = true;
    S.length = S.stored;
    S.wallStart = performance.now() + lead * 1000;
    if (!S.ctx || S.ctx.state === 'closed' || !S.buffer) {
      S.wall = true;
      return;
    }
    S.start = S.ctx.currentTime + lead;
    var source = S.ctx.createBufferSource();
    source.buffer = S.buffer;
    source.connect(S.ctx.destination);
    source.start(S.start);
    S.source = source;
  },

  // The audible position in sample frames: the context time being heard, carried forward on
  // the performance clock from an anchor, so that it moves steadily between the context time's
  // steps (a whole output buffer each). Where the output timestamp may be asked for, it is the
  // anchor (the context time the output plays at an instant, its latency included), asked for
  // at most once a second: each ask corrects the performance clock's drift, and a browser then
  // does not take its audio output's lock every frame. Elsewhere (Firefox) each step of the
  // context time is the anchor, less the assumed latency, carried forward up to a tenth of a
  // second. An output that stalls for half a second (no sound device, a suspended context)
  // hands over to the wall clock where it stood, and takes over again once it moves (the
  // position then holds until the sound catches up).
  WebAudioHeardFrames__deps: ['$WebSound'],
  WebAudioHeardFrames: function () {
    var S = WebSound;
    if (!S.playing) return 0;
    var now = performance.now();
    var seconds = null;
    var askEveryMs = 1000, carryAtMostMs = S.asks ? 2000 : 100;
    if (S.ctx && S.source) {
      var ctx = S.ctx, contextNow = ctx.currentTime;
      if (S.asks && ctx.getOutputTimestamp && (S.anchorMs < 0 || now - S.anchorMs >= askEveryMs)) {
        var ts = ctx.getOutputTimestamp();
        if (ts && ts.performanceTime > 0 && ts.contextTime > 0 && ts.performanceTime <= now) {
          S.anchorContext = ts.contextTime;
          S.anchorMs = ts.performanceTime;
          S.latency = Math.max(0, contextNow - (ts.contextTime + (now - ts.performanceTime) / 1000));
        } else {
          S.anchorMs = -1;
        }
      } else if (!S.asks && contextNow !== S.lastCtxTime) {
        S.anchorContext = contextNow - S.latency;
        S.anchorMs = now;
      }
      var t = S.anchorMs >= 0 ? S.anchorContext + Math.min(Math.max(now - S.anchorMs, 0), carryAtMostMs) / 1000
                              : contextNow - S.latency;
      S.heardContext = t;
      if (contextNow !== S.lastCtxTime) {
        S.lastCtxTime = contextNow;
        S.lastCtxWall = now;
        if (S.wall) {
          S.wall = false;
          console.warn('varnoteskil: the audio output moves again; its clock takes over');
        }
      } else if (!S.wall && now - S.lastCtxWall > 500 && now > S.wallStart + 500) {
        S.wall = true;
        S.wallStart = now - (S.heard / S.rate) * 1000;
        console.warn('varnoteskil: the audio output stalled; the wall clock takes over');
      }
      if (!S.wall) seconds = t - S.start;
    }
    if (seconds === null) seconds = (now - S.wallStart) / 1000;
    var frames = Math.floor(Math.max(0, seconds) * S.rate);
    // Never past the end, never back.
    if (frames > S.length) frames = S.length;
    if (frames > S.heard) S.heard = frames;
    return S.heard;
  },

  // The WebGL 1 context on the page's canvas, made the way emscripten's own window layers make
  // theirs, so that its fixed-function emulation starts with it: no alpha channel (blended
  // areas must not let the page show through), no antialiasing, and no depth buffer: nothing
  // the presentation draws tests depth (drawing order alone decides what covers what), and a
  // software renderer would clear and carry it every frame for nothing. 1 on success.
  WebGLCreate__deps: ['$Browser'],
  WebGLCreate: function () {
    if (Module['ctx']) return 1;
    var ctx = Browser.createContext(Module['canvas'], true, true, {
      alpha: false, depth: false, stencil: false, antialias: false, premultipliedAlpha: false,
      preserveDrawingBuffer: false, majorVersion: 1, minorVersion: 0});
    return ctx ? 1 : 0;
  },

  // The page's notices.
  WebShowMessage: function (text, caption) {
    var t = UTF8ToString(text), c = UTF8ToString(caption);
    console.warn(c + ': ' + t);
    if (Module['onMessage']) Module['onMessage'](t, c);
  },

  WebRunEnded: function () {
    if (Module['onRunEnded']) Module['onRunEnded']();
  },

  WebStillDrawn: function () {
    if (Module['onStillDrawn']) Module['onStillDrawn']();
  },

  // A new animation frame begins: the fixed-function emulation's vertex buffers of the frame
  // before last may be written again.
  WebFrameBegins__deps: ['$GL'],
  WebFrameBegins: function () {
    GL.newRenderingFrameStarted();
  },

  // One presented frame of the presentation, for the frame-time record: its beat, the
  // browser's time for the frame (the requestAnimationFrame time stamp, ms), the instant its
  // step began (performance.now() ms), how long the step took (ms), and the context seconds
  // being heard as the step's music position saw them (null without a context).
  WebNoteFrame__deps: ['$WebSound'],
  WebNoteFrame: function (beat, frameTime, beganMs, stepMs) {
    var heard = WebSound.ctx && WebSound.source ? WebSound.heardContext : null;
    if (Module['onFrame']) Module['onFrame'](frameTime, beat, stepMs, beganMs, heard);
  },

  // One presented frame of the loading bar, `step` steps done.
  WebNoteLoading: function (step) {
    if (Module['onLoading']) Module['onLoading'](performance.now(), step);
  },

  // Sizes the drawing area: fill, the browser window; otherwise width x height device pixels.
  // The size it got goes to size[0], size[1] (ints at a wasm address).
  // Filling, a window narrower than the design area's 4:3 (a phone held upright) gets a 4:3
  // area across its whole width, centred, the page's black above and below: the whole design
  // width shows. A wider window is filled whole (the side masks cover what lies beyond the
  // design width). The drawing buffer has a device pixel per CSS pixel at least, and more, up
  // to the device's own ratio, while it stays within PixelBudget: a software renderer fills
  // every pixel of it, and a phone at a ratio of 3 would otherwise draw two to three times a
  // desktop window's pixels. CSS scales the buffer to the area.
  WebCanvasFit: function (width, height, fill, size) {
    var PixelBudget = 1280 * 1024;  // device pixels a frame, beyond one per CSS pixel
    var canvas = Module['canvas'];
    var dpr = window.devicePixelRatio || 1;
    var cssWidth = width / dpr, cssHeight = height / dpr, top = 0;
    if (fill) {
      cssWidth = Math.max(1, window.innerWidth);
      cssHeight = Math.max(1, window.innerHeight);
      if (cssWidth * 3 < cssHeight * 4) {
        top = (cssHeight - cssWidth * 3 / 4) / 2;
        cssHeight = cssWidth * 3 / 4;
      }
      var ratio = Math.min(dpr, Math.max(1, Math.sqrt(PixelBudget / (cssWidth * cssHeight))));
      width = Math.max(1, Math.round(cssWidth * ratio));
      height = Math.max(1, Math.round(cssHeight * ratio));
      // A letterboxed area stays exactly 4:3, so that the canvas is exactly the design width.
      if (top > 0) {
        width = Math.max(4, 4 * Math.round(width / 4));
        height = width * 3 / 4;
      }
    }
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.style.top = top + 'px';
    HEAP32[size >> 2] = width;
    HEAP32[(size >> 2) + 1] = height;
  },
});
