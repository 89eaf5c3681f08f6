// Serves the built web site with the types browsers insist on (WebAssembly must be
// application/wasm to compile while it downloads) and gzip, as a phone would get it from a host:
// the build's precompressed FILE.gz where there is one, as hosts serve them.
// Used by tools/serve-web.sh and, on a port of their own, by the browser tests.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf',
  '.otf': 'font/otf',
  '.woff2': 'font/woff2',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};
// Already compressed: gzip would only cost time.
const storedAsIs = new Set(['.png', '.woff2', '.ogg']);

function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch (e) {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const full = path.join(root, path.normalize(decoded));
  return full === root || full.startsWith(root + path.sep) ? full : null;
}

// The build's own gzip of a file (FILE.gz, squeezed harder than a server has time for), unless
// the file has changed since.
function precompressed(file, stat) {
  try {
    const packed = fs.statSync(file + '.gz');
    return packed.isFile() && packed.mtimeMs >= stat.mtimeMs ? fs.readFileSync(file + '.gz') : null;
  } catch (e) {
    return null;
  }
}

function createHandler(root) {
  // Gzipped bodies kept per file and modification time: a rebuild is picked up at once.
  const gzipped = new Map();
  return (request, response) => {
    const send = (status, text) => {
      response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
      response.end(text + '\n');
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return send(405, 'only GET and HEAD');
    let file = resolveInside(root, new URL(request.url, 'http://localhost').pathname);
    if (file === null) return send(404, 'not found');
    fs.stat(file, (error, stat) => {
      if (!error && stat.isDirectory()) {
        file = path.join(file, 'index.html');
        try {
          stat = fs.statSync(file);
        } catch (e) {
          error = e;
        }
      }
      if (error || !stat.isFile()) return send(404, 'not found');
      const extension = path.extname(file);
      const headers = {
        'Content-Type': types[extension] || 'application/octet-stream',
        // Revalidate on every load, so a rebuilt site is seen on the next reload; offline play
        // comes from the service worker's cache, not from here.
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
      };
      const wantsGzip = /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      fs.readFile(file, (readError, body) => {
        if (readError) return send(500, 'could not read ' + path.basename(file));
        if (wantsGzip && !storedAsIs.has(extension)) {
          const key = file + ':' + stat.mtimeMs;
          if (!gzipped.has(key)) gzipped.set(key, precompressed(file, stat) || zlib.gzipSync(body, { level: 9 }));
          body = gzipped.get(key);
          headers['Content-Encoding'] = 'gzip';
        }
        headers['Content-Length'] = body.length;
        response.writeHead(200, headers);
        response.end(request.method === 'HEAD' ? undefined : body);
      });
    });
  };
}

// Resolves with the server and the address it listens on (port 0 picks a free port).
function startServer({ root, host = '127.0.0.1', port = 8080 }) {
  const absoluteRoot = path.resolve(root);
  return new Promise((resolve, reject) => {
    const server = http.createServer(createHandler(absoluteRoot));
    server.on('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      const shownHost = address.family === 'IPv6' ? '[' + address.address + ']' : address.address;
      resolve({ server, url: 'http://' + shownHost + ':' + address.port + '/' });
    });
  });
}

function networkAddresses(port) {
  const found = [];
  for (const entries of Object.values(os.networkInterfaces())) {
    for (const entry of entries || []) {
      if (entry.family === 'IPv4' && !entry.internal) found.push('http://' + entry.address + ':' + port + '/');
    }
  }
  return found;
}

function parseArguments(argv) {
  const options = { root: path.join(__dirname, '..', 'build', 'web', 'site'), host: '127.0.0.1', port: 8080 };
  for (let i = 0; i < argv.length; i += 1) {
    const flag = argv[i];
    const value = argv[i + 1];
    if (flag === '--root' && value !== undefined) options.root = value;
    else if (flag === '--host' && value !== undefined) options.host = value;
    else if (flag === '--port' && /^\d+$/.test(value || '')) options.port = Number(value);
    else throw new Error('unknown or incomplete option ' + flag + ' (options: --root DIR, --host ADDRESS, --port N)');
    i += 1;
  }
  return options;
}

async function main() {
  let options;
  try {
    options = parseArguments(process.argv.slice(2));
  } catch (e) {
    console.error('serve-web: ' + e.message);
    process.exit(2);
  }
  if (!fs.existsSync(path.join(options.root, 'index.html'))) {
    console.error('serve-web: ' + options.root + ' holds no index.html: build the site first with bash tools/build-web.sh');
    process.exit(1);
  }
  let started;
  try {
    started = await startServer(options);
  } catch (e) {
    console.error('serve-web: cannot listen on ' + options.host + ':' + options.port + ': ' + e.message);
    process.exit(1);
  }
  console.log('Serving ' + options.root + ' at ' + started.url);
  if (options.host === '0.0.0.0') {
    const port = started.server.address().port;
    for (const address of networkAddresses(port)) console.log('  on this network: ' + address);
  }
  console.log('Press Ctrl+C to stop.');
}

if (require.main === module) main();

module.exports = { startServer };
