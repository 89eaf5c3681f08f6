// Where the browser keeps the data folder: a browser that keeps nothing (no IndexedDB, a database
// it refuses to open, or storage too full to write) still plays, and says once that progress is not
// kept; what a save cut short left in the database is cleared as the game starts.
'use strict';

const assert = require('node:assert/strict');
const { describe } = require('node:test');
const h = require('./harness.js');
const { env, browserTest, openGame } = require('./suite.js');

describe('the data folder in the browser', () => {
  const dataFolder = '/home/web_user/.local/share/cornerline';

  // Enough frames for the bot's session to have started a few tries, each of which saves.
  async function playFor(page, frames) {
    await page.waitForFunction((n) => Module.cornerlineStatus.frames() >= n, frames, { timeout: 60000 });
  }

  const storageCases = [
    {
      name: 'a browser without IndexedDB',
      setUp: () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
      said: /^\[error\] Cannot use the data folder: the platform keeps no files: this browser has no IndexedDB; progress will not be saved$/,
    },
    {
      name: 'a browser that refuses to open the database (private mode)',
      setUp: () => {
        IDBFactory.prototype.open = () => {
          throw new DOMException('The user denied permission to access the database.', 'SecurityError');
        };
      },
      said: /^\[error\] Cannot use the data folder: the platform keeps no files: cannot read IndexedDB \(The user denied permission to access the database\.\); progress will not be saved$/,
    },
    {
      name: 'a browser whose storage is full',
      setUp: () => {
        IDBObjectStore.prototype.put = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      },
      said: /^\[warning\] The browser does not keep this page's data \(The quota has been exceeded\.\): progress will not be kept$/,
    },
  ];
  for (const { name, setUp, said } of storageCases) {
    browserTest(name + ' plays on and says once that progress is not kept', async (t) => {
      if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in keeps no progress');
      const { page, context, consoleLines } = await h.phonePage(env.browser);
      await page.addInitScript(setUp);
      await page.goto(env.server.url + '?bot=2&seed=6&runs=3');
      await h.waitForFirstFrame(page);
      await playFor(page, 900);
      const lines = consoleLines.filter((line) => /progress will not be (saved|kept)/.test(line));
      assert.equal(lines.length, 1, consoleLines.join('\n'));
      assert.match(lines[0], said);
      assert.ok(!consoleLines.some((line) => line.startsWith('page error')), consoleLines.join('\n'));
      await context.close();
    });
  }

  // One request on the data folder's store, made in the page while no game runs: a record to put
  // (its contents as text), or a key to look up.
  const onStore = (page, key, record) =>
    page.evaluate(
      ({ folder, key, record }) =>
        new Promise((resolve, reject) => {
          const open = indexedDB.open(folder);
          open.onerror = () => reject(new Error('cannot open ' + folder));
          open.onsuccess = () => {
            const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
            const request = record
              ? store.put({ timestamp: new Date(), mode: record.mode, contents: new TextEncoder().encode(record.contents) }, key)
              : store.getKey(key);
            request.onsuccess = () => resolve(request.result !== undefined);
            request.onerror = () => reject(new Error('cannot reach ' + key));
          };
        }),
      { folder: dataFolder, key, record }
    );

  browserTest('a temporary file a cut-short save left in IndexedDB is removed as the game starts', async (t) => {
    if (env.site.standIn) return t.skip('needs the WebAssembly build: the stand-in keeps no progress');
    const { page, context, consoleLines } = await openGame('?bot=2&seed=6&runs=1');
    await page.goto(env.server.url + 'manifest.webmanifest');
    // As an earlier page, killed between writing a save and renaming it into place, left it.
    const leftover = dataFolder + '/settings.json.tmp-42-1';
    await onStore(page, leftover, { mode: 0o100644, contents: '{"bestSc' });

    await page.goto(env.server.url + '?bot=2&seed=6&runs=1');
    await h.waitForFirstFrame(page);
    assert.ok(consoleLines.includes('[info] Removed "' + leftover + '", left by a save that was cut short'), consoleLines.join('\n'));
    // Gone from the database too once the game's first save is handed over.
    for (const deadline = Date.now() + 20000; await onStore(page, leftover); ) {
      if (Date.now() > deadline) assert.fail('the leftover stays in IndexedDB');
      await page.waitForTimeout(200);
    }
    await context.close();
  });
});
