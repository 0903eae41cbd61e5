// The browser platform layer's JavaScript half: WebAudio playback and its clock, the page's
// notices (messages, the end of a run, a finished still) and the frame-time record. The C++
// half (platform/web/*.cpp) calls these; the page (web/shell.html) owns the audio context,
// which only a click may start.
mergeInto(LibraryManager.library, {
  // The one stream's playback. Written only by the functions below.
  $WebSound: {
    ctx: null,          // the page's AudioContext, or null: then the wall clock
    rate: 44100,        // sample frames per second of every piece
    pending: [],        // pieces decoded before playback: {buffer, at (frames)}
    sources: [],        // scheduled AudioBufferSourceNodes
    queued: 0,          // sample frames handed over
    length: 0,          // sample frames the stream holds (0 while unknown)
    playing: false,
    start: 0,           // context seconds at which frame 0 is heard
    wall: false,        // playing on the wall clock
    wallStart: 0,       // performance.now() ms at which the wall clock's frame 0 is heard
    heard: 0,           // the last position given out (it never goes back)
    lastCtxTime: -1,    // context time last seen, and when (ms), to notice a stalled output
    lastCtxWall: 0,
  },

  WebAudioOpenOutput__deps: ['$WebSound'],
  WebAudioOpenOutput: function () {
    var ctx = Module['varnoteskilAudioContext'] || null;
    WebSound.ctx = ctx && ctx.state !== 'closed' ? ctx : null;
    return WebSound.ctx ? 1 : 0;
  },

  WebAudioBegin__deps: ['WebAudioHalt'],
  WebAudioBegin: function () {
    _WebAudioHalt();
  },

  WebAudioHalt__deps: ['$WebSound'],
  WebAudioHalt: function () {
    WebSound.sources.forEach(function (s) { try { s.stop(); } catch (e) {} s.disconnect(); });
    WebSound.sources = [];
    WebSound.pending = [];
    WebSound.queued = 0;
    WebSound.length = 0;
    WebSound.playing = false;
    WebSound.wall = false;
    WebSound.heard = 0;
    WebSound.lastCtxTime = -1;
  },

  WebAudioSetLength__deps: ['$WebSound'],
  WebAudioSetLength: function (frames) {
    WebSound.length = frames;
  },

  $WebSoundSchedule__deps: ['$WebSound'],
  $WebSoundSchedule: function (piece) {
    var src = WebSound.ctx.createBufferSource();
    src.buffer = piece.buffer;
    src.connect(WebSound.ctx.destination);
    src.start(WebSound.start + piece.at / WebSound.rate);
    src.onended = function () {
      var i = WebSound.sources.indexOf(src);
      if (i >= 0) WebSound.sources.splice(i, 1);
      src.disconnect();
    };
    WebSound.sources.push(src);
  },

  // Interleaved 16-bit stereo at `samples` (a wasm address), `frames` sample frames.
  WebAudioQueue__deps: ['$WebSound', '$WebSoundSchedule'],
  WebAudioQueue: function (samples, frames) {
    var at = WebSound.queued;
    WebSound.queued += frames;
    if (!WebSound.ctx) return;
    var buffer = WebSound.ctx.createBuffer(2, frames, WebSound.rate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var base = samples >> 1;
    for (var i = 0; i < frames; i++) {
      left[i] = HEAP16[base + 2 * i] / 32768;
      right[i] = HEAP16[base + 2 * i + 1] / 32768;
    }
    var piece = {buffer: buffer, at: at};
    if (WebSound.playing) WebSoundSchedule(piece);
    else WebSound.pending.push(piece);
  },

  // Frame 0 is heard a little from now: the pieces must reach the output before their time.
  WebAudioStart__deps: ['$WebSound', '$WebSoundSchedule'],
  WebAudioStart: function () {
    var lead = 0.05;  // seconds
    WebSound.playing = true;
    WebSound.heard = 0;
    WebSound.wallStart = performance.now() + lead * 1000;
    if (!WebSound.ctx || WebSound.ctx.state === 'closed') {
      WebSound.wall = true;
      return;
    }
    WebSound.start = WebSound.ctx.currentTime + lead;
    WebSound.pending.forEach(WebSoundSchedule);
    WebSound.pending = [];
  },

  // The audible position in sample frames: the context's output timestamp (the frame the
  // output plays now, its latency included) carried forward to this instant, or, where that
  // is missing, the context time less the output latency. An output that stalls for half a
  // second (no sound device, a suspended context) hands over to the wall clock where it stood.
  WebAudioHeardFrames__deps: ['$WebSound'],
  WebAudioHeardFrames: function () {
    var S = WebSound;
    if (!S.playing) return 0;
    var now = performance.now();
    var seconds;
    if (!S.wall) {
      var ctx = S.ctx, t = null;
      if (ctx.getOutputTimestamp) {
        var ts = ctx.getOutputTimestamp();
        if (ts && ts.performanceTime > 0 && ts.contextTime > 0)
          t = ts.contextTime + Math.min(Math.max(now - ts.performanceTime, 0), 100) / 1000;
      }
      if (t === null) t = ctx.currentTime - (ctx.outputLatency || 0);
      if (ctx.currentTime !== S.lastCtxTime) {
        S.lastCtxTime = ctx.currentTime;
        S.lastCtxWall = now;
      } else if (now - S.lastCtxWall > 500 && now > S.wallStart + 500) {
        S.wall = true;
        S.wallStart = now - (S.heard / S.rate) * 1000;
        console.warn('varnoteskil: the audio output stalled; the wall clock takes over');
      }
      seconds = t - S.start;
    }
    if (S.wall) seconds = (now - S.wallStart) / 1000;
    var frames = Math.floor(Math.max(0, seconds) * S.rate);
    // Never ahead of what was handed over, never back.
    if (frames > S.queued) frames = S.queued;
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
  // step began (performance.now() ms) and how long the step took (ms).
  WebNoteFrame: function (beat, frameTime, beganMs, stepMs) {
    if (Module['onFrame']) Module['onFrame'](frameTime, beat, stepMs, beganMs);
  },

  // One presented frame of the loading bar, `step` steps done.
  WebNoteLoading: function (step) {
    if (Module['onLoading']) Module['onLoading'](performance.now(), step);
  },

  // Sizes the drawing area: fill, the browser window in device pixels; otherwise width x height
  // device pixels. The size it got goes to size[0], size[1] (ints at a wasm address).
  WebCanvasFit: function (width, height, fill, size) {
    var canvas = Module['canvas'];
    var dpr = window.devicePixelRatio || 1;
    if (fill) {
      width = Math.max(1, Math.round(window.innerWidth * dpr));
      height = Math.max(1, Math.round(window.innerHeight * dpr));
    }
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    canvas.style.width = (width / dpr) + 'px';
    canvas.style.height = (height / dpr) + 'px';
    HEAP32[size >> 2] = width;
    HEAP32[(size >> 2) + 1] = height;
  },
});
