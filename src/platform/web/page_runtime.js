// The game's side of the page, run before main(): where the designer data is, the page's
// visibility as the app's focus, and the sound unlock. The files themselves (the designer data's
// package, the data folder on IndexedDB, node's files under node) are page_files.js's.

Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  ENV.CORNERLINE_DATA_DIR = '/data';
});

// What the game shows and where its things are, for the page's tests. Each call reads the running
// game afresh; interface() and positions() give null when no game runs (before main has started
// its frames, or after they ended):
//   Module.cornerlineStatus.frames(): how many frames the game has run (0 before the first).
//   Module.cornerlineStatus.interface(): what is on the screen, as the desktop's --ui-dump writes
//     it: [{path, rect: [x, y, width, height], text, text_rect, taps}] in the canvas's buffer
//     pixels; a run's score is the text of "UIManager/GameOverlay/Score".
//   Module.cornerlineStatus.positions(name): the world positions [x, y, z] of the shown scene
//     objects of that name (a template's copies are named after its last part): the runner is
//     "Player", a corner "LeftCornerTile" or "RightCornerTile", each at its centre.
// A tap is read by the first frame that starts after its touch (or mouse) event, so a test that
// stops the frames (Module.pauseMainLoop) at a corner, taps, and lets one frame run sees the turn.
Module.cornerlineStatus = {
  frames() {
    return Module._cornerline_frames_run ? Module._cornerline_frames_run() : 0;
  },
  interface() {
    return readJson(Module._cornerline_interface_json && Module._cornerline_interface_json());
  },
  positions(name) {
    if (!Module._cornerline_positions_json) return null;
    // The name on the stack for the call, as ccall would put it, without ccall's runtime.
    const stack = stackSave();
    try {
      return readJson(Module._cornerline_positions_json(allocateUTF8OnStack(name)));
    } finally {
      stackRestore(stack);
    }
  },
};
function readJson(pointer) {
  return pointer ? JSON.parse(UTF8ToString(pointer)) : null;
}

// Emscripten's own environment flags are not set yet this early.
if (typeof document !== 'undefined') {
  // A hidden page is an app gone to the background: the game saves, the data folder is handed to
  // IndexedDB, and the frames stop. Both events can come for one departure; the game counts it once.
  let hidden = false;
  function hide() {
    if (hidden) return;
    hidden = true;
    if (Module._cornerline_page_hidden) Module._cornerline_page_hidden();
    savedFolder.handOver();
  }
  function show() {
    if (!hidden) return;
    hidden = false;
    if (Module._cornerline_page_shown) Module._cornerline_page_shown();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') hide();
    else show();
  });
  window.addEventListener('pagehide', hide);
  window.addEventListener('pageshow', () => {
    if (document.visibilityState !== 'hidden') show();
  });

  // Browsers keep an audio context silent until the player touches the page. Every context the
  // page makes is remembered and resumed on the first touchend or click; one made later starts
  // resumed. The sound code reaches the page's own through Module.cornerlineAudioContext().
  const contexts = [];
  let unlocked = false;
  const NativeContext = window.AudioContext || window.webkitAudioContext;
  if (NativeContext) {
    const Remembered = function (...args) {
      const context = new NativeContext(...args);
      contexts.push(context);
      if (unlocked && context.state === 'suspended') context.resume();
      return context;
    };
    Remembered.prototype = NativeContext.prototype;
    window.AudioContext = Remembered;
    if (window.webkitAudioContext) window.webkitAudioContext = Remembered;
    let shared = null;
    Module.cornerlineAudioContext = () => (shared = shared || new Remembered());
  }
  function unlockSound() {
    unlocked = true;
    for (const context of contexts)
      if (context.state === 'suspended') context.resume();
    window.removeEventListener('touchend', unlockSound, true);
    window.removeEventListener('click', unlockSound, true);
  }
  // Heard as the events go down to the canvas, which consumes them (a consumed touch makes no
  // click; a consumed mouse press still does).
  window.addEventListener('touchend', unlockSound, true);
  window.addEventListener('click', unlockSound, true);
}
