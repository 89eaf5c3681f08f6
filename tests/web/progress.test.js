// Progress in the browser: best score and coins survive a reload and a closed tab, and a damaged
// save in IndexedDB is kept aside while the game starts fresh.
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');
const h = require('./harness.js');
const { env, pictures, browserTest, openGame } = require('./suite.js');

describe('progress in the browser', () => {
  const dataFolder = '/home/web_user/.local/share/cornerline';

  // The data folder as the game keeps it in IndexedDB: every file's text by its name.
  const readSavedFiles = (page) =>
    page.evaluate(
      (folder) =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open(folder);
          open.onerror = () => reject(new Error('cannot open ' + folder));
          open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains('FILE_DATA')) return resolve({});
            const files = {};
            const cursor = db.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
            cursor.onsuccess = () => {
              const entry = cursor.result;
              if (!entry) return resolve(files);
              if (entry.value.contents) files[entry.key.slice(folder.length + 1)] = new TextDecoder().decode(entry.value.contents);
              entry.continue();
            };
            cursor.onerror = () => reject(new Error('cannot read ' + folder));
          };
        }),
      dataFolder
    );

  // Until the game has started and set a damaged file aside, the file read may be that one: it
  // reads as nothing saved yet.
  const readSettings = async (page) => {
    const files = await readSavedFiles(page);
    try {
      return files['settings.json'] ? JSON.parse(files['settings.json']) : {};
    } catch {
      return {};
    }
  };

  async function settingsWhen(page, isReady, what) {
    const deadline = Date.now() + 120000;
    for (;;) {
      const settings = await readSettings(page);
      if (isReady(settings)) return settings;
      if (Date.now() > deadline) assert.fail('the saved settings never showed ' + what + ': ' + JSON.stringify(settings));
      await page.waitForTimeout(250);
    }
  }

  browserTest('best score and coins survive a reload and a closed tab', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in keeps no progress');
    // A careless bot falls soon: three tutorial runs, then a fourth that pays out. The page plays
    // in the headless game's fixed steps, so a seed plays the same runs every time: this one's
    // fourth scores.
    const { page, context } = await openGame('?bot=2&seed=6&runs=4');
    const earned = await settingsWhen(page, (s) => s.totalCoins > 0 && s.bestScore > 0, 'coins paid out');
    await h.picture(page, pictures, 'progress-earned');

    // Each later visit plays one run: its try number shows the saved progress was read, not
    // started over.
    await page.goto(env.server.url + '?bot=2&seed=6&runs=1');
    await h.waitForFirstFrame(page);
    const reloaded = await settingsWhen(page, (s) => s.lastStartedTryNumber === earned.lastStartedTryNumber + 1, 'the next try after a reload');
    await page.close();

    const tab = await context.newPage();
    await tab.goto(env.server.url + '?bot=2&seed=6&runs=1');
    await h.waitForFirstFrame(tab);
    const reopened = await settingsWhen(tab, (s) => s.lastStartedTryNumber === earned.lastStartedTryNumber + 2, 'the next try in a new tab');
    await h.picture(tab, pictures, 'progress-new-tab');
    for (const later of [reloaded, reopened]) {
      assert.ok(later.bestScore >= earned.bestScore, 'best score kept: ' + JSON.stringify(later));
      assert.ok(later.totalCoins >= earned.totalCoins, 'coins kept: ' + JSON.stringify(later));
    }
    await context.close();
  }, { timeout: 240000 });

  browserTest('a damaged save in IndexedDB is kept aside and the game starts fresh', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in keeps no progress');
    const { page, context, consoleLines } = await openGame('?bot=2&seed=6&runs=1');
    await settingsWhen(page, (s) => s.lastStartedTryNumber === 1, 'the first try');

    // Damaged while no game runs, so no save of the game's writes over it first.
    await page.goto(env.server.url + 'manifest.webmanifest');
    const damaged = '{ "bestScore": 12, "totalCoins": ';
    await page.evaluate(
      ({ folder, text }) =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open(folder);
          open.onsuccess = () => {
            const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
            const key = folder + '/settings.json';
            const read = store.get(key);
            read.onsuccess = () => {
              const write = store.put({ ...read.result, timestamp: new Date(), contents: new TextEncoder().encode(text) }, key);
              write.onsuccess = resolve;
              write.onerror = () => reject(new Error('cannot damage the save'));
            };
          };
          open.onerror = () => reject(new Error('cannot open ' + folder));
        }),
      { folder: dataFolder, text: damaged }
    );

    await page.goto(env.server.url + '?bot=2&seed=6&runs=1');
    await h.waitForFirstFrame(page);
    const fresh = await settingsWhen(page, (s) => s.lastStartedTryNumber === 1, 'a fresh start');
    assert.equal(fresh.bestScore || 0, 0);
    const said = consoleLines.filter((line) => line.includes('is corrupt'));
    assert.equal(said.length, 1, consoleLines.join('\n'));
    assert.match(said[0], /^\[error\] Settings file ".*\/settings\.json" is corrupt \(.*\); kept it as ".*\/settings\.json\.corrupt-[0-9-]+" and started from defaults$/);
    const keptName = /kept it as ".*\/(settings\.json\.corrupt-[0-9-]+)"/.exec(said[0])[1];
    const files = await readSavedFiles(page);
    assert.equal(files[keptName], damaged, 'the damaged save is kept, byte for byte');
    await context.close();
  });
});
