// The desktop build on the same scenes: build/bin/seagull in its offscreen window, fixed frames as fast as
// it can draw them, under taskset like the browser. Its --timings line (app/RunTimings.h) gives the first
// and the last frame's moments; the rate is counted as the page counts its own (BrowserLoop): the frames
// after the first (which also loads the location) over the time from the first frame's end to the last's.
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// The --timings line's fields as numbers ({first_frame: ns, frames: F, ...}), or null without one.
function parseTimings(output) {
  const at = output.indexOf('seagull: timings ');
  if (at < 0) return null;
  const line = output.slice(at + 'seagull: timings '.length).split('\n')[0];
  const fields = {};
  for (const field of line.trim().split(/\s+/)) {
    const eq = field.indexOf('=');
    if (eq > 0) fields[field.slice(0, eq)] = Number(field.slice(eq + 1));
  }
  return fields;
}

// frames a second from the timings, or an error saying which field is missing or wrong.
function rateOf(timings) {
  for (const name of ['first_frame', 'last_frame', 'frames'])
    if (!Number.isFinite(timings?.[name])) throw new Error(`the desktop's --timings line has no ${name}`);
  const timed = timings.frames - 1;
  const seconds = (timings.last_frame - timings.first_frame) / 1e9;
  if (timed < 1 || !(seconds > 0)) throw new Error(`the desktop ran ${timings.frames} frames in ${seconds} s`);
  return { frames: timed, seconds, fps: timed / seconds };
}

function runProcess(command, args, seconds) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', chunk => { stderr += chunk; });
    const timer = setTimeout(() => child.kill('SIGKILL'), seconds * 1000);
    child.on('error', reject);
    child.on('close', (code, signal) => {
      clearTimeout(timer);
      resolve({ code, signal, stderr });
    });
  });
}

// Runs `frames` frames of the desktop game on a fresh save folder, with the scene's extra arguments, and
// writes the last picture to `screenshot`. Returns the rate.
async function runDesktop({ binDir, cpus, dateUrl, frames, seed, extraArgs = [], screenshot, seconds = 600 }) {
  const saveDir = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'seagull-bench-save-'));
  const args = ['-c', cpus, path.join(binDir, 'seagull'), '--frames', String(frames), '--seed', String(seed),
                '--screenshot', screenshot, '--save-dir', saveDir, '--date-url', dateUrl, '--timings',
                ...extraArgs];
  try {
    const run = await runProcess('taskset', args, seconds);
    if (run.code !== 0) {
      const last = run.stderr.trim().split('\n').slice(-3).join(' / ');
      throw new Error(`the desktop game ended with ${run.signal || `exit ${run.code}`}: ${last}`);
    }
    return rateOf(parseTimings(run.stderr));
  } finally {
    fs.rmSync(saveDir, { recursive: true, force: true });
  }
}

module.exports = { runDesktop, parseTimings, rateOf };
