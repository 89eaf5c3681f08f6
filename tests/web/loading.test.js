// The page before the game runs: a clear message without WebGL, and the download's progress on a
// slow line.
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');
const h = require('./harness.js');
const { env, pictures, browserTest, openWithoutWebgl } = require('./suite.js');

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
    const { page, context } = await h.phonePage(env.browser);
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
    await page.goto(env.server.url);
    await h.waitForFirstFrame(page, 60000);
    const seen = await page.evaluate(() => window.seenProgress.map((width) => parseFloat(width)));
    assert.ok(seen.some((percent) => percent > 0 && percent < 90), 'progress between start and end: ' + seen.join(' '));
    assert.equal(seen[seen.length - 1], 100);
    await context.close();
  });
});
