// The page's own ad breaks: a page that defines window.cornerlineAds has its ads shown by it. A
// stand-in object, defined before the game starts, records what the game asks of it and lets the
// test end each ad as it likes, or throw.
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

// A dialog still moving in can miss a touch: the control is pressed again until `done` holds.
async function pressUntil(page, pathEnd, done) {
  for (let attempt = 0; attempt < 5; attempt += 1) {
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
async function fallInARunWithQuests(page) {
  const start = await pictureUntil(page, 'ads-1-start', (image) => findColour(image, ember).share > 0.005, 10000);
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

    await fallInARunWithQuests(page);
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
