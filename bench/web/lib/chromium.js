// Headless chromium for the benchmark: software WebGL 2 (SwiftShader), a fresh profile per launch (so a
// load is a first visit: no HTTP cache, no compiled WebAssembly kept), optionally pinned to CPUs.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const PINNED = path.join(__dirname, '..', 'pinned-chromium.sh');

// The desktop game's window: portrait, 540x960, one pixel per CSS pixel.
const WINDOW = { width: 540, height: 960, deviceScaleFactor: 1 };

function chromiumPath() {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (bench/web/run.sh installs Debian\'s chromium)');
}

// `unthrottled`: animation frames as fast as the page draws them, not at the display's 60 Hz.
function chromiumArgs(profile, unthrottled) {
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', `--user-data-dir=${profile}`, `--window-size=${WINDOW.width},${WINDOW.height}`,
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  if (unthrottled) args.push('--disable-frame-rate-limit', '--disable-gpu-vsync');
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// A browser on a new empty profile; `cpus` (a taskset list such as "0,1") pins it. close() also removes
// the profile.
async function launch({ cpus = null, unthrottled = false } = {}) {
  const profile = fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), 'seagull-bench-profile-'));
  const chromium = chromiumPath();
  const browser = await puppeteer.launch({
    executablePath: cpus ? PINNED : chromium,
    env: { ...process.env, SEAGULL_BENCH_CPUS: cpus || '', SEAGULL_BENCH_CHROMIUM: chromium },
    headless: true,
    ignoreDefaultArgs: ['--headless'],
    args: chromiumArgs(profile, unthrottled),
    defaultViewport: WINDOW,
    protocolTimeout: 900000,
  });
  return {
    browser,
    async close() {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { launch, chromiumArgs, WINDOW };
