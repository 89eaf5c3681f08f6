// Ad breaks in the browser. A page that defines window.cornerlineAds has its ads shown by it: a
// stand-in object, defined before the game starts, records what the game asks of it and lets the
// test end each ad as it likes, or throw. Without one the game shows its own break, which a
// finger closes as on a phone.
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');
const h = require('./harness.js');
const { env, ember, browserTest, pictureUntil, pressControl, shows } = require('./suite.js');
const { findColour, widestBand } = require('./png.js');

const secondChance = /Dimming\/SecondChancePopup\//;
const tapToPlay = /GameOverlay\/TapToPlay$/;

// Runs in the page before any of its scripts. `window.adBreaks` is the test's side: the calls in
// order, each show's callbacks, and whether the next show throws.
function defineStandInAdBreaks() {
  const record = (window.adBreaks = { calls: [], shows: [], throwOnShow: false });
  window.cornerlineAds = {
    initialise(settings, events) {
      record.calls.push(['initialise', settings]);
      // Announced before the game's next frame: it must wait for that frame all the same.
      events.loaded('Revive');
      return Promise.resolve();
    },
    ready(placement) {
      record.calls.push(['ready', placement]);
      return true;
    },
    show(placement, callbacks) {
      record.calls.push(['show', placement]);
      if (record.throwOnShow) {
        record.throwOnShow = false;
        throw new Error('the ad network is not reachable');
      }
      record.shows.push(callbacks);
    },
  };
}

async function frameCount(page) {
  return page.evaluate(() => Module.cornerlineStatus.frames());
}

// Lets a few of the game's frames run, so that whatever the page said has been heard.
async function letFramesRun(page, count = 10) {
  const from = await frameCount(page);
  await page.waitForFunction((until) => Module.cornerlineStatus.frames() >= until, from + count, { timeout: 5000 });
}

// A dialog moving in carries its controls with it, and a touch aimed at where one was misses it:
// waits until the control has kept its place from one of the game's frames to the next.
async function waitUntilStill(page, pathEnd) {
  const look = () =>
    page.evaluate((end) => {
      const status = Module.cornerlineStatus;
      const control = (status.interface() || []).find((e) => e.path.endsWith(end) && e.taps);
      return { frame: status.frames(), rect: control ? control.rect.join() : null };
    }, pathEnd);
  let before = await look();
  for (const deadline = Date.now() + 10000; Date.now() < deadline; ) {
    await page.waitForFunction((frame) => Module.cornerlineStatus.frames() > frame, before.frame, { timeout: 5000 });
    const now = await look();
    if (now.rect !== null && now.rect === before.rect) return;
    before = now;
  }
  assert.fail(pathEnd + ' never stood still to be pressed');
}

// A touch can still go astray (a frame's hitch): the control is pressed again until `done` holds.
async function pressUntil(page, pathEnd, done) {
  for (let attempt = 0; attempt < 5; attempt += 1) {
    await waitUntilStill(page, pathEnd);
    await pressControl(page, pathEnd, 10000);
    const deadline = Date.now() + 1500;
    while (Date.now() < deadline) {
      if (await done()) return;
      await page.waitForTimeout(100);
    }
  }
  assert.fail('a press on ' + pathEnd + ' never did what was awaited');
}

// The run waits for its first tap once no screen or dialog is left over it, not even fading out.
async function waitForRunStart(page) {
  await page.waitForFunction((source) => {
    const paths = (Module.cornerlineStatus.interface() || []).map((e) => e.path);
    return paths.some((path) => new RegExp(source).test(path)) && !paths.some((path) => /Popup/.test(path));
  }, tapToPlay.source, { timeout: 5000 });
}

