// The benchmark's results as tables for a person and the verdict against the budgets. The results are
// the object bench.js writes as JSON; a measure that failed holds {error} in place of its numbers, one
// not chosen is absent.
'use strict';

const BUDGETS = { downloadMB: 12, firstFrameSeconds: 3 };

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

function fixed(value, digits) { return Number.isFinite(value) ? value.toFixed(digits) : '-'; }

// The budgets a result is over (or could not be held to), as lines; none: within budget.
function overBudget(results) {
  const lines = [];
  const { download, firstFrame, heap } = results;
  if (!download) {
    // not measured this run
  } else if (download.error) lines.push(`download size not measured: ${download.error}`);
  else if (download.gzipMB > BUDGETS.downloadMB)
    lines.push(`download ${fixed(download.gzipMB, 2)} MB is over the budget of ${BUDGETS.downloadMB} MB`);
  if (!firstFrame) {
    // not measured this run
  } else if (firstFrame.error) lines.push(`time to first frame not measured: ${firstFrame.error}`);
  else if (firstFrame.medianSeconds > BUDGETS.firstFrameSeconds)
    lines.push(`first frame at ${fixed(firstFrame.medianSeconds, 2)} s is over the budget of ${BUDGETS.firstFrameSeconds} s`);
  if (heap?.error) lines.push(`the heap over a career not measured: ${heap.error}`);
  else if (heap?.growing) {
    const late = heap.grewAt.filter(g => g.line >= heap.settledFrom).map(g => g.line);
    lines.push(`the wasm heap still grows after day line ${heap.settledFrom - 1}: at lines ${late.join(', ')}`);
  }
  return lines;
}

const shown = (measure, text) => (!measure ? null : measure.error ? measure.error : text());

function measureRows(results) {
  const { download: d, firstFrame: f, picture: p } = results;
  return [
    ['download (gzip)', shown(d, () => `${fixed(d.gzipMB, 2)} MB`), `${BUDGETS.downloadMB} MB`],
    ['first frame (median)', shown(f, () => `${fixed(f.medianSeconds, 2)} s  (${f.loadsSeconds.map(s => fixed(s, 2)).join(', ')})`),
     `${BUDGETS.firstFrameSeconds} s`],
    ['menu picture RMSE', shown(p, () => fixed(p.rmse, 4)), ''],
  ].filter(row => row[1] !== null);
}

function sceneRows(results) {
  return results.fps.map(s => [
    s.scene,
    s.browser.error ? s.browser.error : fixed(s.browser.fps, 1),
    s.desktop.error ? s.desktop.error : fixed(s.desktop.fps, 1),
    fixed(s.ratio, 2),
  ]);
}

// The settled rate is the game's own last mean frame time, after the adaptive resolution found its scale.
function phoneRows(results) {
  return results.phone.rows.map(r => [
    r.scene, r.adaptive ? 'on' : 'off',
    ...(r.error ? [r.error, '', '', ''] :
      [fixed(r.fps, 1), r.lastFrameMs > 0 ? fixed(1000 / r.lastFrameMs, 1) : '-', fixed(r.lastFrameMs, 1), fixed(r.renderScale, 3)]),
  ]);
}

function heapRows(heap) {
  if (heap.error) return [['wasm heap', heap.error]];
  const grew = heap.grewAt.map(g => `line ${g.line} (day ${g.day}) to ${fixed(g.toMB, 0)} MB`).join(', ') || 'never';
  return [
    ['day lines', `${heap.lines}: ${heap.days} days, ${heap.lost} lost, in ${fixed(heap.minutes, 1)} min`],
    ['wasm heap at the first frame', `${fixed(heap.startMB, 1)} MB`],
    ['wasm heap after day 1', `${fixed(heap.firstMB, 1)} MB`],
    ['wasm heap peak', `${fixed(heap.peakMB, 1)} MB (after the last day ${fixed(heap.lastMB, 1)} MB)`],
    ['grew', grew],
    [`after line ${heap.settledFrom - 1}`, heap.growing ? 'still growing' : 'bounded: no growth'],
    ['JS heap peak', heap.jsPeakMB === null ? '-' : `${fixed(heap.jsPeakMB, 1)} MB`],
  ];
}

function table(rows, header) {
  const all = [header, ...rows];
  const widths = header.map((_, i) => Math.max(...all.map(row => String(row[i]).length)));
  const line = row => row.map((cell, i) => String(cell).padEnd(widths[i])).join('  ').trimEnd();
  return [line(header), widths.map(w => '-'.repeat(w)).join('  '), ...rows.map(line)].join('\n');
}

// The whole report: the measures against their budgets, frames a second per scene beside the desktop's,
// on a throttled phone, and the heap over a career; each part only when it was measured.
function format(results) {
  const parts = [];
  const rows = measureRows(results);
  if (rows.length) parts.push(table(rows, ['measure', 'result', 'budget']));
  if (results.fps) parts.push(table(sceneRows(results), ['scene', 'browser fps', 'desktop fps', 'browser/desktop']));
  if (results.phone) {
    const { viewport: v, cpuRate, frames } = results.phone;
    parts.push(`a phone (${v.width}x${v.height} at ${v.deviceScaleFactor}x, touch), CPU ${cpuRate}x slower, ${frames} frames:\n` +
      table(phoneRows(results), ['scene', 'adaptive', 'fps', 'settled fps', 'last frame ms', 'render scale']));
  }
  if (results.heap) parts.push(table(heapRows(results.heap), ['career', 'result']));
  return parts.join('\n\n');
}

module.exports = { BUDGETS, median, overBudget, format };
