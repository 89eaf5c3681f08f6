// Start-up and frame figures of the web page in headless Chromium on 127.0.0.1, one JSON line
// each: time from navigation to the first drawn frame (each load in a fresh profile, so nothing is
// cached and no service worker helps), the same on a 12 Mbps line with the CPU slowed four times,
// and the game's work per frame while the bot plays.
//   node bench/web/page_figures.js [--loads N] [--bot-seconds S]
// Needs the browser tests' driver installed (bash tools/test-browser.sh does it once).
'use strict';

const h = require('../../tests/web/harness.js');

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? Number(process.argv[at + 1]) : fallback;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const round = (value) => Math.round(value * 100) / 100;

async function firstFrame(browser, url, throttle) {
  const { context, page } = await h.phonePage(browser);
  if (throttle) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    const bytesPerSecond = (12 * 1000 * 1000) / 8;
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  await page.goto(url);
  const ms = await h.waitForFirstFrame(page, 60000);
  await context.close();
  return ms;
}

async function main() {
  const loads = option('--loads', 5);
  const botSeconds = option('--bot-seconds', 10);
  const site = h.prepareSite();
  const server = await h.serve(site.root);
  const launched = await h.launchChromium();
  if (!launched.browser) {
    console.error('page_figures: ' + launched.reason);
    process.exit(1);
  }
  const browser = launched.browser;
  const game = site.standIn ? 'stand-in' : 'cornerline';
  try {
    for (const [name, throttle] of [['first_frame', false], ['first_frame_12mbps_cpu4x', true]]) {
      // One load first, untimed: a browser's first page pays for starting its own processes.
      await firstFrame(browser, server.url, throttle);
      const times = [];
      for (let i = 0; i < loads; i += 1) times.push(await firstFrame(browser, server.url, throttle));
      console.log(JSON.stringify({ figure: name, game, loads, median_ms: round(median(times)), max_ms: round(Math.max(...times)) }));
    }

    const { context, page } = await h.phonePage(browser);
    await page.goto(server.url + '?bot=0.25&seed=1');
    await h.waitForFirstFrame(page);
    const startFrames = await page.evaluate(() => window.cornerlinePage.frames);
    const frameCount = Math.round(botSeconds * 60);
    await page.waitForFunction((target) => window.cornerlinePage.frames >= target, startFrames + frameCount, { timeout: botSeconds * 4000 + 30000 });
    // The game's own work per frame, from the main loop's hooks; the browser's frame pace is
    // its display's, whatever the game does below it.
    const work = await page.evaluate((count) => window.cornerlinePage.frameWorkMs.slice(-count), frameCount);
    const sorted = [...work].sort((a, b) => a - b);
    console.log(JSON.stringify({ figure: 'bot_frame_work', game, frames: work.length, median_ms: round(median(work)), p95_ms: round(sorted[Math.floor(work.length * 0.95)]) }));
    await context.close();
  } finally {
    await browser.close();
    server.server.close();
  }
}

main().catch((error) => {
  console.error('page_figures: ' + error.message);
  process.exit(1);
});
