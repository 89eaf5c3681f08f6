// The web page in Debian's Chromium at a phone's viewport, against the local server: it loads and
// draws, a touch on PLAY starts a run, taps keep it going, a fall brings the post-game card;
// progress survives a reload and a closed tab; it never scrolls or zooms, says so when WebGL is
// missing, shows its download's progress, installs, and plays a second time with the network gone. Every step's picture is kept in
// build/web/browser-tests/.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { after, before, describe, test } = require('node:test');
const h = require('./harness.js');
const { findColour, widestBand } = require('./png.js');

const ember = '#FA731F';
const ivory = '#F2EBDD';
// Where the post-game card sits on a portrait screen; a run's road never fills it.
const cardRegion = { left: 0.15, top: 0.26, right: 0.85, bottom: 0.46 };
const showsCard = (image) => findColour(image, ivory, { region: cardRegion }).share > 0.6;

let site;
let server;
let browser;
let skipReason = null;
const pictures = h.artefactFolder('browser-tests');

before(async () => {
  site = h.prepareSite();
  server = await h.serve(site.root);
  const launched = await h.launchChromium();
  browser = launched.browser;
  if (!browser) {
    // On CI a missing browser is a failure, never a quiet pass.
    if (process.env.CI) throw new Error(launched.reason);
    skipReason = 'browser tests skipped: ' + launched.reason;
    console.log(skipReason);
  }
  console.log('browser tests on ' + (site.standIn ? 'the stand-in game (no WebAssembly build in build/web/site)' : site.root));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.server.close();
});

function browserTest(name, body) {
  test(name, { timeout: 90000 }, async (t) => {
    if (skipReason) return t.skip(skipReason);
    await body(t);
  });
}

async function openGame(query = '') {
  const opened = await h.phonePage(browser);
  await opened.page.goto(server.url + query);
  opened.firstFrameMs = await h.waitForFirstFrame(opened.page);
  return opened;
}

// The page as a browser without WebGL shows it: the message alone, no game to take the touches.
async function openWithoutWebgl() {
  const opened = await h.phonePage(browser);
  await opened.page.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
    };
  });
  await opened.page.goto(server.url);
  return opened;
}

// Pictures until one shows what `shows` looks for, on the browser's own clock.
async function pictureUntil(page, name, shows, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (let attempt = 0; ; attempt += 1) {
    const image = await h.picture(page, pictures, name);
    if (shows(image)) return image;
    if (Date.now() > deadline) assert.fail(name + ': the screen never showed what was awaited');
    await page.waitForTimeout(200);
  }
}

