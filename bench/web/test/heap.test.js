'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');
const { heapGrowth } = require('../lib/heap');
const { overBudget, format } = require('../lib/report');

const MB = 2 ** 20;
const days = (...mbs) => mbs.map((mb, i) => ({ line: `day ${i + 1}  PoopGame  won  attempt 1`, wasmBytes: mb * MB, jsBytes: 8 * MB }));

test('the heap grows in the first days and then holds, or grows on with the days played', () => {
  const cases = [
    ['flat from the start', days(64, 64, 64, 64), 3, { peakMB: 64, grewAt: [], growing: false }],
    ['grew while settling', days(64, 80, 96, 96, 96), 4, { peakMB: 96, grewAt: [2, 3], growing: false }],
    ['grew on the settling day itself', days(64, 64, 80), 3, { peakMB: 80, grewAt: [3], growing: true }],
    ['a leak: a step every few days', days(64, 64, 77, 77, 92, 92, 110), 3, { peakMB: 110, grewAt: [3, 5, 7], growing: true }],
  ];
  for (const [name, samples, settledFrom, want] of cases) {
    const got = heapGrowth(samples, settledFrom);
    assert.equal(got.peakMB, want.peakMB, name);
    assert.deepEqual(got.grewAt.map(g => g.line), want.grewAt, name);
    assert.equal(got.growing, want.growing, name);
    assert.equal(got.days, samples.length, name);
  }
});

test('a lost day played again is one more line of the same day', () => {
  const samples = days(64, 64, 80, 80);
  samples[2].line = 'day 2  BoatGame  lost  attempt 2';
  samples[3].line = 'day 3  StealGame  won  attempt 1';
  samples[1].line = 'day 2  BoatGame  lost  attempt 1';
  const got = heapGrowth(samples, 3);
  assert.deepEqual({ lines: got.lines, days: got.days, lost: got.lost }, { lines: 4, days: 3, lost: 2 });
  assert.deepEqual(got.grewAt.map(g => [g.line, g.day]), [[3, 2]]);
});

test('a career without heap sizes is an error, not a flat line', () => {
  assert.throws(() => heapGrowth([], 3), /no day line/);
  assert.throws(() => heapGrowth([...days(64), { line: 'day 2  StealGame  won', wasmBytes: null }], 3), /day line 2 has no heap size/);
});

test('a heap still growing late in the career is over budget and said so in its table', () => {
  const heap = { startMB: 64, minutes: 12, ...heapGrowth(days(64, 64, 80, 96), 3) };
  const results = { heap };
  assert.deepEqual(overBudget(results), ['the wasm heap still grows after day line 2: at lines 3, 4']);
  const text = format(results);
  for (const expected of [/wasm heap peak\s+96\.0 MB/, /grew\s+line 3 \(day 3\) to 80 MB, line 4 \(day 4\) to 96 MB/,
                          /after line 2\s+still growing/, /day lines\s+4: 4 days, 0 lost/])
    assert.match(text, expected);
  assert.doesNotMatch(text, /download/, 'a measure not taken is not shown');
  assert.deepEqual(overBudget({ heap: { ...heap, ...heapGrowth(days(64, 80, 80, 80), 3) } }), []);
});
