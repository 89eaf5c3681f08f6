// A stand-in for the game's compiled script, so the page and its browser tests can be checked
// without the WebAssembly build: it loads the way emscripten's output does (the page's
// instantiateWasm, then a main loop with the pre/post hooks), sizes the canvas as the game does,
// and draws flat versions of the start screen, a run and the post-game card in the palette's
// colours, PLAY inside the safe area. A tap on PLAY starts a run, each tap turns, three seconds
// without one is a fall.
'use strict';

(function () {
  const Module = window.Module;
  const sky = [0x8f, 0xc3, 0xd1];
  const ember = [0xfa, 0x73, 0x1f];
  const ivory = [0xf2, 0xeb, 0xdd];
  const indigo = [0x45, 0x47, 0x7f];
  const secondsToFall = 3;

  const state = (window.standIn = { screen: 'start', turns: 0, best: Number(localStorage.getItem('stand-in-best') || 0) });
  let gl = null;
  let lastTap = 0;
  let clock = 0;

  function ratio() {
    return Math.min(window.devicePixelRatio || 1, Module.maxPixelRatio || 1);
  }

  function resize() {
    const canvas = Module.canvas;
    canvas.width = Math.round(canvas.clientWidth * ratio());
    canvas.height = Math.round(canvas.clientHeight * ratio());
  }

  // Rectangles in fractions of the screen, from the top left.
  function fill(colour, x, y, w, h) {
    const c = Module.canvas;
    gl.scissor(Math.round(x * c.width), Math.round((1 - y - h) * c.height), Math.round(w * c.width), Math.round(h * c.height));
    gl.clearColor(colour[0] / 255, colour[1] / 255, colour[2] / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
  }

  // PLAY keeps its distance from the bottom of the safe area, as the game's screens lay it out.
  function playButton() {
    const bottom = Module.safeAreaInsets.bottom / Module.canvas.clientHeight;
    return { x: 0.25, y: 1 - bottom - 0.3, w: 0.5, h: 0.08 };
  }

  function draw() {
    gl.viewport(0, 0, Module.canvas.width, Module.canvas.height);
    gl.disable(gl.SCISSOR_TEST);
    gl.clearColor(sky[0] / 255, sky[1] / 255, sky[2] / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.enable(gl.SCISSOR_TEST);
    if (state.screen !== 'run') {
      const b = playButton();
      fill(ember, b.x, b.y, b.w, b.h);
    }
    if (state.screen === 'run') {
      const x = state.turns % 2 === 0 ? 0.3 : 0.5;
      fill(indigo, x - 0.02, 0, 0.24, 1);
      fill(ivory, x, 0, 0.2, 1);
    } else if (state.screen === 'post') {
      fill(ivory, 0.1, 0.22, 0.8, 0.4);
    }
  }

  function tap(clientX, clientY) {
    const x = clientX / Module.canvas.clientWidth;
    const y = clientY / Module.canvas.clientHeight;
    if (state.screen !== 'run') {
      const b = playButton();
      if (x >= b.x && x <= b.x + b.w && y >= b.y && y <= b.y + b.h) {
        state.screen = 'run';
        state.turns = 0;
        lastTap = clock;
      }
    } else if (state.screen === 'run') {
      state.turns += 1;
      lastTap = clock;
    }
  }

  function frame(now) {
    clock = now / 1000;
    if (Module.preMainLoop) Module.preMainLoop();
    if (state.screen === 'run' && clock - lastTap > secondsToFall) {
      state.screen = 'post';
      state.best = Math.max(state.best, state.turns);
      localStorage.setItem('stand-in-best', String(state.best));
    }
    draw();
    if (Module.postMainLoop) Module.postMainLoop();
    requestAnimationFrame(frame);
  }

  function main() {
    resize();
    window.addEventListener('resize', resize);
    gl = Module.canvas.getContext('webgl', { alpha: false, antialias: false });
    if (!gl) {
      Module.onGameError('WebGL context could not be created');
      return;
    }
    Module.canvas.addEventListener('touchstart', (event) => {
      event.preventDefault();
      for (const touch of event.changedTouches) tap(touch.clientX, touch.clientY);
    });
    Module.canvas.addEventListener('mousedown', (event) => tap(event.clientX, event.clientY));
    Module.print('stand-in started with ' + JSON.stringify(Module.arguments));
    requestAnimationFrame(frame);
  }

  const imports = {};
  const received = Module.instantiateWasm(imports, () => main());
  if (!received) throw new Error('the page gave no instantiateWasm');
})();
