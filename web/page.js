// The page around the game: it fetches the WebAssembly with a progress bar, hands the game its
// canvas, options and safe area (Module.safeAreaInsets, CSS pixels), keeps touches from scrolling or
// zooming the page, says clearly when the browser cannot run the game, and measures the frames
// the game draws.
'use strict';

(function () {
  // A 3x phone would otherwise render nine times the pixels of a 1x screen for no visible gain.
  const maxPixelRatio = 2;
  // Written in by the site's assembly step, so the bar can move even when the downloads are
  // gzipped and the browser only knows the compressed lengths. A site without the designer data's
  // package (the tests' stand-in game) has 0 for it, and the page fetches none.
  const expectedWasmBytes = /*@wasm-bytes*/0;
  const expectedDataBytes = /*@data-bytes*/0;
  // Enough frames for a median over several seconds without growing for ever.
  const keptFrameTimes = 1200;
  // As long as the game reads a replay code (ReplayCode::MaxLength).
  const maxReplayCodeLength = 32768;

  const canvas = document.getElementById('canvas');
  const loadingView = document.getElementById('loading');
  const loadingFill = document.getElementById('loading-fill');
  const loadingNote = document.getElementById('loading-note');
  const messageView = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const safeAreaProbe = document.getElementById('safe-area-probe');
  const noticeView = document.getElementById('notice');
  const noticeDetail = document.getElementById('notice-detail');
  // As long as the game's own note of a link it cannot play stays up.
  const noticeMs = 5000;

  // What tests and benchmarks read: times are milliseconds since navigation started.
  const page = (window.cornerlinePage = {
    firstFrameMs: null,
    frames: 0,
    frameWorkMs: [],
    printed: [],
    error: null,
    serviceWorker: 'none',
    replayLink: 'none',
  });

  function showMessage(text) {
    if (page.error !== null) return;
    page.error = text;
    messageText.textContent = text;
    loadingView.hidden = true;
    messageView.hidden = false;
  }

  function showProgress(fraction, note) {
    loadingFill.style.width = Math.round(Math.min(Math.max(fraction, 0), 1) * 100) + '%';
    loadingNote.textContent = note;
  }

  // `?bot=0.25&seed=1` becomes `--bot 0.25 --seed 1`; a bare `?headless`-style key is a flag.
  function argumentsFromQuery(search) {
    const args = [];
    for (const [key, value] of new URLSearchParams(search)) {
      if (!/^[a-z][a-z0-9-]*$/.test(key)) continue;
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  // A shared run's link, `#replay=<code>`, becomes `--replay-code <code>`: the game plays the run,
  // then shows its start screen. Only a code's own characters, no more of them than a code has,
  // reach the game's command line; the game itself says what is wrong with a code it cannot play,
  // and the page what is wrong with one it does not pass on, once the game's first frame is up.
  let refusedLink = null;
  function argumentsFromFragment(hash) {
    const link = /^#replay=(.*)$/.exec(hash);
    if (!link) return [];
    const code = link[1];
    if (code.length > 0 && code.length <= maxReplayCodeLength && /^[A-Za-z0-9_-]+$/.test(code)) {
      page.replayLink = 'passed';
      return ['--replay-code', code];
    }
    page.replayLink = 'refused';
    refusedLink =
      code.length === 0 ? 'The link holds no code' : code.length > maxReplayCodeLength ? 'Its code is too long' : 'It has characters no code has';
    console.warn('Cornerline: the replay link is not played: ' + refusedLink.toLowerCase());
    return [];
  }

  function tellRefusedLink() {
    if (refusedLink === null) return;
    noticeDetail.textContent = refusedLink;
    noticeView.hidden = false;
    setTimeout(() => (noticeView.hidden = true), noticeMs);
  }

  // Each side is read when the game asks, so it sees the insets of the moment: a rotation, or a
  // browser bar sliding away, changes them without always raising a resize first. Fields of an
  // object of its own, since emscripten copies Module's own fields back onto it as plain values.
  function liveSafeArea() {
    const inset = (side) => parseFloat(getComputedStyle(safeAreaProbe)[side]) || 0;
    return {
      get top() {
        return inset('paddingTop');
      },
      get right() {
        return inset('paddingRight');
      },
      get bottom() {
        return inset('paddingBottom');
      },
      get left() {
        return inset('paddingLeft');
      },
    };
  }

  // Asked of the game's own canvas, with the attributes the game asks for (web_gl_window.cpp;
  // the rest are WebGL's defaults, as there): a canvas keeps the first context made on it, so the
  // game's request later gets this one back, and the check costs no context of its own to make
  // and throw away, which on a slow phone held the first picture back by tens of milliseconds.
  function webglAvailable() {
    const attributes = { alpha: false, depth: true, antialias: false };
    // Sized first as the game sizes it, so the context's first drawing buffer is the one it keeps
    // instead of one the game throws away for its own at the start.
    const ratio = Math.min(Math.max(window.devicePixelRatio || 1, 1), maxPixelRatio);
    const box = canvas.getBoundingClientRect();
    canvas.width = Math.max(1, Math.round(box.width * ratio));
    canvas.height = Math.max(1, Math.round(box.height * ratio));
    try {
      return !!(canvas.getContext('webgl', attributes) || canvas.getContext('experimental-webgl', attributes));
    } catch (e) {
      return false;
    }
  }

  // What has arrived of each download the bar counts, by its file, and what each will be.
  const expectedBytes = {};
  const receivedBytes = {};
  function showDownloads() {
    let expected = 0;
    let received = 0;
    for (const url in expectedBytes) {
      expected += expectedBytes[url];
      received += receivedBytes[url];
    }
    if (expected) showProgress(0.9 * (received / expected), 'Loading ' + Math.min(99, Math.round((100 * received) / expected)) + '%');
  }

  // Reads a download as it arrives, for the bar, while the browser (for the WebAssembly) compiles
  // it on the way. A size known beforehand counts from the start, so the bar never steps back as
  // the other download's answer arrives.
  async function fetchCounted(url, expected, type) {
    receivedBytes[url] = 0;
    if (expected > 0) expectedBytes[url] = expected;
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(url + ': ' + response.status + ' ' + response.statusText);
    const encoded = response.headers.get('Content-Encoding');
    const length = Number(response.headers.get('Content-Length'));
    const total = expected > 0 ? expected : encoded ? 0 : length;
    if (!response.body || !total) return response;
    expectedBytes[url] = total;
    const reader = response.body.getReader();
    const counted = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        receivedBytes[url] += value.byteLength;
        showDownloads();
        controller.enqueue(value);
      },
    });
    return new Response(counted, { headers: { 'Content-Type': type } });
  }

  async function instantiate(response, imports) {
    if (WebAssembly.instantiateStreaming) {
      try {
        return await WebAssembly.instantiateStreaming(response.clone(), imports);
      } catch (e) {
        // A server without the wasm MIME type: compile from the bytes instead.
        if (!(e instanceof TypeError)) throw e;
      }
    }
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  }

  function registerServiceWorker() {
    // Only a secure origin (https or this machine) may install one; a phone reaching a
    // development server over the network plays, but not offline.
    if (!('serviceWorker' in navigator) || !window.isSecureContext) {
      page.serviceWorker = 'unavailable';
      return;
    }
    navigator.serviceWorker.register('sw.js').then(
      (registration) => {
        page.serviceWorker = 'registered';
        const worker = registration.installing || registration.waiting || registration.active;
        const note = () => {
          if (worker.state === 'activated') page.serviceWorker = 'active';
        };
        note();
        worker.addEventListener('statechange', note);
      },
      (error) => {
        page.serviceWorker = 'failed';
        console.warn('Cornerline: offline play is not available: ' + error);
      }
    );
  }

  // Nothing the page offers by default (scroll, zoom, text selection, the long-press menu) belongs
  // in a game played with one thumb.
  const stop = (event) => event.preventDefault();
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);
  document.addEventListener('dragstart', stop);
  document.addEventListener('gesturestart', stop);
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('dblclick', stop);

  if (!webglAvailable()) {
    showMessage(
      'This browser cannot draw the game: WebGL is switched off or not supported. ' +
        'Try another browser, or turn on hardware acceleration in its settings.'
    );
    return;
  }
  if (typeof WebAssembly !== 'object') {
    showMessage('This browser cannot run the game: it has no WebAssembly. Try a newer browser.');
    return;
  }

  // Started before the game's script so the downloads overlap.
  const cannotLoad = (error) => showMessage('The game could not be loaded (' + error.message + '). Check the connection and reload.');
  const wasmResponse = fetchCounted('cornerline.wasm', expectedWasmBytes, 'application/wasm');
  wasmResponse.catch(() => {});
  // The game unpacks it before it starts (page_files.js).
  const dataPackage =
    expectedDataBytes > 0 ? fetchCounted('cornerline.data', expectedDataBytes, 'application/octet-stream').then((response) => response.arrayBuffer()) : undefined;
  if (dataPackage) dataPackage.catch(cannotLoad);

  let frameStart = 0;
  const Module = (window.Module = {
    canvas: canvas,
    arguments: argumentsFromQuery(location.search).concat(argumentsFromFragment(location.hash)),
    maxPixelRatio: maxPixelRatio,
    safeAreaInsets: liveSafeArea(),
    print(text) {
      page.printed.push(text);
      console.log(text);
    },
    printErr(text) {
      console.warn(text);
    },
    dataPackage: dataPackage,
    instantiateWasm(imports, receiveInstance) {
      wasmResponse
        .then((response) => instantiate(response, imports))
        .then((result) => {
          showProgress(1, 'Starting');
          receiveInstance(result.instance, result.module);
        })
        .catch(cannotLoad);
      return {};
    },
    preMainLoop() {
      frameStart = performance.now();
    },
    postMainLoop() {
      const now = performance.now();
      page.frames += 1;
      page.frameWorkMs.push(now - frameStart);
      if (page.frameWorkMs.length > keptFrameTimes) page.frameWorkMs.shift();
      if (page.firstFrameMs === null) {
        page.firstFrameMs = now;
        loadingView.hidden = true;
        registerServiceWorker();
        tellRefusedLink();
      }
    },
    onGameError(text) {
      showMessage(text);
    },
    onAbort(what) {
      showMessage('The game stopped with an error (' + what + '). Reload the page to play again.');
    },
  });

  // Installed to the home screen, the game keeps upright; in a browser tab the call is refused.
  if (screen.orientation && screen.orientation.lock) screen.orientation.lock('portrait').catch(() => {});

  const script = document.createElement('script');
  script.src = 'cornerline.js';
  script.async = true;
  script.onerror = () => showMessage('The game could not be loaded. Check the connection and reload.');
  document.body.appendChild(script);
})();
