// How far apart two pictures of the same size are: the root mean square of the differences of every red,
// green and blue sample, each on 0..1 (0: the same picture, 1: black against white). Alpha is left out:
// the browser's page and the desktop's PNG are both opaque, but not always with the same alpha byte.
'use strict';

const { PNG } = require('pngjs');

function rmse(pngA, pngB) {
  const a = PNG.sync.read(pngA);
  const b = PNG.sync.read(pngB);
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`the pictures differ in size: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  let sum = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      const d = (a.data[i + c] - b.data[i + c]) / 255;
      sum += d * d;
    }
  }
  return Math.sqrt(sum / (a.width * a.height * 3));
}

module.exports = { rmse };
