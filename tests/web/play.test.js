// A phone plays the page: it loads and draws at a capped pixel ratio, a touch on PLAY starts a
// run, a tap as the runner reaches a corner turns it in the next frame and scores, a fall brings
// the post-game card; the day's road is offered on the phone's date and raced by a touch; the
// safe area reaches the game; no touch scrolls or zooms the page.
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');
const h = require('./harness.js');
const { findColour, widestBand } = require('./png.js');
const { env, pictures, ember, showsCard, browserTest, openGame, openWithoutWebgl, pictureUntil, pressControl, shows } = require('./suite.js');

// Stops the game's frames (Module.pauseMainLoop) after the first frame that leaves the runner at
// the centre of a corner it was not stopped at before, as a player's finger would tap there, and
// resolves with where it stands, its score and the frame. The runner moves a third of a unit a
// frame at most here, so it cannot step over the half unit it is looked for in.
async function stopAtNextCorner(page) {
  await page.evaluate(() => {
    const status = Module.cornerlineStatus;
    const watch = window.cornerWatch;
    watch.stopped = null;
    watch.looking = true;
    if (watch.installed) return Module.resumeMainLoop();
    watch.installed = true;
    const pageHook = Module.postMainLoop;
    Module.postMainLoop = function () {
      pageHook();
      const [runner] = status.positions('Player') || [];
      const previous = watch.previous;
      watch.previous = runner;
      if (!runner || !previous || (!watch.looking && !watch.stepping)) return;
      const stop = () => {
        watch.looking = watch.stepping = false;
        watch.stopped = { runner, frame: status.frames(), score: (status.interface().find((e) => /GameOverlay\/Score$/.test(e.path)) || {}).text };
        Module.pauseMainLoop();
      };
      if (watch.stepping) return stop();
      // Along the heading, from a little before the centre to a little past it; across, on it.
      const alongX = Math.abs(runner[0] - previous[0]) > Math.abs(runner[2] - previous[2]);
      const [along, across] = alongX ? [0, 2] : [2, 0];
      const corners = status.positions('LeftCornerTile').concat(status.positions('RightCornerTile'));
      const corner = corners.find((c) => Math.abs(runner[across] - c[across]) < 0.15 && runner[along] - c[along] >= -0.15 && runner[along] - c[along] <= 0.35);
      if (!corner || watch.passed.some((c) => c[0] === corner[0] && c[2] === corner[2])) return;
      watch.passed.push(corner);
      stop();
    };
  });
  await page.waitForFunction(() => window.cornerWatch.stopped, null, { timeout: 20000 });
  return page.evaluate(() => window.cornerWatch.stopped);
}

// Lets exactly one frame run and stops again.
async function stepOneFrame(page) {
  await page.evaluate(() => {
    window.cornerWatch.stopped = null;
    window.cornerWatch.stepping = true;
    Module.resumeMainLoop();
  });
  await page.waitForFunction(() => window.cornerWatch.stopped, null, { timeout: 5000 });
  return page.evaluate(() => window.cornerWatch.stopped);
}

