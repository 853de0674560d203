// The offline worker: keeps one build of the game (every file of the site but /date) in a cache named after
// the build, so the game starts and plays with no network once it has been opened. The web build writes
// this file into the site with the build's id (a hash of every file below) and the list of those files.
//
// How a start picks the build: a page is controlled for its whole life by the worker that was active when
// it was opened, and each worker answers only from its own build's cache. So every file of one page comes
// from one build, never a mix:
//   - first visit: the page loads from the network; this worker installs by caching the whole list in one
//     cache.addAll (all or nothing: a failed file leaves no worker and no half cache) and takes over the
//     next start;
//   - a start after the server got a new build: the browser opens the game from the old worker's cache at
//     once (no waiting on the network) and meanwhile fetches this script, sees another build id and
//     installs the new worker, which caches the new build whole and then waits;
//   - once no page of the old build is open (the app closed; a reload does not count, its old page is still
//     there while the new one loads) the new worker activates and deletes every other build's cache: the
//     start after that is the new build.
// skipWaiting and clients.claim are left out on purpose: either would hand a running page to another
// build's worker halfway through its loading.
//
// /date is never answered here: offline its fetch fails in the game as any failed fetch does, and the
// calendar waits as on the desktop. Requests outside the list go to the network untouched.
'use strict';

const kBuild = '@SEAGULL_BUILD_ID@';
const kFiles = [@SEAGULL_BUILD_FILES@];
const kCachePrefix = 'seagull-build-';
const kCache = kCachePrefix + kBuild;
const kPage = 'index.html';

self.addEventListener('install', (event) => {
  // NOTE: cache: 'reload' skips the browser's HTTP cache, which may still hold the previous build's files.
  const requests = kFiles.map((file) => new Request(new URL(file, self.registration.scope), { cache: 'reload' }));
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith(kCachePrefix) && name !== kCache).map((name) => caches.delete(name)))));
});

// The file of the build a request asks for (relative to the scope), or null when it is not one of them.
function buildFile(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  // Any navigation in the scope is the game's page: its query (?autoplay=1&days=1) is for the game.
  if (request.mode === 'navigate') return kPage;
  const file = url.pathname.slice(scope.pathname.length) || kPage;
  return kFiles.includes(file) ? file : null;
}

async function answer(file, request) {
  const cache = await caches.open(kCache);
  const hit = await cache.match(new URL(file, self.registration.scope).href);
  // NOTE: a miss means the browser dropped part of this cache (it evicts whole origins, so in practice
  // never); the network is then better than no game.
  return hit || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const file = buildFile(event.request);
  if (file) event.respondWith(answer(file, event.request));
});

