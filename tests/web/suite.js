// What every browser test file shares: one server on 127.0.0.1 for the site under test, one
// Chromium, phone pages opened on it, and pictures awaited and kept in build/web/browser-tests/.
// Requiring it registers the file's before and after steps.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const h = require('./harness.js');
const { findColour, widestBand } = require('./png.js');

const ember = '#FA731F';
const ivory = '#F2EBDD';
// Where the post-game card sits on a portrait screen; a run's road never fills it.
const cardRegion = { left: 0.15, top: 0.26, right: 0.85, bottom: 0.46 };
const showsCard = (image) => findColour(image, ivory, { region: cardRegion }).share > 0.6;

// Filled in before the first test: the site, its server and the browser.
const env = { site: null, server: null, browser: null };
let skipReason = null;
const pictures = h.artefactFolder('browser-tests');

before(async () => {
  env.site = h.prepareSite();
  env.server = await h.serve(env.site.root);
  const launched = await h.launchChromium();
  env.browser = launched.browser;
  if (!env.browser) {
    // On CI a missing browser is a failure, never a quiet pass.
    if (process.env.CI) throw new Error(launched.reason);
    skipReason = 'browser tests skipped: ' + launched.reason;
    console.log(skipReason);
  }
  console.log('browser tests on ' + (env.site.standIn ? 'the stand-in game (no WebAssembly build in build/web/site)' : env.site.root));
});

after(async () => {
  if (env.browser) await env.browser.close();
  if (env.server) env.server.server.close();
});

// A test that plays whole sessions on several visits may ask for longer than the usual limit: a
// loaded machine renders the phone's pixels slowly.
function browserTest(name, body, { timeout = 90000 } = {}) {
  test(name, { timeout }, async (t) => {
    if (skipReason) return t.skip(skipReason);
    await body(t);
  });
}

async function openGame(query = '') {
  const opened = await h.phonePage(env.browser);
  await opened.page.goto(env.server.url + query);
  opened.firstFrameMs = await h.waitForFirstFrame(opened.page);
  return opened;
}

// The page as a browser without WebGL shows it: the message alone, no game to take the touches.
async function openWithoutWebgl() {
  const opened = await h.phonePage(env.browser);
  await opened.page.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
    };
  });
  await opened.page.goto(env.server.url);
  return opened;
}

// Pictures until one shows what `shows` looks for, on the browser's own clock.
async function pictureUntil(page, name, shows, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const image = await h.picture(page, pictures, name);
    if (shows(image)) return image;
    if (Date.now() > deadline) assert.fail(name + ': the screen never showed what was awaited');
    await page.waitForTimeout(200);
  }
}

// Waits for a control of the game's interface (its dump path ending in pathEnd) to take taps, and
// touches its middle as a finger would. The dump is in the canvas's buffer pixels; the finger
// touches CSS pixels.
async function pressControl(page, pathEnd, timeoutMs = 10000) {
  const handle = await page.waitForFunction(
    (end) => {
      const status = Module.cornerlineStatus;
      const control = status && (status.interface() || []).find((e) => e.path.endsWith(end) && e.taps);
      if (!control) return null;
      const canvas = document.getElementById('canvas');
      const scale = canvas.width / canvas.clientWidth;
      const [x, y, w, h] = control.rect;
      return { x: (x + w / 2) / scale, y: (y + h / 2) / scale };
    },
    pathEnd,
    { timeout: timeoutMs }
  );
  const at = await handle.jsonValue();
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

// Whether the game's interface shows an element whose path matches.
async function shows(page, pattern) {
  return page.evaluate((source) => (Module.cornerlineStatus.interface() || []).some((e) => new RegExp(source).test(e.path)), pattern.source);
}

module.exports = { env, pictures, ember, ivory, showsCard, browserTest, openGame, openWithoutWebgl, pictureUntil, pressControl, shows };