describe('a phone plays the page', () => {
  browserTest('a touch on PLAY starts a run, a tap at each corner turns the runner in the next frame and scores, and a fall brings the post-game card', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in has no runner');
    const { page, context, consoleLines } = await openGame();

    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const { alpha, antialias, depth } = c.getContext('webgl').getContextAttributes();
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight, loadingHidden: document.getElementById('loading').hidden, drawing: { alpha, antialias, depth } };
    });
    // A 3x phone renders at twice its CSS pixels, not three times. The page's WebGL check makes the
    // game's context, which has what the game asks for: opaque, not antialiased, with depth.
    const drawing = { alpha: false, antialias: false, depth: true };
    assert.deepEqual(canvas, { width: 780, height: 1688, cssWidth: 390, cssHeight: 844, loadingHidden: true, drawing });

    const start = await pictureUntil(page, '1-start', (image) => findColour(image, ember).share > 0.005, 10000);
    const play = widestBand(start, ember);
    await page.touchscreen.tap(play.x / start.scale, play.y / start.scale);
    // A new player's first run opens on the tutorial: its close control is touched as well.
    await pressControl(page, 'TutorialPopup/CloseButton');
    await page.waitForFunction(() => !(Module.cornerlineStatus.interface() || []).some((e) => /TutorialPopup/.test(e.path)), null, { timeout: 5000 });
    assert.ok(!(await shows(page, /StartPopup/)), 'the start screen has gone');
    // The run waits for its first tap once the start screen has gone, and that tap sets the
    // runner off from the corner it stands on, which is then behind it.
    await page.waitForFunction(() => {
      const paths = (Module.cornerlineStatus.interface() || []).map((e) => e.path);
      return paths.some((path) => /GameOverlay\/TapToPlay$/.test(path)) && !paths.some((path) => /StartPopup/.test(path));
    }, null, { timeout: 5000 });
    const run = await h.picture(page, pictures, '2-run');
    assert.ok(!showsCard(run), 'the run shows no post-game card yet');
    const road = { x: 195, y: 600 };
    const [standing] = await page.evaluate(() => Module.cornerlineStatus.positions('Player'));
    await page.evaluate((at) => (window.cornerWatch = { passed: [at] }), standing);
    await page.touchscreen.tap(road.x, road.y);

    let score = 0;
    for (const turn of [1, 2, 3]) {
      const atCorner = await stopAtNextCorner(page);
      assert.equal(Number(atCorner.score), score, 'turn ' + turn + ': nothing scored between the corners');
      await page.touchscreen.tap(road.x, road.y);
      const next = await stepOneFrame(page);
      assert.equal(next.frame, atCorner.frame + 1);
      assert.ok(Number(next.score) > score, 'turn ' + turn + ': the tap scored in the frame after it (' + next.score + ')');
      score = Number(next.score);
      await h.picture(page, pictures, '3-turn-' + turn);
    }

    // No more taps: the runner falls at the next corner and the post-game card comes up, with the
    // run's score and PLAY to go again.
    await page.evaluate(() => Module.resumeMainLoop());
    const postGame = await pictureUntil(page, '4-post-game', showsCard, 20000);
    assert.ok(findColour(postGame, ember).share > findColour(start, ember).share / 2, 'PLAY is offered again');
    // The card counts the run's score into coins: once the count is over, the coins show it. (The
    // score itself shows it only for a moment, which a loaded machine's pictures can miss.)
    const counted = await page
      .waitForFunction(
        (runScore) => {
          const card = Module.cornerlineStatus.interface().find((e) => /PostGamePopup\/Panel\/Coins$/.test(e.path));
          return card && new RegExp('\\b' + runScore + '$').test(card.text);
        },
        score,
        { timeout: 15000 }
      )
      .then(() => true, () => false);
    const card = await page.evaluate(() => Module.cornerlineStatus.interface().find((e) => /PostGamePopup\/Panel\/Coins$/.test(e.path)));
    assert.ok(counted, 'the card counts the run\'s score ' + score + ' into coins: ' + JSON.stringify(card));
    assert.deepEqual(consoleLines.filter((line) => line.startsWith('page error')), []);
    await context.close();
  });

  browserTest('the start screen offers the day\'s road on the phone\'s own date, and a touch on it races that road', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in has no start screen');
    const { page, context, consoleLines } = await openGame();
    const element = (pathEnd) => page.evaluate((end) => (Module.cornerlineStatus.interface() || []).find((e) => e.path.endsWith(end)) || null, pathEnd);
    await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /DailyRoadButton\/Day$/.test(e.path) && e.text), null, { timeout: 10000 });
    // The phone's local day, as the page's own clock has it.
    const today = await page.evaluate(() => {
      const now = new Date();
      const two = (n) => String(n).padStart(2, '0');
      return now.getFullYear() + '-' + two(now.getMonth() + 1) + '-' + two(now.getDate());
    });
    assert.equal((await element('DailyRoadButton/Day')).text, today, 'a new player has no best on the day yet');
    assert.equal((await element('DailyRoadButton/Label')).text, 'DAILY ROAD');
    await h.picture(page, pictures, 'daily-1-offer');

    await pressControl(page, 'StartPopup/Controls/DailyRoadButton');
    await pressControl(page, 'TutorialPopup/CloseButton');
    await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /GameOverlay\/TapToPlay$/.test(e.path)), null, { timeout: 5000 });
    assert.ok(!(await shows(page, /StartPopup/)), 'the run started at once');
    // One touch sets the runner off; untouched at the next corner it falls, and the card names the day.
    await page.touchscreen.tap(195, 600);
    await page.waitForFunction((day) => {
      const title = (Module.cornerlineStatus.interface() || []).find((e) => /PostGamePopup\/Panel\/Title$/.test(e.path));
      return title && title.text === 'DAILY ' + day;
    }, today, { timeout: 20000 });
    assert.match((await element('Daily/Tab/Best')).text, /^best today: \d+$/);
    await h.picture(page, pictures, 'daily-2-post-game');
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
    const { page, context } = await h.phonePage(env.browser);
    const cdp = await context.newCDPSession(page);
    const setInsets = (insets) => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    const notched = { top: 47, right: 0, bottom: 34, left: 0 };
    const none = { top: 0, right: 0, bottom: 0, left: 0 };
    await setInsets(notched);
    await page.goto(env.server.url);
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
