// Headless chromium as the web tests (tests/web) and the browser benchmark (bench/web) start it: Debian's
// chromium from PATH, and the flags these machines need for WebGL 2 without a GPU (SwiftShader), with no
// background networking (the network here is closed) and no throttling of pages chromium thinks are in the
// background (pages run side by side; throttled, a day of play takes minutes).
'use strict';

const fs = require('node:fs');
const path = require('node:path');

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
  throw new Error('no chromium on PATH (tests/web/run.sh and bench/web/run.sh install Debian\'s chromium)');
}

// The flags for a browser on `profileDir`, then `extra`. --no-sandbox only as root, where chromium will not
// start without it.
function chromiumArgs(profileDir, extra = []) {
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', `--user-data-dir=${profileDir}`,
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows', ...extra,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

module.exports = { chromiumPath, chromiumArgs };
