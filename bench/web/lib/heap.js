// The wasm heap over a long autoplayed career: its size taken in the page at the moment each day line is
// printed, and whether it keeps growing. The heap of a wasm page only ever grows (memory.grow, never a
// shrink), so its size is the high-water mark of what the game has asked for; a game that frees what a
// day took reaches its size in the first days and stays there, one that leaks grows on to the last.
'use strict';

// Runs in the page before its own scripts (evaluateOnNewDocument): a sample at each day line, taken
// inside the console call so that no script polls the page while it plays.
function recordHeapAtDayLines() {
  window.__seagullHeap = [];
  const log = console.log.bind(console);
  console.log = (...args) => {
    if (typeof args[0] === 'string' && args[0].startsWith('day ')) {
      window.__seagullHeap.push({
        line: args[0],
        wasmBytes: window.Module && Module.HEAP8 ? Module.HEAP8.length : null,
        jsBytes: performance.memory ? performance.memory.usedJSHeapSize : null,
      });
    }
    log(...args);
  };
}

const DAY_NUMBER = /^day (\d+)\b/;

// Day lines from the `settledFrom`th on (1-based) must not grow the heap: the first ones bring in each
// mission and location once, and a heap that still grows after that grows with the play. A day line is one
// attempt (a lost day is played again under the same number), so lines and days are counted apart.
function heapGrowth(samples, settledFrom) {
  if (!samples.length) throw new Error('no day line was printed');
  const bytes = samples.map((s, i) => {
    if (!Number.isFinite(s.wasmBytes)) throw new Error(`day line ${i + 1} has no heap size: ${s.line}`);
    return s.wasmBytes;
  });
  const dayOf = i => Number((DAY_NUMBER.exec(samples[i].line) || [])[1]);
  const grewAt = [];
  for (let i = 1; i < bytes.length; ++i)
    if (bytes[i] > bytes[i - 1]) grewAt.push({ line: i + 1, day: dayOf(i), fromMB: bytes[i - 1] / 2 ** 20, toMB: bytes[i] / 2 ** 20 });
  const js = samples.map(s => s.jsBytes).filter(Number.isFinite);
  return {
    lines: bytes.length,
    days: new Set(samples.map((_, i) => dayOf(i))).size,
    lost: samples.filter(s => !/\bwon\b/.test(s.line)).length,
    firstMB: bytes[0] / 2 ** 20,
    peakMB: Math.max(...bytes) / 2 ** 20,
    lastMB: bytes[bytes.length - 1] / 2 ** 20,
    jsPeakMB: js.length ? Math.max(...js) / 2 ** 20 : null,
    grewAt,
    settledFrom,
    growing: grewAt.some(g => g.line >= settledFrom),
  };
}

module.exports = { recordHeapAtDayLines, heapGrowth };
