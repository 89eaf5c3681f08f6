// The game's side of the page, run before main(): where the designer data is, the data folder on
// IndexedDB (loaded while the game downloads, handed back after every change), the page's
// visibility as the app's focus, and the sound unlock. Under node (the bot, the tests) only the
// first applies, and the data folder the command line names is the real folder on the disk, so
// the saves of the two builds can be compared; so is the folder of a replay it plays.

Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  ENV.CORNERLINE_DATA_DIR = '/data';
});

if (typeof process === 'object' && process.versions && process.versions.node) {
  Module.preRun.push(function () {
    const args = process.argv.slice(2);
    const flagValue = (flag) => {
      const at = args.indexOf(flag);
      return at >= 0 ? args[at + 1] : undefined;
    };
    const dataDir = flagValue('--data-dir');
    const replay = flagValue('--replay');
    if (!dataDir && !replay) return;
    // A relative folder names the same place in both file systems.
    FS.mkdirTree(process.cwd());
    FS.chdir(process.cwd());
    const path = require('path');
    const mount = (folder, make) => {
      try {
        if (make) require('fs').mkdirSync(folder, { recursive: true });
        FS.mkdirTree(folder);
        FS.mount(NODEFS, { root: folder }, folder);
      } catch (error) {
        // Left to the game, which says what is wrong with the folder or file as on the desktop.
      }
    };
    // A replay the command line plays is read where it lies, in a folder only looked into.
    if (replay) mount(path.dirname(path.resolve(replay)), false);
    if (dataDir) mount(path.resolve(dataDir), true);
  });
}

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
    return readJson(Module._cornerline_positions_json && ccall('cornerline_positions_json', 'number', ['string'], [name]));
  },
};
function readJson(pointer) {
  return pointer ? JSON.parse(UTF8ToString(pointer)) : null;
}

// Emscripten's own environment flags are not set yet this early.
if (typeof document !== 'undefined') {
  // The per-user data folder the game picks from HOME: IndexedDB keeps it between visits.
  const folder = '/home/web_user/.local/share/cornerline';

  // One handover at a time: changes made during one are handed over by the next, which starts as
  // the first ends.
  const storage = {
    unavailable: '',
    syncing: false,
    pending: false,
    warned: false,
    load() {
      try {
        FS.mkdirTree(folder);
        FS.mount(IDBFS, {}, folder);
      } catch (error) {
        this.unavailable = 'cannot mount IndexedDB (' + describe(error) + ')';
        return;
      }
      addRunDependency('cornerline-storage');
      FS.syncfs(true, (error) => {
        // Nothing loaded means nothing may be written back either, or an empty folder would
        // replace the player's progress: the game plays on with its values in memory.
        if (error) this.unavailable = 'cannot read IndexedDB (' + describe(error) + ')';
        removeRunDependency('cornerline-storage');
      });
    },
    sync() {
      if (this.unavailable) return;
      if (this.syncing) {
        this.pending = true;
        return;
      }
      this.syncing = true;
      this.pending = false;
      FS.syncfs(false, (error) => {
        this.syncing = false;
        if (error && !this.warned) {
          this.warned = true;
          err('[warning] The browser does not keep this page\'s data (' + describe(error) +
              '): progress will not be kept');
        }
        if (this.pending) this.sync();
      });
    },
  };

  function describe(error) {
    if (!error) return 'unknown error';
    if (error.message) return error.message;
    if (error.errno !== undefined) return 'errno ' + error.errno;
    return String(error);
  }

  Module.cornerlineStorage = storage;
  // As this script ends (preInit) rather than once the game's code has arrived (preRun): the
  // browser opens the database, and at a first visit makes it, while the download goes on,
  // instead of keeping main() waiting for that afterwards.
  Module.preInit = [].concat(Module.preInit || []);
  Module.preInit.push(function () {
    if (typeof indexedDB === 'undefined') {
      storage.unavailable = 'this browser has no IndexedDB';
      return;
    }
    storage.load();
  });

  // A hidden page is an app gone to the background: the game saves and its frames stop. Both
  // events can come for one departure; the game counts it once.
  let hidden = false;
  function hide() {
    if (hidden) return;
    hidden = true;
    if (Module._cornerline_page_hidden) Module._cornerline_page_hidden();
    storage.sync();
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
