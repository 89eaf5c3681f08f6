// A run shared from the page and a friend opening its link: SHARE on the post-game screen copies
// the page's own address with the run's code in the fragment; the link plays the run in the page
// and then offers play; a damaged link says so on the start screen, which plays as usual.
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');
const h = require('./harness.js');
const { env, pictures, browserTest, pictureUntil, pressControl, shows, ember } = require('./suite.js');
const { findColour } = require('./png.js');

// The code of a run of three taps on another road (seed 12345), for the damage done to it below.
const someCode = 'ATkwAAAAAAAAAAAAAAAAA9gEAzweHgBd52oI';
const codeCharacters = /^[A-Za-z0-9_-]+$/;

// The text of the interface's element whose path ends so, or null while there is none.
function textAt(page, pathEnd) {
  return page.evaluate((end) => {
    const found = (Module.cornerlineStatus.interface() || []).find((e) => e.path.endsWith(end));
    return found ? found.text : null;
  }, pathEnd);
}

async function openLink(fragment) {
  const opened = await h.phonePage(env.browser);
  await opened.page.goto(env.server.url + fragment);
  await h.waitForFirstFrame(opened.page);
  return opened;
}

// A first run ended at once: PLAY, the tutorial closed, the tap that sets the runner off, and
// no more, so it falls at its first corner and the post-game screen comes up.
async function playAShortRun(page) {
  await pressControl(page, 'StartPopup/Controls/PlayButton');
  await pressControl(page, 'TutorialPopup/CloseButton');
  await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /GameOverlay\/TapToPlay$/.test(e.path)), null, { timeout: 5000 });
  await page.touchscreen.tap(195, 600);
  await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /PostGamePopup\/Controls\/ShareButton$/.test(e.path) && e.taps), null, { timeout: 20000 });
}

// The link SHARE copies, read back from the clipboard the page wrote it to; made once, for the
// tests that open it.
let shared = null;
async function shareARun() {
  if (shared) return shared;
  const { page, context } = await h.phonePage(env.browser);
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(env.server.url).origin });
  await page.goto(env.server.url);
  await h.waitForFirstFrame(page);
  await playAShortRun(page);
  await pressControl(page, 'PostGamePopup/Controls/ShareButton');
  await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /ShareNotice\/Pill\/Face\/Title$/.test(e.path)), null, { timeout: 5000 });
  const note = await textAt(page, 'ShareNotice/Pill/Face/Title');
  await h.picture(page, pictures, 'share-1-copied');
  const link = await page.evaluate(() => navigator.clipboard.readText());
  await context.close();
  shared = { link, note };
  return shared;
}

describe('a shared run', () => {
  browserTest('SHARE on the post-game screen copies the page\'s link with the run\'s code in its fragment', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in has no screens');
    const { link, note } = await shareARun();
    assert.equal(note, 'LINK COPIED');
    const prefix = env.server.url + '#replay=';
    assert.ok(link.startsWith(prefix), link);
    const code = link.slice(prefix.length);
    assert.match(code, codeCharacters);
    assert.ok(code.length < 300, 'a short run\'s code is short: ' + code.length);
  });

  browserTest('a browser that refuses the copy: the note says the link was not copied, and one line says why', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in has no screens');
    const { page, context, consoleLines } = await h.phonePage(env.browser);
    await page.addInitScript(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
    });
    await page.goto(env.server.url);
    await h.waitForFirstFrame(page);
    await playAShortRun(page);
    await pressControl(page, 'PostGamePopup/Controls/ShareButton');
    await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /ShareNotice\/Pill\/Face\/Title$/.test(e.path)), null, { timeout: 5000 });
    assert.equal(await textAt(page, 'ShareNotice/Pill/Face/Title'), 'COULD NOT COPY THE LINK');
    const lines = consoleLines.filter((line) => line.includes('Could not copy the replay link'));
    assert.deepEqual(lines.map((line) => line.replace(/^.*Could not/, 'Could not')), ['Could not copy the replay link: Write permission denied.']);
    await h.picture(page, pictures, 'share-6-refused-copy');
    await context.close();
  });

  browserTest('its link plays the run in the page with no touch, then offers play', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in has no screens');
    const { link } = await shareARun();
    const { page, context } = await openLink(link.slice(env.server.url.length));
    assert.equal(await page.evaluate(() => window.cornerlinePage.replayLink), 'passed');
    // The run plays by itself: the overlay is up and its score rises while nobody touches.
    await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /GameOverlay\/Score$/.test(e.path)), null, { timeout: 10000 });
    await h.picture(page, pictures, 'share-2-replaying');
    // Then, once its result has been seen, the page opens afresh on the player's own game: the
    // start screen, whose PLAY is their own run.
    await page.waitForURL((url) => url.hash === '', { timeout: 60000 });
    await h.waitForFirstFrame(page);
    await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /StartPopup\/Controls\/PlayButton$/.test(e.path)), null, { timeout: 10000 });
    await h.picture(page, pictures, 'share-3-start-after-replay');
    await context.close();
  });

  // One edited character of a code, and a fragment the page does not pass on at all.
  browserTest('a damaged link says so on the start screen, and PLAY plays as usual', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in has no screens');
    const edited = someCode.slice(0, 21) + (someCode[21] === 'A' ? 'B' : 'A') + someCode.slice(22);
    const { page, context, consoleLines } = await openLink('#replay=' + edited);
    await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /Notice\/Pill\/Face\/Title$/.test(e.path)), null, { timeout: 10000 });
    assert.equal(await textAt(page, 'UIManager/Notice/Pill/Face/Title'), 'REPLAY CODE IS DAMAGED');
    assert.equal(await textAt(page, 'UIManager/Notice/Pill/Face/Detail'), 'Checksum does not match');
    assert.ok(consoleLines.some((line) => line.includes('Replay code is damaged (checksum does not match)')), consoleLines.join('\n'));
    await pictureUntil(page, 'share-4-damaged', (image) => findColour(image, ember).share > 0.005, 10000);
    await pressControl(page, 'StartPopup/Controls/PlayButton');
    await page.waitForFunction(() => (Module.cornerlineStatus.interface() || []).some((e) => /TutorialPopup/.test(e.path)), null, { timeout: 5000 });
    await context.close();

    const foreign = await openLink('#replay=' + someCode + '%3Cscript%3E');
    assert.equal(await foreign.page.evaluate(() => window.cornerlinePage.replayLink), 'refused');
    assert.ok(foreign.consoleLines.some((line) => line.includes('the replay link is not played: it has characters no code has')), foreign.consoleLines.join('\n'));
    const said = await foreign.page.evaluate(() => ({ shown: !document.getElementById('notice').hidden, text: document.getElementById('notice').innerText }));
    assert.deepEqual(said, { shown: true, text: 'REPLAY CODE IS DAMAGED\nIt has characters no code has' });
    await pictureUntil(foreign.page, 'share-5-refused', (image) => findColour(image, ember).share > 0.005, 10000);
    await pressControl(foreign.page, 'StartPopup/Controls/PlayButton');
    await foreign.context.close();
  });
});
