'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');
const { parseTimings, rateOf } = require('../lib/desktop');
const { parseRateLine } = require('../lib/game_page');

test('the desktop rate counts the frames after the first, over the first to the last frame', () => {
  const stderr = 'warning: playing without sound\n' +
    'seagull: timings static_init=100 main=200 loaded=300 first_frame=1000000000 last_frame=7000000000 end=7100000000 simulated_s=10.0000 frames=601\n';
  const timings = parseTimings(stderr);
  assert.equal(timings.loaded, 300);
  assert.deepEqual(rateOf(timings), { frames: 600, seconds: 6, fps: 100 });
});

test('a desktop run without a usable timings line is an error', () => {
  const cases = [
    ['no line at all', 'seagull: 3 frames\n', /no first_frame/],
    ['a field missing', 'seagull: timings first_frame=1 frames=5\n', /no last_frame/],
    ['a single frame', 'seagull: timings first_frame=5 last_frame=5 frames=1\n', /ran 1 frames/],
  ];
  for (const [name, stderr, error] of cases) assert.throws(() => rateOf(parseTimings(stderr)), error, name);
});

test('the page\'s rate line and nothing else', () => {
  assert.deepEqual(parseRateLine('seagull: 599 frames in 23.05 s, 26.0 frames a second'),
                   { frames: 599, seconds: 23.05, fps: 26 });
  for (const line of ['seagull: run over (exit 0)', 'seagull: 599 frames in 23.05 s', 'x seagull: 1 frames in 1 s, 1 frames a second'])
    assert.equal(parseRateLine(line), null, line);
});