describe('a phone plays the page', () => {
  browserTest('it loads, draws the start screen, and a touch on PLAY starts a run that ends on the post-game card', async () => {
    const { page, context, consoleLines } = await openGame();

    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight, loadingHidden: document.getElementById('loading').hidden };
    });
    // A 3x phone renders at twice its CSS pixels, not three times.
    assert.deepEqual(canvas, { width: 780, height: 1688, cssWidth: 390, cssHeight: 844, loadingHidden: true });

    const start = await pictureUntil(page, '1-start', (image) => findColour(image, ember).share > 0.005, 10000);
    const play = widestBand(start, ember);
    await page.touchscreen.tap(play.x / start.scale, play.y / start.scale);

    const run = await pictureUntil(page, '2-run', (image) => findColour(image, ember).share < findColour(start, ember).share / 2, 5000);
    assert.ok(!showsCard(run), 'the run shows no post-game card yet');

    for (const turn of [1, 2, 3]) {
      await page.touchscreen.tap(195, 600);
      const image = await h.picture(page, pictures, '3-turn-' + turn);
      assert.ok(findColour(image, ember).share < findColour(start, ember).share / 2, 'turn ' + turn + ' went back to the start screen');
    }

    // No more taps: the runner falls and the post-game card comes up, with PLAY to go again.
    const postGame = await pictureUntil(page, '4-post-game', showsCard, 20000);
    assert.ok(findColour(postGame, ember).share > findColour(start, ember).share / 2, 'PLAY is offered again');
    assert.deepEqual(consoleLines.filter((line) => line.startsWith('page error')), []);
    await context.close();
  });

  // On the message view no game handler takes the touches, so the page's own guards are tested.
  for (const [where, open] of [['while the game runs', () => openGame()], ['on the message view', () => openWithoutWebgl()]]) {
    browserTest('touches never scroll, zoom or open the long-press menu ' + where, async () => {
      const { page, context } = await open();
      const cdp = await context.newCDPSession(page);
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
      // Fingers moved in steps, as a compositor sees them: its scroll and zoom act on these.
      const gesture = async (from, to) => {
        await touch('touchStart', from);
        for (let step = 1; step <= 10; step += 1) {
          await touch('touchMove', from.map(([x, y], i) => [x + ((to[i][0] - x) * step) / 10, y + ((to[i][1] - y) * step) / 10]));
        }
        await touch('touchEnd', []);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      };
      const gestures = [
        ['a swipe up', [[195, 700]], [[195, 200]]],
        ['a swipe down', [[195, 200]], [[195, 700]]],
        ['a pinch open', [[180, 420], [210, 420]], [[80, 420], [310, 420]]],
      ];
      for (const [name, from, to] of gestures) {
        await gesture(from, to);
        const view = await page.evaluate(() => ({ scrollX: window.scrollX, scrollY: window.scrollY, scale: window.visualViewport.scale }));
        assert.deepEqual(view, { scrollX: 0, scrollY: 0, scale: 1 }, name);
      }
      const menuAllowed = await page.evaluate(() => document.getElementById('canvas').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })));
      assert.equal(menuAllowed, false, 'the long-press menu is held back');
      await context.close();
    });
  }
  browserTest('the safe-area insets of the moment reach the game, which lays its screen out inside them', async () => {
    const { page, context } = await h.phonePage(browser);
    const cdp = await context.newCDPSession(page);
    const setInsets = (insets) => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    const notched = { top: 47, right: 0, bottom: 34, left: 0 };
    const none = { top: 0, right: 0, bottom: 0, left: 0 };
    await setInsets(notched);
    await page.goto(server.url);
    await h.waitForFirstFrame(page);
    assert.deepEqual(await page.evaluate(() => ({ ...Module.safeAreaInsets })), notched);
    const inside = await pictureUntil(page, 'safe-area-notched', (image) => findColour(image, ember).share > 0.005, 10000);

    await setInsets(none);
    assert.deepEqual(await page.evaluate(() => ({ ...Module.safeAreaInsets })), none);
    const playInside = widestBand(inside, ember);
    const whole = await pictureUntil(page, 'safe-area-none', (image) => Math.abs(widestBand(image, ember).y - playInside.y) > 5 * image.scale, 5000);
    assert.ok(findColour(whole, ember).share > 0.005, 'PLAY is still there');
    await context.close();
  });
});

