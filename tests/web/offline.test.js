// Installed and offline: the first visit leaves a valid manifest and an active offline worker holding the
// whole build; with the network gone a reload still plays day one; a new build on the server replaces the
// cached one, each start wholly one build. Each test serves the site from a date service of its own (its
// own origin, so its own worker), through a link it can point at another build.
'use strict';

const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { launchBrowser, tempDir, DESKTOP } = require('./lib/browser');
const { GamePage, DAY_LINE } = require('./lib/game_page');
const { startDateService } = require('./lib/http');

const DAY_TIMEOUT = 360000;
const LOAD_TIMEOUT = 120000;

const cleanups = [];
after(async () => {
  for (const cleanup of cleanups.reverse()) await cleanup();
});

function site() {
  const dir = process.env.SEAGULL_WEB_SITE;
  if (!dir) throw new Error('SEAGULL_WEB_SITE is not set: run the tests through tests/web/run.sh');
  return dir;
}

// The files the worker of `dir` caches, read from its sw.js as the build wrote it.
function workerFiles(dir) {
  const text = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const list = /const kFiles = \[([^\]]*)\];/.exec(text);
  assert.ok(list, 'sw.js has no file list');
  return [...list[1].matchAll(/'([^']+)'/g)].map((m) => m[1]);
}

// A date service serving whatever the returned link points at; point() swaps the folder behind it.
async function servedThroughLink(folder) {
  const dir = tempDir('seagull-offline-root-');
  const link = path.join(dir, 'site');
  const point = (target) => {
    fs.rmSync(`${link}.next`, { force: true });
    fs.symlinkSync(target, `${link}.next`);
    fs.renameSync(`${link}.next`, link);  // atomic: a request sees one folder or the other
  };
  point(folder);
  const server = await startDateService(link);
  cleanups.push(() => {
    server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  return { ...server, point };
}

async function browserFor() {
  const chromium = await launchBrowser();
  cleanups.push(() => chromium.close());
  return chromium.browser;
}

async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewport(DESKTOP);
  const game = new GamePage(page);
  await game.goto(url);
  return game;
}

function activeWorker(game) {
  return game.waitInPage(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration && registration.active && registration.active.state === 'activated'
      && registration.active.scriptURL;
  }, LOAD_TIMEOUT);
}

