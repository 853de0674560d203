'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');
const { PNG } = require('pngjs');
const { rmse } = require('../lib/picture');

// A PNG of `width`x`height` whose pixel at (x, y) is paint(x, y) = [r, g, b, a].
function png(width, height, paint) {
  const image = new PNG({ width, height });
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) image.data.set(paint(x, y), (y * width + x) * 4);
  return PNG.sync.write(image);
}
const flat = colour => png(4, 2, () => colour);

test('the RMSE over red, green and blue on 0..1', () => {
  const cases = [
    ['the same picture', flat([10, 200, 30, 255]), flat([10, 200, 30, 255]), 0],
    ['black against white', flat([0, 0, 0, 255]), flat([255, 255, 255, 255]), 1],
    ['alpha is left out', flat([0, 0, 0, 0]), flat([0, 0, 0, 255]), 0],
    ['one channel of three fully off', flat([255, 0, 0, 255]), flat([0, 0, 0, 255]), Math.sqrt(1 / 3)],
    // half the pixels fully off in every channel: mean square 1/2
    ['half the pixels', png(4, 2, x => (x < 2 ? [255, 255, 255, 255] : [0, 0, 0, 255])), flat([0, 0, 0, 255]),
     Math.sqrt(1 / 2)],
  ];
  for (const [name, a, b, expected] of cases) assert.ok(Math.abs(rmse(a, b) - expected) < 1e-12, name);
});

test('pictures of different sizes are refused, not compared', () => {
  assert.throws(() => rmse(png(4, 2, () => [0, 0, 0, 255]), png(2, 4, () => [0, 0, 0, 255])), /4x2 and 2x4/);
});