// From the start screen to the first fall of a run with quests, where the revive is offered:
// the tutorial run (told not to come back) falls to the post-game card, PLAY again opens the
// quests, and that run's fall opens the second chance.
async function fallInARunWithQuests(page, pictureName) {
  const start = await pictureUntil(page, pictureName, (image) => findColour(image, ember).share > 0.005, 10000);
  const play = widestBand(start, ember);
  await page.touchscreen.tap(play.x / start.scale, play.y / start.scale);
  await pressControl(page, 'TutorialPopup/Toggle');
  await pressControl(page, 'TutorialPopup/CloseButton');
  await waitForRunStart(page);
  await page.touchscreen.tap(195, 600);
  await pressControl(page, 'PostGamePopup/Controls/PlayButton', 30000);
  await pressUntil(page, 'QuestsPopup/Panel/CloseButton', async () => !(await shows(page, /QuestsPopup/)));
  await waitForRunStart(page);
  await page.touchscreen.tap(195, 600);
  await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => e.path.endsWith('/ReviveButton') && e.taps), null, { timeout: 30000 });
}

describe('the page\'s own ad breaks', () => {
  browserTest('the game asks the page\'s object, shows the revive ad through it, revives only on "finished", and survives a throw', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in has no ads');
    const { page, context, consoleLines } = await h.phonePage(env.browser);
    await page.addInitScript(defineStandInAdBreaks);
    await page.goto(env.server.url);
    await h.waitForFirstFrame(page);
    await letFramesRun(page);
    const calls = () => page.evaluate(() => window.adBreaks.calls.slice());
    assert.deepEqual(await calls(), [['initialise', { gameId: '0000000', testMode: false }]], 'the settings of data/ads.json');

    await fallInARunWithQuests(page, 'ads-1-start');
    const revive = 'SecondChancePopup/Panel/RevivePlace/ReviveButton';
    const showsAsked = async (count) => (await calls()).filter(([call]) => call === 'show').length >= count;

    // A throw of the page's object: said in the log, the ad counts as failed, the offer stays.
    await page.evaluate(() => (window.adBreaks.throwOnShow = true));
    await pressUntil(page, revive, () => showsAsked(1));
    const asked = (await calls()).map(([call, what]) => call + ' ' + what);
    assert.ok(asked.indexOf('ready Revive') >= 0 && asked.indexOf('ready Revive') < asked.indexOf('show Revive'), 'readiness is asked before the show: ' + asked);
    await letFramesRun(page);
    assert.ok(consoleLines.includes('[error] The page\'s ad object failed to show the ad "Revive" (the ad network is not reachable): it counts as failed'), consoleLines.join('\n'));
    assert.ok(await shows(page, secondChance), 'the second chance is still offered');

    // A skipped ad pays nothing: the second chance stays open and the run does not go on.
    await pressUntil(page, revive, () => showsAsked(2));
    await page.evaluate(() => {
      window.adBreaks.shows[0].started();
      window.adBreaks.shows[0].finished('skipped');
    });
    await letFramesRun(page);
    assert.ok(await shows(page, secondChance), 'a skipped ad leaves the second chance open');
    assert.ok(!(await shows(page, tapToPlay)), 'and does not revive');

    // A finished ad revives: the second chance closes and the run waits for its next tap. The
    // page calling back once more changes nothing.
    await pressUntil(page, revive, () => showsAsked(3));
    await page.evaluate(() => {
      window.adBreaks.shows[1].finished('finished');
      window.adBreaks.shows[1].finished('finished');
    });
    await page.waitForFunction((source) => (Module.cornerlineStatus.interface() || []).some((e) => new RegExp(source).test(e.path)), tapToPlay.source, { timeout: 5000 });
    await letFramesRun(page);
    assert.ok(!(await shows(page, secondChance)), 'the second chance has closed');
    assert.ok(consoleLines.some((line) => line.includes('reported the end ("finished") of an ad that had already ended: ignored')));
    assert.ok(!consoleLines.some((line) => line.includes('0000000')), 'the game identifier is never logged');
    assert.deepEqual(consoleLines.filter((line) => line.startsWith('page error')), []);
    await context.close();
  });
});

