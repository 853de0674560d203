// The benchmark's results as one table for a person and the verdict against the budgets. The results are
// the object bench.js writes as JSON; a measure that failed holds {error} in place of its numbers.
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
  const { download, firstFrame } = results;
  if (download.error) lines.push(`download size not measured: ${download.error}`);
  else if (download.gzipMB > BUDGETS.downloadMB)
    lines.push(`download ${fixed(download.gzipMB, 2)} MB is over the budget of ${BUDGETS.downloadMB} MB`);
  if (firstFrame.error) lines.push(`time to first frame not measured: ${firstFrame.error}`);
  else if (firstFrame.medianSeconds > BUDGETS.firstFrameSeconds)
    lines.push(`first frame at ${fixed(firstFrame.medianSeconds, 2)} s is over the budget of ${BUDGETS.firstFrameSeconds} s`);
  return lines;
}

function measureRows(results) {
  const { download: d, firstFrame: f, picture: p } = results;
  return [
    ['download (gzip)', d.error ? d.error : `${fixed(d.gzipMB, 2)} MB`, `${BUDGETS.downloadMB} MB`],
    ['first frame (median)', f.error ? f.error : `${fixed(f.medianSeconds, 2)} s  (${f.loadsSeconds.map(s => fixed(s, 2)).join(', ')})`,
     `${BUDGETS.firstFrameSeconds} s`],
    ['menu picture RMSE', p.error ? p.error : fixed(p.rmse, 4), ''],
  ];
}

function sceneRows(results) {
  return results.fps.map(s => [
    s.scene,
    s.browser.error ? s.browser.error : fixed(s.browser.fps, 1),
    s.desktop.error ? s.desktop.error : fixed(s.desktop.fps, 1),
    fixed(s.ratio, 2),
  ]);
}

function table(rows, header) {
  const all = [header, ...rows];
  const widths = header.map((_, i) => Math.max(...all.map(row => String(row[i]).length)));
  const line = row => row.map((cell, i) => String(cell).padEnd(widths[i])).join('  ').trimEnd();
  return [line(header), widths.map(w => '-'.repeat(w)).join('  '), ...rows.map(line)].join('\n');
}

// The whole report: the measures against their budgets, then frames a second per scene.
function format(results) {
  return [
    table(measureRows(results), ['measure', 'result', 'budget']),
    '',
    table(sceneRows(results), ['scene', 'browser fps', 'desktop fps', 'browser/desktop']),
  ].join('\n');
}

module.exports = { BUDGETS, median, overBudget, format };