describe('progress in the browser', () => {
  const dataFolder = '/home/web_user/.local/share/cornerline';

  // The data folder as the game keeps it in IndexedDB: every file's text by its name.
  const readSavedFiles = (page) =>
    page.evaluate(
      (folder) =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open(folder);
          open.onerror = () => reject(new Error('cannot open ' + folder));
          open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) return resolve({});
            const files = {};
            const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
            cursor.onsuccess = () => {
              const entry = cursor.result;
              if (!entry) return resolve(files);
              if (entry.value.contents) files[entry.key.slice(folder.length + 1)] = new TextDecoder().decode(entry.value.contents);
              entry.continue();
            };
            cursor.onerror = () => reject(new Error('cannot read ' + folder));
          };
        }),
      dataFolder
    );

  const readSettings = async (page) => {
    const files = await readSavedFiles(page);
    return files['settings.json'] ? JSON.parse(files['settings.json']) : {};
  };

  async function settingsWhen(page, isReady, what) {
    const deadline = Date.now() + 90000;
    for (;;) {
      const settings = await readSettings(page);
      if (isReady(settings)) return settings;
      if (Date.now() > deadline) assert.fail('the saved settings never showed ' + what + ': ' + JSON.stringify(settings));
      await page.waitForTimeout(250);
    }
  }

  browserTest('best score and coins survive a reload and a closed tab', async (t) => {
    if (site.standIn) return t.skip('needs the WebAssembly build: the stand-in keeps no progress');
    // A careless bot falls soon: three tutorial runs, then a fourth that pays out.
    const { page, context } = await openGame('?bot=2&seed=8&runs=4');
    const earned = await settingsWhen(page, (s) => s.totalCoins > 0 && s.bestScore > 0, 'coins paid out');
    await h.picture(page, pictures, 'progress-earned');

    // Each later visit plays one run: its try number shows the saved progress was read, not
    // started over.
    await page.goto(server.url + '?bot=2&seed=8&runs=1');
    await h.waitForFirstFrame(page);
    const reloaded = await settingsWhen(page, (s) => s.lastStartedTryNumber === earned.lastStartedTryNumber + 1, 'the next try after a reload');
    await page.close();

    const tab = await context.newPage();
    await tab.goto(server.url + '?bot=2&seed=8&runs=1');
    await h.waitForFirstFrame(tab);
    const reopened = await settingsWhen(tab, (s) => s.lastStartedTryNumber === earned.lastStartedTryNumber + 2, 'the next try in a new tab');
    await h.picture(tab, pictures, 'progress-new-tab');
    for (const later of [reloaded, reopened]) {
      assert.ok(later.bestScore >= earned.bestScore, 'best score kept: ' + JSON.stringify(later));
      assert.ok(later.totalCoins >= earned.totalCoins, 'coins kept: ' + JSON.stringify(later));
    }
    await context.close();
  });

  browserTest('a damaged save in IndexedDB is kept aside and the game starts fresh', async (t) => {
    if (site.standIn) return t.skip('needs the WebAssembly build: the stand-in keeps no progress');
    const { page, context, consoleLines } = await openGame('?bot=2&seed=8&runs=1');
    await settingsWhen(page, (s) => s.lastStartedTryNumber === 1, 'the first try');

    // Damaged while no game runs, so no save of the game's writes over it first.
    await page.goto(server.url + 'manifest.webmanifest');
    const damaged = '{ "bestScore": 12, "totalCoins": ';
    await page.evaluate(
      ({ folder, text }) =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open(folder);
          open.onsuccess = () => {
            const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
            const key = folder + '/settings.json';
            const read = store.get(key);
            read.onsuccess = () => {
              const write = store.put({ ...read.result, timestamp: new Date(), contents: new TextEncoder().encode(text) }, key);
              write.onsuccess = resolve;
              write.onerror = () => reject(new Error('cannot damage the save'));
            };
          };
          open.onerror = () => reject(new Error('cannot open ' + folder));
        }),
      { folder: dataFolder, text: damaged }
    );

    await page.goto(server.url + '?bot=2&seed=8&runs=1');
    await h.waitForFirstFrame(page);
    const fresh = await settingsWhen(page, (s) => s.lastStartedTryNumber === 1, 'a fresh start');
    assert.equal(fresh.bestScore || 0, 0);
    const said = consoleLines.filter((line) => line.includes('is corrupt'));
    assert.equal(said.length, 1, consoleLines.join('\n'));
    assert.match(said[0], /^\[error\] Settings file ".*\/settings\.json" is corrupt \(.*\); kept it as ".*\/settings\.json\.corrupt-[0-9-]+" and started from defaults$/);
    const keptName = /kept it as ".*\/(settings\.json\.corrupt-[0-9-]+)"/.exec(said[0])[1];
    const files = await readSavedFiles(page);
    assert.equal(files[keptName], damaged, 'the damaged save is kept, byte for byte');
    await context.close();
  });
});

