'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const test = require('node:test');
const { downloadOf } = require('../lib/download');

const ORIGIN = 'http://127.0.0.1:8642';

// A small site: the page and the code with their twins, a file without one, and a secret beside the root.
function site() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'bench-download-'));
  const root = path.join(top, 'site');
  const files = { 'index.html': 100, 'index.html.gz': 40, 'game.wasm': 1000, 'game.wasm.gz': 300, 'extra.css': 50 };
  fs.mkdirSync(path.join(root, 'sub'), { recursive: true });
  for (const [name, size] of Object.entries(files)) fs.writeFileSync(path.join(root, name), Buffer.alloc(size));
  fs.writeFileSync(path.join(top, 'secret'), Buffer.alloc(7));
  return root;
}

test('the files the page fetched, at their twins\' sizes, each once', () => {
  const root = site();
  const fetched = [
    { name: `${ORIGIN}/?frames=10`, encodedBodySize: 40 },
    { name: `${ORIGIN}/game.wasm`, encodedBodySize: 300 },
    { name: `${ORIGIN}/game.wasm`, encodedBodySize: 0 },  // a second request of the same file
    { name: `${ORIGIN}/extra.css`, encodedBodySize: 50 },
  ];
  const download = downloadOf(root, fetched, ORIGIN);
  assert.deepEqual(download.files.map(f => [f.file, f.gzipBytes]), [['index.html', 40], ['game.wasm', 300], ['extra.css', null]]);
  assert.equal(download.gzipBytes, 40 + 300 + 50);
  assert.equal(download.receivedBytes, 390);
  assert.deepEqual(download.withoutTwin, ['extra.css']);
  fs.rmSync(path.dirname(root), { recursive: true });
});

test('addresses that are no file of the site are listed apart and not counted', () => {
  const root = site();
  const names = [`${ORIGIN}/date`, 'http://example.org/index.html', `${ORIGIN}/%2E%2E%2Fsecret`, `${ORIGIN}/sub/`,
                 `${ORIGIN}/%E0%A4%A`];
  const download = downloadOf(root, names.map(name => ({ name, encodedBodySize: 5 })), ORIGIN);
  assert.deepEqual(download.files, []);
  assert.equal(download.gzipBytes, 0);
  assert.equal(download.notFiles.length, names.length);
  fs.rmSync(path.dirname(root), { recursive: true });
});
