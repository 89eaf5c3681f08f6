// Reads the 8-bit, non-interlaced RGB and RGBA pictures Chromium writes, enough to check colours
// without another package.
'use strict';

const zlib = require('zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Returns { width, height, rgba } with four bytes per pixel.
function decodePng(buffer) {
  if (buffer.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const kind = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8];
      const colourType = body[9];
      channels = { 2: 3, 6: 4 }[colourType];
      if (depth !== 8 || !channels || body[12] !== 0) throw new Error('unsupported PNG: depth ' + depth + ', colour type ' + colourType);
    } else if (kind === 'IDAT') {
      data.push(body);
    } else if (kind === 'IEND') {
      break;
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    const source = y * (stride + 1) + 1;
    const row = y * stride;
    for (let i = 0; i < stride; i += 1) {
      const x = raw[source + i];
      const a = i >= channels ? pixels[row + i - channels] : 0;
      const b = y > 0 ? pixels[row - stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[row - stride + i - channels] : 0;
      const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      if (predicted === undefined) throw new Error('bad PNG filter ' + filter);
      pixels[row + i] = (x + predicted) & 0xff;
    }
  }
  if (channels === 4) return { width, height, rgba: pixels };
  const rgba = Buffer.alloc(width * height * 4);
  for (let p = 0; p < width * height; p += 1) {
    rgba[p * 4] = pixels[p * 3];
    rgba[p * 4 + 1] = pixels[p * 3 + 1];
    rgba[p * 4 + 2] = pixels[p * 3 + 2];
    rgba[p * 4 + 3] = 255;
  }
  return { width, height, rgba };
}

function hexToRgb(hex) {
  const value = parseInt(hex.replace('#', ''), 16);
  return [(value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff];
}

// The share of the picture (or of a region of it, in fractions of its sides) within `tolerance`
// of a colour on every channel, and where those pixels' centre is, in the picture's pixels.
function findColour(image, hex, { tolerance = 24, region = { left: 0, top: 0, right: 1, bottom: 1 } } = {}) {
  const [r, g, b] = hexToRgb(hex);
  let count = 0;
  let sumX = 0;
  let sumY = 0;
  const { width, height, rgba } = image;
  const x0 = Math.round(region.left * width);
  const x1 = Math.round(region.right * width);
  const y0 = Math.round(region.top * height);
  const y1 = Math.round(region.bottom * height);
  for (let y = y0; y < y1; y += 1) {
    for (let x = x0; x < x1; x += 1) {
      const i = (y * width + x) * 4;
      if (Math.abs(rgba[i] - r) <= tolerance && Math.abs(rgba[i + 1] - g) <= tolerance && Math.abs(rgba[i + 2] - b) <= tolerance) {
        count += 1;
        sumX += x;
        sumY += y;
      }
    }
  }
  return { share: count / ((x1 - x0) * (y1 - y0)), centre: count ? { x: sumX / count, y: sumY / count } : null };
}

// Where the widest band of a colour is: the middle of the rows holding at least half as many of
// its pixels as the fullest row. A big button wins over small icons of the same colour.
function widestBand(image, hex, { tolerance = 24 } = {}) {
  const [r, g, b] = hexToRgb(hex);
  const { width, height, rgba } = image;
  const rows = [];
  for (let y = 0; y < height; y += 1) {
    let count = 0;
    let sumX = 0;
    for (let x = 0; x < width; x += 1) {
      const i = (y * width + x) * 4;
      if (Math.abs(rgba[i] - r) <= tolerance && Math.abs(rgba[i + 1] - g) <= tolerance && Math.abs(rgba[i + 2] - b) <= tolerance) {
        count += 1;
        sumX += x;
      }
    }
    rows.push({ y, count, sumX });
  }
  const fullest = Math.max(...rows.map((row) => row.count));
  if (fullest === 0) return null;
  const band = rows.filter((row) => row.count * 2 >= fullest);
  const count = band.reduce((sum, row) => sum + row.count, 0);
  return {
    x: band.reduce((sum, row) => sum + row.sumX, 0) / count,
    y: band.reduce((sum, row) => sum + row.y * row.count, 0) / count,
  };
}

module.exports = { decodePng, findColour, widestBand };
