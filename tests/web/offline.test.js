// Installed and offline: the manifest and its icons, a second visit with the server gone, and a
// rebuild replacing the cache.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { describe } = require('node:test');
const h = require('./harness.js');
const { findColour, widestBand } = require('./png.js');
const { env, ember, browserTest, openGame, pictureUntil, pressControl } = require('./suite.js');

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
    const copy = path.join(path.dirname(env.site.root), 'offline-site');
    fs.rmSync(copy, { recursive: true, force: true });
    fs.cpSync(env.site.root, copy, { recursive: true });
    let own = await h.serve(copy);
    const { page, context } = await h.phonePage(env.browser);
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
    // The run's scene, made offline: a new player's first run opens on the tutorial.
    if (!env.site.standIn) await pressControl(page, 'TutorialPopup/CloseButton');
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