describe('the page before the game runs', () => {
  browserTest('without WebGL it says so instead of loading the game', async () => {
    const { page, context } = await openWithoutWebgl();
    const shown = await page.evaluate(() => ({
      message: document.getElementById('message').hidden ? null : document.getElementById('message-text').textContent,
      gameLoaded: [...document.scripts].some((s) => /cornerline\.js/.test(s.src)),
    }));
    assert.match(shown.message || '', /WebGL/);
    assert.equal(shown.gameLoaded, false);
    await h.picture(page, pictures, 'no-webgl');
    await context.close();
  });

  browserTest('on a slow line the loading view shows the download moving', async () => {
    const { page, context } = await h.phonePage(browser);
    await page.addInitScript(() => {
      window.seenProgress = [];
      new MutationObserver(() => {
        const fill = document.getElementById('loading-fill');
        if (fill) window.seenProgress.push(fill.style.width);
      }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
    });
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20, downloadThroughput: 250000, uploadThroughput: 250000 });
    await page.goto(server.url);
    await h.waitForFirstFrame(page, 60000);
    const seen = await page.evaluate(() => window.seenProgress.map((width) => parseFloat(width)));
    assert.ok(seen.some((percent) => percent > 0 && percent < 90), 'progress between start and end: ' + seen.join(' '));
    assert.equal(seen[seen.length - 1], 100);
    await context.close();
  });
});

describe('installed and offline', () => {
  browserTest('the manifest names the game, its portrait standalone display and its two icons', async () => {
    const { page, context } = await openGame();
    const manifest = await page.evaluate(async () => {
      const href = document.querySelector('link[rel=manifest]').href;
      const m = await (await fetch(href)).json();
      const icons = [];
      for (const icon of m.icons) {
        const image = new Image();
        image.src = new URL(icon.src, href).href;
        await image.decode();
        icons.push({ sizes: icon.sizes, actual: image.naturalWidth + 'x' + image.naturalHeight });
      }
      return { name: m.name, display: m.display, orientation: m.orientation, theme: /^#[0-9A-Fa-f]{6}$/.test(m.theme_color), icons };
    });
    assert.deepEqual(manifest, {
      name: 'Cornerline',
      display: 'standalone',
      orientation: 'portrait',
      theme: true,
      icons: [
        { sizes: '192x192', actual: '192x192' },
        { sizes: '512x512', actual: '512x512' },
      ],
    });
    await context.close();
  });

  browserTest('a second visit plays with the server gone, and a new build replaces the cache', async () => {
    // A server of its own, so stopping it leaves the other tests theirs.
    const copy = path.join(path.dirname(site.root), 'offline-site');
    fs.rmSync(copy, { recursive: true, force: true });
    fs.cpSync(site.root, copy, { recursive: true });
    let own = await h.serve(copy);
    const { page, context } = await h.phonePage(browser);
    await page.goto(own.url);
    await h.waitForFirstFrame(page);
    await page.waitForFunction(() => window.cornerlinePage.serviceWorker === 'active', null, { timeout: 20000 });
    const firstCache = await page.evaluate(() => caches.keys());
    assert.equal(firstCache.length, 1);

    own.server.close();
    await context.setOffline(true);
    await page.reload();
    await h.waitForFirstFrame(page);
    const offline = await pictureUntil(page, 'offline-start', (image) => findColour(image, ember).share > 0.005, 10000);
    const play = widestBand(offline, ember);
    await page.touchscreen.tap(play.x / offline.scale, play.y / offline.scale);
    await pictureUntil(page, 'offline-run', (image) => findColour(image, ember).share < findColour(offline, ember).share / 2, 5000);

    // A rebuild: one changed file gives the worker a new cache name.
    fs.appendFileSync(path.join(copy, 'cornerline.js'), '\n// rebuilt\n');
    execFileSync('python3', [path.join(__dirname, '..', '..', 'web', 'assemble_site.py'), copy], { stdio: 'pipe' });
    const port = new URL(own.url).port;
    await context.setOffline(false);
    own = await h.serve(copy, Number(port));
    await page.reload();
    await h.waitForFirstFrame(page);
    await page.waitForFunction((old) => caches.keys().then((names) => names.length === 1 && names[0] !== old), firstCache[0], { timeout: 20000, polling: 200 });
    own.server.close();
    await context.close();
  });
});
