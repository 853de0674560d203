// What a first visit downloads: every file of the site the page fetched (the browser's own resource
// timing lists them, the page itself included), counted at its .gz twin's size, which the date service
// sends to a browser that accepts gzip. The browser's count of body bytes received is kept beside it, so
// a server that stopped sending the twins shows up as a difference rather than going unseen.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

// The site's file that `url` names ("/" is index.html), or null for an address that is no file of the site
// (the calendar's /date, another origin, a path leaving the root).
function siteFile(site, url, origin) {
  const address = new URL(url);
  if (address.origin !== origin) return null;
  let relative;
  try {
    relative = decodeURIComponent(address.pathname);
  } catch {
    return null;
  }
  if (relative.endsWith('/')) relative += 'index.html';
  const file = path.resolve(site, '.' + relative);
  if (!file.startsWith(path.resolve(site) + path.sep)) return null;
  return fs.statSync(file, { throwIfNoEntry: false })?.isFile() ? file : null;
}

// `fetched`: the resource timing entries of one load ({name, encodedBodySize}). Sizes in bytes.
function downloadOf(site, fetched, origin) {
  const files = new Map();
  const others = [];
  for (const entry of fetched) {
    const file = siteFile(site, entry.name, origin);
    if (!file) {
      others.push(entry.name);
      continue;
    }
    if (files.has(file)) continue;
    const twin = fs.statSync(file + '.gz', { throwIfNoEntry: false });
    files.set(file, {
      file: path.relative(site, file),
      bytes: fs.statSync(file).size,
      gzipBytes: twin ? twin.size : null,
      receivedBytes: entry.encodedBodySize,
    });
  }
  const list = [...files.values()];
  const sum = key => list.reduce((total, f) => total + (f[key] ?? f.bytes), 0);
  return {
    files: list,
    gzipBytes: sum('gzipBytes'),
    receivedBytes: sum('receivedBytes'),
    withoutTwin: list.filter(f => f.gzipBytes === null).map(f => f.file),
    notFiles: others,
  };
}

module.exports = { downloadOf, siteFile };
