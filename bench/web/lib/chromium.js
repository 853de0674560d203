// Headless chromium for the benchmark: software WebGL 2 (SwiftShader), a fresh profile per launch (so a
// load is a first visit: no HTTP cache, no compiled WebAssembly kept), optionally pinned to CPUs.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { chromiumPath, chromiumArgs: sharedArgs } = require('../../../tools/web/chromium');

const PINNED = path.join(__dirname, '..', 'pinned-chromium.sh');

// The desktop game's window: portrait, 540x960, one pixel per CSS pixel.
const WINDOW = { width: 540, height: 960, deviceScaleFactor: 1 };

// `unthrottled`: animation frames as fast as the page draws them, not at the display's 60 Hz.
function chromiumArgs(profile, unthrottled) {
  const extra = [`--window-size=${WINDOW.width},${WINDOW.height}`];
  if (unthrottled) extra.push('--disable-frame-rate-limit', '--disable-gpu-vsync');
  return sharedArgs(profile, extra);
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