// Every cache of the page's origin with the paths it holds, relative to the site.
function caches(game) {
  return game.page.evaluate(async () => {
    const out = {};
    for (const name of await window.caches.keys()) {
      const cache = await window.caches.open(name);
      out[name] = (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
    }
    return out;
  });
}

test('the first visit leaves a valid manifest and an active worker holding the whole build', { timeout: 300000 }, async () => {
  const server = await servedThroughLink(site());
  const browser = await browserFor();
  const game = await open(browser, server.base);
  await game.guard('offline-first-visit', async () => {
    assert.equal(await activeWorker(game), new URL('sw.js', server.base).href);
    const cdp = await game.page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], JSON.stringify(manifest.errors));
    assert.equal(manifest.url, new URL('manifest.webmanifest', server.base).href);
    const data = JSON.parse(manifest.data);
    assert.equal(data.name, 'Seagull Days');
    assert.equal(data.display, 'standalone');
    assert.equal(data.orientation, 'portrait');
    const icons = data.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
    for (const wanted of ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable'])
      assert.ok(icons.includes(wanted), `no ${wanted} icon in ${icons}`);
    // Each icon is a PNG of the size it claims (its IHDR's width and height).
    for (const icon of data.icons) {
      const png = fs.readFileSync(path.join(site(), icon.src));
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    const held = Object.entries(await caches(game));
    assert.equal(held.length, 1, `one cache of one build, not ${held.map(([name]) => name)}`);
    assert.deepEqual(held[0][1], workerFiles(site()).sort());
  });

  // Offline: the network is cut for the page and the server is gone too; /date cannot answer.
  await game.page.setOfflineMode(true);
  server.stop();
  await game.goto(new URL('?autoplay=1&days=1&seed=1', server.base).href);
  await game.guard('offline-day-one', async () => {
    const day = DAY_LINE.exec(await game.waitForLine(DAY_LINE, DAY_TIMEOUT));
    assert.equal(day[1], '1', day[0]);
    assert.equal(day[3], 'won', day[0]);
  });
});

// A copy of `from` that is another build: every file changed in a way its reader ignores, the worker with
// another build id, no gzip twins (the server then sends the plain files).
function makeBuildB(from, to) {
  const marks = {
    '.html': '\n<!-- build B -->\n', '.css': '\n/* build B */\n', '.js': '\n// build B\n',
    // A custom section named "b": wasm readers skip sections they do not know.
    '.wasm': Buffer.from([0, 2, 1, 0x62]),
    // After the packed content's last byte (the loader reads by offsets) and after a PNG's end chunk.
    '.data': Buffer.from('build B'), '.png': Buffer.from('build B'),
  };
  for (const file of [...workerFiles(from), 'sw.js']) {
    const target = path.join(to, file);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    let body = fs.readFileSync(path.join(from, file));
    if (file === 'sw.js') body = Buffer.from(body.toString().replace(/const kBuild = '([^']*)'/, "const kBuild = 'B-$1'"));
    if (file.endsWith('.webmanifest')) {
      body = Buffer.from(JSON.stringify({ ...JSON.parse(body), description: 'build B' }));
    } else {
      body = Buffer.concat([body, Buffer.from(marks[path.extname(file)])]);
    }
    fs.writeFileSync(target, body);
  }
}

function sha(buffer) {
  return crypto.createHash('sha256').update(buffer).digest('hex');
}

// Starts the game on a new page and resolves, once its first picture is drawn, with the build ('A' or 'B')
// each file it loaded came from, by contents.
async function startAndTrace(browser, base, builds) {
  const page = await browser.newPage();
  await page.setViewport(DESKTOP);
  const game = new GamePage(page);
  const bodies = [];
  page.on('response', (response) => {
    const url = new URL(response.url());
    if (url.origin !== new URL(base).origin || url.pathname === '/date') return;
    const file = url.pathname === '/' ? 'index.html' : url.pathname.slice(1);
    bodies.push(response.buffer().then((body) => [file, sha(body)], (error) => [file, `unread: ${error.message}`]));
  });
  await game.goto(base);
  await game.guard('offline-start', () => game.waitInPage(() => window.seagull.firstFrameAt !== null, LOAD_TIMEOUT));
  const from = {};
  for (const [file, digest] of await Promise.all(bodies)) {
    from[file] = Object.keys(builds).find((name) => builds[name][file] === digest) || `neither (${digest})`;
  }
  return { game, from };
}

function digests(dir) {
  return Object.fromEntries(workerFiles(dir).map((file) => [file, sha(fs.readFileSync(path.join(dir, file)))]));
}

function assertAllFrom(from, build, when) {
  for (const file of ['index.html', 'page.js', 'page.css', 'seagull.js', 'seagull.wasm', 'seagull.data'])
    assert.ok(file in from, `${when}: the page never loaded ${file} (${Object.keys(from)})`);
  for (const [file, which] of Object.entries(from)) assert.equal(which, build, `${when}: ${file}`);
}

// The service worker versions of the browser as DevTools lists them, kept up to date.
async function workerVersions(browser) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  const versions = new Map();
  cdp.on('ServiceWorker.workerVersionUpdated', ({ versions: updated }) => {
    for (const version of updated) versions.set(version.versionId, version.status);
  });
  await cdp.send('ServiceWorker.enable');
  return versions;
}

