// The site's server sends the build's precompressed files, and never one older than the file it
// stands for: a rebuilt game with a stale .gz beside it would load the old game.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { test } = require('node:test');
const { startServer } = require('../../tools/serve-web.js');

function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    http
      .get(url, { headers: acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {} }, (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => resolve({ encoding: response.headers['content-encoding'], body: Buffer.concat(chunks) }));
      })
      .on('error', reject);
  });
}

test('a fresh .gz is sent as it is, a stale one is passed over, and a client without gzip gets the file', async () => {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'serve-web-'));
  const file = path.join(root, 'cornerline.wasm');
  fs.writeFileSync(file, 'the game, first build');
  // Its own words, so it can be told from what the server would gzip itself.
  const packed = zlib.gzipSync('the game, first build, as the build packed it');
  fs.writeFileSync(file + '.gz', packed);
  const past = new Date(Date.now() - 60000);
  fs.utimesSync(file, past, past);
  const { server, url } = await startServer({ root, port: 0 });
  try {
    const fresh = await get(url + 'cornerline.wasm', 'gzip, deflate');
    assert.equal(fresh.encoding, 'gzip');
    assert.deepEqual(fresh.body, packed);

    fs.writeFileSync(file, 'the game, rebuilt');
    const stale = await get(url + 'cornerline.wasm', 'gzip');
    assert.equal(stale.encoding, 'gzip');
    assert.equal(zlib.gunzipSync(stale.body).toString(), 'the game, rebuilt');

    const plain = await get(url + 'cornerline.wasm', null);
    assert.equal(plain.encoding, undefined);
    assert.equal(plain.body.toString(), 'the game, rebuilt');
  } finally {
    server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
});
