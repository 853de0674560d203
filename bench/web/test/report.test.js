'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');
const { median, overBudget, format } = require('../lib/report');

function results(download, firstFrame) {
  const scene = { scene: 'menu', browser: { fps: 30 }, desktop: { fps: 90 }, ratio: 1 / 3 };
  return { download, firstFrame, picture: { rmse: 0.0123 }, fps: [scene, { ...scene, scene: 'poop fall', browser: { error: 'timed out' }, ratio: NaN }] };
}
const within = { gzipMB: 4 };
const fast = { medianSeconds: 0.8, loadsSeconds: [0.7, 0.8, 0.9] };

test('the budgets: 12 MB of download, 3 s to the first frame', () => {
  const cases = [
    ['within both', within, fast, []],
    ['at the budgets exactly', { gzipMB: 12 }, { ...fast, medianSeconds: 3 }, []],
    ['download over', { gzipMB: 12.5 }, fast, [/download 12\.50 MB/]],
    ['first frame over', within, { ...fast, medianSeconds: 3.2 }, [/first frame at 3\.20 s/]],
    ['not measured is not within', { error: 'no server' }, { error: 'no server' }, [/download size not measured/, /first frame not measured/]],
  ];
  for (const [name, download, firstFrame, expected] of cases) {
    const lines = overBudget(results(download, firstFrame));
    assert.equal(lines.length, expected.length, name);
    expected.forEach((pattern, i) => assert.match(lines[i], pattern, name));
  }
});

test('the table shows every measure, each scene\'s rates and ratio, and a failed run\'s error', () => {
  const text = format(results(within, fast));
  for (const expected of [/download \(gzip\)\s+4\.00 MB\s+12 MB/, /0\.80 s\s+\(0\.70, 0\.80, 0\.90\)/, /RMSE\s+0\.0123/,
                          /menu\s+30\.0\s+90\.0\s+0\.33/, /poop fall\s+timed out\s+90\.0\s+-/])
    assert.match(text, expected);
});

test('the median of an odd and an even count', () => {
  assert.equal(median([3, 1, 2]), 2);
  assert.equal(median([4, 1, 3, 2]), 2.5);
});

test('the throttled phone\'s table: each scene with the adaptive resolution on and off, and a failed run\'s error', () => {
  const phone = {
    viewport: { width: 412, height: 915, deviceScaleFactor: 2.625 }, cpuRate: 4, frames: 600,
    rows: [
      { scene: 'menu', adaptive: true, fps: 24.5, lastFrameMs: 33.3, renderScale: 0.612 },
      { scene: 'menu', adaptive: false, fps: 9.8, lastFrameMs: 0, renderScale: 1 },
      { scene: 'poop fall', adaptive: true, error: 'no console line within 300 s' },
    ],
  };
  const text = format({ phone });
  for (const expected of [/412x915 at 2\.625x, touch\), CPU 4x slower, 600 frames/, /menu\s+on\s+24\.5\s+30\.0\s+33\.3\s+0\.612/,
                          /menu\s+off\s+9\.8\s+-\s+0\.0\s+1\.000/, /poop fall\s+on\s+no console line within 300 s/])
    assert.match(text, expected);
});