async function until(check, timeoutMs, what) {
  const end = Date.now() + timeoutMs;
  while (!check()) {
    if (Date.now() > end) throw new Error(`${what} within ${timeoutMs / 1000} s`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test('a new build on the server replaces the cached one, each start wholly one build', { timeout: 600000 }, async () => {
  const siteB = tempDir('seagull-offline-build-b-');
  cleanups.push(() => fs.rmSync(siteB, { recursive: true, force: true }));
  makeBuildB(site(), siteB);
  const builds = { A: digests(site()), B: digests(siteB) };
  for (const file of Object.keys(builds.A)) assert.notEqual(builds.A[file], builds.B[file], `build B's ${file}`);

  const server = await servedThroughLink(site());
  const browser = await browserFor();
  const versions = await workerVersions(browser);
  const first = await open(browser, server.base);
  await first.guard('offline-build-a', () => activeWorker(first));
  await first.page.close();

  server.point(siteB);
  // The start that finds build B plays the cached A whole, while B's worker caches B and waits.
  const second = await startAndTrace(browser, server.base, builds);
  assertAllFrom(second.from, 'A', 'the start that found build B');
  await second.game.guard('offline-b-installed', () => second.game.waitInPage(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration.waiting !== null && registration.waiting.state === 'installed';
  }, LOAD_TIMEOUT));
  await second.game.page.close();
  await until(() => [...versions.values()].filter((status) => status === 'activated').length === 1
    && [...versions.values()].includes('redundant'), 30000, 'build B\'s worker did not take over');

  const third = await startAndTrace(browser, server.base, builds);
  assertAllFrom(third.from, 'B', 'the next start');
  const held = Object.keys(await caches(third.game));
  assert.equal(held.length, 1, `build A's cache is gone: ${held}`);
  assert.ok(held[0].endsWith('B-' + /const kBuild = '([^']*)'/.exec(fs.readFileSync(path.join(site(), 'sw.js'), 'utf8'))[1]), held[0]);
});

// The id the web build writes into the worker for the files `files` of `dir` (cmake's exit status on error).
function writeWorker(dir, files) {
  const source = path.join(__dirname, '..', '..');
  const run = spawnSync('cmake', [`-DSITE_DIR=${dir}`, `-DTEMPLATE=${path.join(source, 'web', 'sw.js')}`,
    `-DFILES=${files.join('|')}`, '-P', path.join(source, 'cmake', 'ServiceWorker.cmake')], { encoding: 'utf8' });
  if (run.status !== 0) return { status: run.status, error: run.stderr };
  return { status: 0, build: /const kBuild = '([^']*)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1],
           files: workerFiles(dir) };
}

test('the build id written into the worker changes with any listed file and only then', () => {
  const dir = tempDir('seagull-offline-id-');
  cleanups.push(() => fs.rmSync(dir, { recursive: true, force: true }));
  fs.mkdirSync(path.join(dir, 'icons'));
  const files = ['index.html', 'seagull.wasm', 'icons/icon-192.png'];
  const write = (contents) => files.forEach((file, n) => fs.writeFileSync(path.join(dir, file), contents[n]));
  write(['page', 'code', 'icon']);
  const base = writeWorker(dir, files);
  assert.equal(base.status, 0, base.error);
  assert.deepEqual(base.files, files);
  const cases = [
    { what: 'the same files again', contents: ['page', 'code', 'icon'], same: true },
    { what: 'one byte of the program', contents: ['page', 'codf', 'icon'], same: false },
    { what: 'an icon in a folder', contents: ['page', 'code', 'icon!'], same: false },
    { what: 'bytes moved between files', contents: ['pagec', 'ode', 'icon'], same: false },
  ];
  for (const { what, contents, same } of cases) {
    write(contents);
    const next = writeWorker(dir, files);
    assert.equal(next.status, 0, next.error);
    assert.equal(next.build === base.build, same, `${what}: ${base.build} then ${next.build}`);
  }
  const missing = writeWorker(dir, [...files, 'seagull.data']);
  assert.notEqual(missing.status, 0, 'a listed file that is not there fails the build');
});