// Without a page object the game shows its own break: a notched phone's finger reaches its close,
// which it holds until the count is over.
describe('the game\'s own ad break on a phone', () => {
  const notch = { top: 47, right: 0, bottom: 34, left: 0 };
  const gold = '#FFDB59';
  const breakOpen = /^AdBreak\/Card\/Count$/;
  const close = 'AdBreak/ClosePlace/CloseButton';
  // The backdrop's deep indigo at the top and the bottom of the screen, and the gold of the count,
  // its ring and its bar.
  const showsBreak = (image) =>
    findColour(image, '#2A2B5C', { tolerance: 12, region: { left: 0, top: 0, right: 1, bottom: 0.04 } }).share > 0.9 &&
    findColour(image, '#16172F', { tolerance: 12, region: { left: 0, top: 0.96, right: 1, bottom: 1 } }).share > 0.9 &&
    findColour(image, gold).share > 0.004;
  const breakElements = (page) => page.evaluate(() => Module.cornerlineStatus.interface().filter((e) => e.path.startsWith('AdBreak/')));
  const textOf = (elements, path) => (elements.find((e) => e.path === path) || {}).text;

  // Each element but the backdrop, which fills the screen, within the safe area, and each line
  // of text within its element's width. The dump is in the canvas's buffer pixels, the insets in
  // CSS pixels.
  function assertLaidOutInside(elements, screen) {
    const { width, height, scale } = screen;
    const safe = { left: notch.left * scale, top: notch.top * scale, right: width - notch.right * scale, bottom: height - notch.bottom * scale };
    const inside = ([x, y, w, h], area) => x >= area.left && y >= area.top && x + w <= area.right && y + h <= area.bottom;
    for (const element of elements.filter((e) => !/\/Backdrop$/.test(e.path))) {
      assert.ok(inside(element.rect, safe), element.path + ' lies outside the safe area: ' + element.rect);
      if (!element.text) continue;
      const [x, , w] = element.rect;
      const [textX, , textW] = element.text_rect;
      assert.ok(textX >= x - 0.5 && textX + textW <= x + w + 0.5, element.path + '\'s "' + element.text + '" is wider than its place');
    }
  }

  browserTest('the revive opens the break, which counts down, is closed by touch when over, and revives the run', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in has no ads');
    const { page, context, consoleLines } = await h.phonePage(env.browser);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: notch });
    await page.goto(env.server.url);
    await h.waitForFirstFrame(page);
    assert.equal(await page.evaluate(() => window.cornerlineAds), undefined, 'no page object: the game\'s own service');
    const screen = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return { width: canvas.width, height: canvas.height, scale: canvas.width / canvas.clientWidth };
    });

    await fallInARunWithQuests(page, 'adbreak-1-start');
    await pressUntil(page, 'SecondChancePopup/Panel/RevivePlace/ReviveButton', () => shows(page, breakOpen));
    await pictureUntil(page, 'adbreak-2-counting', showsBreak, 5000);
    const counting = await breakElements(page);
    assert.match(textOf(counting, 'AdBreak/Card/Count'), /^[1-5]$/);
    assert.equal(textOf(counting, 'AdBreak/ClosePlace/Caption'), 'SKIP');
    assert.ok(counting.some((e) => e.path === close && e.taps), 'the close takes taps while counting');
    assertLaidOutInside(counting, screen);

    // The count runs on the game's clock, which gives a frame at most a thirtieth of a second: on
    // a busy machine's software renderer its five seconds take longer.
    await page.waitForFunction(
      () => (Module.cornerlineStatus.interface().find((e) => e.path === 'AdBreak/ClosePlace/Caption') || {}).text === 'COLLECT',
      null,
      { timeout: 30000, polling: 100 }
    );
    await pictureUntil(page, 'adbreak-3-over', showsBreak, 5000);
    const over = await breakElements(page);
    assert.doesNotMatch(textOf(over, 'AdBreak/Card/Count'), /\d/, 'the count shows it is done');
    assertLaidOutInside(over, screen);

    await pressControl(page, close);
    await page.waitForFunction(
      (source) => {
        const paths = Module.cornerlineStatus.interface().map((e) => e.path);
        return paths.some((path) => new RegExp(source).test(path)) && !paths.some((path) => /^AdBreak\/|SecondChancePopup/.test(path));
      },
      tapToPlay.source,
      { timeout: 5000 }
    );
    assert.deepEqual(consoleLines.filter((line) => line.startsWith('page error')), []);
    await context.close();
  });
});
