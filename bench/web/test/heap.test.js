'use strict';

const assert = require('node:assert/strict');
const test = require('node:test');
const { heapGrowth } = require('../lib/heap');
const { overBudget, format } = require('../lib/report');

const MB = 2 ** 20;
const days = (...mbs) => mbs.map((mb, i) => ({ line: `day ${i + 1}  PoopGame  won`, wasmBytes: mb * MB, jsBytes: 8 * MB }));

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
    assert.deepEqual(got.grewAt.map(g => g.day), want.grewAt, name);
    assert.equal(got.growing, want.growing, name);
    assert.equal(got.days, samples.length, name);
  }
});

test('a career without heap sizes is an error, not a flat line', () => {
  assert.throws(() => heapGrowth([], 3), /no day line/);
  assert.throws(() => heapGrowth([...days(64), { line: 'day 2  StealGame  won', wasmBytes: null }], 3), /day line 2 has no heap size/);
});

test('a heap still growing late in the career is over budget and said so in its table', () => {
  const heap = { startMB: 64, minutes: 12, lost: 0, ...heapGrowth(days(64, 64, 80, 96), 3) };
  const results = { heap };
  assert.deepEqual(overBudget(results), ['the wasm heap still grows after day 2: on days 3, 4']);
  const text = format(results);
  for (const expected of [/wasm heap peak\s+96\.0 MB/, /grew\s+day 3 to 80, day 4 to 96/, /after day 2\s+still growing/])
    assert.match(text, expected);
  assert.doesNotMatch(text, /download/, 'a measure not taken is not shown');
  assert.deepEqual(overBudget({ heap: { ...heap, ...heapGrowth(days(64, 80, 80, 80), 3) } }), []);
});
