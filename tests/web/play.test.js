// A phone plays the page: it loads and draws at a capped pixel ratio, a touch on PLAY starts a
// run, taps keep it going, a fall brings the post-game card; the safe area reaches the game; no
// touch scrolls or zooms the page.
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');
const h = require('./harness.js');
const { findColour, widestBand } = require('./png.js');
const { env, pictures, ember, showsCard, browserTest, openGame, openWithoutWebgl, pictureUntil } = require('./suite.js');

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
