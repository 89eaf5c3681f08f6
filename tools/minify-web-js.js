// Shrinks the game's JavaScript in place, for the download: emscripten's own minifier (closure)
// is not in Debian's emscripten, so Debian's terser does it. Names the page or the WebAssembly
// reach (Module's fields, the imports) are properties, which terser leaves alone; of the script's
// own top-level names only Module is read from outside (the page makes it before the script
// runs), so every other one is shortened too, a twelfth of the gzipped script.
//   NODE_PATH=/usr/share/nodejs node tools/minify-web-js.js FILE
'use strict';

const fs = require('fs');
const { minify } = require('terser');

async function main() {
  const file = process.argv[2];
  if (!file) throw new Error('usage: node tools/minify-web-js.js FILE');
  const result = await minify(fs.readFileSync(file, 'utf8'), {
    compress: { passes: 2 },
    toplevel: true,
    mangle: { toplevel: true, reserved: ['Module'] },
    format: { comments: false },
  });
  fs.writeFileSync(file, result.code);
}

main().catch((error) => {
  console.error('minify-web-js: ' + error.message);
  process.exit(1);
});
