// What the browser tests and the web figures share: the site to test (the real build, or the
// stand-in when the WebAssembly build has not been made), a local server for it, Debian's
// Chromium at a phone's viewport, and pictures kept in the build folder.
'use strict';

const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { startServer } = require('../../tools/serve-web.js');
const { decodePng } = require('./png.js');

const repository = path.join(__dirname, '..', '..');
const webBuild = path.join(repository, 'build', 'web');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// The phone every test plays on: a 390x844 point screen at three pixels per point.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function isSite(folder) {
  return ['index.html', 'cornerline.js', 'cornerline.wasm'].every((name) => fs.existsSync(path.join(folder, name)));
}

// A valid module padded with a custom section of noise, so its download takes long enough on a
// throttled line for the progress bar to move.
function standInWasm(bytes) {
  const name = Buffer.from('padding');
  const chunks = [];
  let seed = Buffer.from('cornerline');
  for (let total = 0; total < bytes; total += 32) {
    seed = crypto.createHash('sha256').update(seed).digest();
    chunks.push(seed);
  }
  const payload = Buffer.concat([Buffer.from([name.length]), name, Buffer.concat(chunks).subarray(0, bytes)]);
  const leb = [];
  let size = payload.length;
  do {
    let byte = size & 0x7f;
    size >>>= 7;
    if (size) byte |= 0x80;
    leb.push(byte);
  } while (size);
  return Buffer.concat([Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 0]), Buffer.from(leb), payload]);
}

// The real site when tools/build-web.sh has made it (or CORNERLINE_WEB_SITE names one),
// otherwise the stand-in assembled with the real page.
function prepareSite() {
  const chosen = process.env.CORNERLINE_WEB_SITE || path.join(webBuild, 'site');
  if (isSite(chosen)) return { root: chosen, standIn: false };
  const root = path.join(webBuild, 'stand-in-site');
  fs.rmSync(root, { recursive: true, force: true });
  fs.mkdirSync(root, { recursive: true });
  fs.copyFileSync(path.join(__dirname, 'stand_in', 'cornerline.js'), path.join(root, 'cornerline.js'));
  fs.writeFileSync(path.join(root, 'cornerline.wasm'), standInWasm(400 * 1024));
  execFileSync('python3', [path.join(repository, 'web', 'assemble_site.py'), root], { stdio: 'pipe' });
  return { root, standIn: true };
}

// Port 0 picks a free one; a test that restarts its server passes the port back to keep its origin.
async function serve(root, port = 0) {
  return startServer({ root, host: '127.0.0.1', port });
}

// Resolves with the browser, or with the reason it could not start.
async function launchChromium() {
  if (!fs.existsSync(chromiumPath)) return { reason: chromiumPath + ' is not installed (Debian package chromium)' };
  try {
    const browser = await chromium.launch({
      executablePath: chromiumPath,
      // Headless Chromium has no GPU here: WebGL comes from its software renderer.
      args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
    });
    return { browser };
  } catch (error) {
    return { reason: 'Chromium at ' + chromiumPath + ' did not start: ' + error.message.split('\n')[0] };
  }
}

async function phonePage(browser) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const consoleLines = [];
  page.on('console', (message) => consoleLines.push(message.text()));
  page.on('pageerror', (error) => consoleLines.push('page error: ' + error.message));
  return { context, page, consoleLines };
}

async function waitForFirstFrame(page, timeout = 20000) {
  await page.waitForFunction(() => window.cornerlinePage && (window.cornerlinePage.firstFrameMs !== null || window.cornerlinePage.error !== null), null, { timeout });
  const state = await page.evaluate(() => ({ error: window.cornerlinePage.error, firstFrameMs: window.cornerlinePage.firstFrameMs }));
  if (state.error !== null) throw new Error('the page showed an error: ' + state.error);
  return state.firstFrameMs;
}

function artefactFolder(name) {
  const folder = path.join(webBuild, name);
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}

// Takes a picture, keeps it under `name`, and returns it decoded with its scale to CSS pixels.
async function picture(page, folder, name) {
  const png = await page.screenshot();
  fs.writeFileSync(path.join(folder, name + '.png'), png);
  const image = decodePng(png);
  image.scale = image.width / phone.viewport.width;
  return image;
}

module.exports = { phone, prepareSite, serve, launchChromium, phonePage, waitForFirstFrame, artefactFolder, picture };
