// The page around the game: lays the canvas out, hands the game the page's events it cannot get from SDL
// (hidden, closed), and loads seagull.js. window.seagull tells a test (or a curious player) how it goes:
//   firstFrameAt  performance.now() when the first picture was drawn, null before
//   over, exitCode  an autoplay run ended, and how (0: every day won)
//   syncs         finished copies of the save folder into IndexedDB
'use strict';

window.seagull = { firstFrameAt: null, over: false, exitCode: null, syncs: 0 };

// The widest the canvas gets, as width over height: still portrait, as the game is laid out.
const kWidestShape = 3 / 4;
const canvas = document.getElementById('canvas');

function layOut() {
  const height = window.innerHeight;
  const width = Math.min(window.innerWidth, Math.round(height * kWidestShape));
  canvas.style.width = width + 'px';
  canvas.style.height = height + 'px';
}
layOut();
// NOTE: registered before SDL's own resize listener, so SDL reads the new layout when it runs.
window.addEventListener('resize', layOut);

function pageHidden(hidden) {
  if (window.Module && Module.calledRun && Module._seagull_page_hidden) Module._seagull_page_hidden(hidden ? 1 : 0);
}
document.addEventListener('visibilitychange', () => pageHidden(document.hidden));
window.addEventListener('pagehide', () => pageHidden(true));
window.addEventListener('pageshow', () => pageHidden(document.hidden));

// A long press must not open a menu, a double tap must not zoom, the wheel must not scroll the page.
for (const type of ['contextmenu', 'dblclick', 'gesturestart', 'selectstart'])
  document.addEventListener(type, event => event.preventDefault());
document.addEventListener('touchmove', event => event.preventDefault(), { passive: false });

window.Module = {
  canvas,
  print: line => console.log(line),
  printErr: line => console.warn(line),
  seagullFirstFrame() {
    window.seagull.firstFrameAt = performance.now();
    document.getElementById('loading').style.display = 'none';
  },
  seagullOver(code) {
    window.seagull.over = true;
    window.seagull.exitCode = code;
  },
  seagullStored() { window.seagull.syncs += 1; },
  onAbort(what) {
    document.getElementById('loading').innerHTML = 'Seagull Days<br><small>stopped: ' + String(what) + '</small>';
  },
};

// The offline worker (sw.js) keeps this build for the next starts, with or without a network. Browsers
// allow one only in a secure context: https, or http from this machine (127.0.0.1, localhost); a phone
// opening the game over plain http on the LAN plays it as before, just not offline.
function keepForOffline() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').catch(error => console.warn('seagull: no offline copy: ' + error.message));
}
keepForOffline();

const script = document.createElement('script');
script.src = 'seagull.js';
script.async = true;
document.body.appendChild(script);
