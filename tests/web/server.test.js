// The date service as the web edition's server: the date, the build with the types a browser needs and its
// gzip twins, and nothing outside its folder, whatever the path says.
'use strict';

const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { get, startDateService } = require('./lib/http');
const { launchBrowser, tempDir } = require('./lib/browser');

const DATE_REPLY = /^\d\d-\d\d-\d{4}\/\d\d:\d\d:\d\d\s*$/;

describe('the served build', () => {
  const base = process.env.SEAGULL_WEB_URL;
  const site = process.env.SEAGULL_WEB_SITE;

  test('answers /date with today in MM-DD-YYYY/HH:MM:SS', async () => {
    const reply = await get(base, '/date');
    assert.equal(reply.status, 200);
    assert.match(reply.body.toString(), DATE_REPLY);
  });

  test('serves the page at / and the game with its types', async () => {
    const cases = [
      ['/', 'index.html', /^text\/html/],
      ['/?autoplay=1&days=1', 'index.html', /^text\/html/],
      ['/seagull.js', 'seagull.js', /javascript/],
      ['/seagull.wasm', 'seagull.wasm', /^application\/wasm$/],
    ];
    for (const [rawPath, file, type] of cases) {
      const reply = await get(base, rawPath);
      assert.equal(reply.status, 200, rawPath);
      assert.match(reply.headers['content-type'] || '', type, rawPath);
      assert.equal(reply.headers['content-encoding'], undefined, `${rawPath} asked for no gzip`);
      assert.ok(reply.body.equals(fs.readFileSync(path.join(site, file))), `${rawPath}: not the bytes of ${file}`);
    }
  });

  test('sends the .gz twin to a client that accepts gzip, typed as the file it stands for', async () => {
    for (const file of ['seagull.wasm', 'seagull.data', 'seagull.js']) {
      if (!fs.existsSync(path.join(site, `${file}.gz`))) assert.fail(`the build has no ${file}.gz`);
      const reply = await get(base, `/${file}`, { 'Accept-Encoding': 'gzip, deflate, br' });
      assert.equal(reply.status, 200, file);
      assert.equal(reply.headers['content-encoding'], 'gzip', file);
      assert.ok(zlib.gunzipSync(reply.body).equals(fs.readFileSync(path.join(site, file))), `${file}: twin differs`);
    }
    const wasm = await get(base, '/seagull.wasm', { 'Accept-Encoding': 'gzip' });
    assert.equal(wasm.headers['content-type'], 'application/wasm');
  });

  test('a page of the site reads /date from its own origin and compiles the game as it streams', async () => {
    const chromium = await launchBrowser();
    try {
      const page = await chromium.browser.newPage();
      // The page itself is not started: only what the browser does with the server's answers is looked at.
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith('/seagull.js') ? r.abort() : r.continue()));
      await page.goto(base, { waitUntil: 'load' });
      const seen = await page.evaluate(async () => {
        const date = await (await fetch('/date')).text();
        const module = await WebAssembly.compileStreaming(fetch('seagull.wasm'));
        return { date, imports: WebAssembly.Module.imports(module).length };
      });
      assert.match(seen.date, DATE_REPLY);
      assert.ok(seen.imports > 0, 'the compiled game imports nothing');
    } finally {
      await chromium.close();
    }
  });
});

describe('a served folder with a secret beside it', () => {
  let fixture;
  let server;

  before(async () => {
    fixture = tempDir('seagull-web-root-');
    const root = path.join(fixture, 'root');
    fs.mkdirSync(path.join(root, 'sub'), { recursive: true });
    fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html><title>root</title>');
    fs.writeFileSync(path.join(root, 'sub', 'page.txt'), 'inside');
    fs.writeFileSync(path.join(fixture, 'secret.txt'), 'SECRET outside the root');
    fs.mkdirSync(path.join(fixture, 'rootless'));
    fs.writeFileSync(path.join(fixture, 'rootless', 'index.html'), 'SECRET sibling folder');
    fs.symlinkSync(path.join(fixture, 'secret.txt'), path.join(root, 'link.txt'));
    fs.symlinkSync(fixture, path.join(root, 'up'));
    server = await startDateService(root);
  });
  after(() => {
    server?.stop();
    if (fixture) fs.rmSync(fixture, { recursive: true, force: true });
  });

  test('serves what is inside', async () => {
    for (const [rawPath, body] of [['/sub/page.txt', 'inside'], ['/', '<!doctype html><title>root</title>']]) {
      const reply = await get(server.base, rawPath);
      assert.equal(reply.status, 200, rawPath);
      assert.equal(reply.body.toString(), body, rawPath);
    }
  });

  test('refuses every way out of the root and lists no folder', async () => {
    const refused = [
      '/../secret.txt',
      '/sub/../../secret.txt',
      '/%2e%2e/secret.txt',
      '/%2E%2E/secret.txt',
      '/.%2e/secret.txt',
      '/%2e%2e%2fsecret.txt',
      '/sub/%2e%2e/%2e%2e/secret.txt',
      '/..%2f..%2fsecret.txt',
      '/%252e%252e/secret.txt',
      '/../rootless/index.html',
      '/link.txt',
      '/up/secret.txt',
      '/sub/',
      '/sub',
      '/up/',
    ];
    for (const rawPath of refused) {
      const reply = await get(server.base, rawPath);
      assert.equal(reply.status, 404, `${rawPath} answered ${reply.status}`);
      assert.ok(!reply.body.toString().includes('SECRET'), `${rawPath} leaked the secret`);
      assert.ok(!reply.body.toString().includes('page.txt'), `${rawPath} listed the folder`);
    }
  });
});
