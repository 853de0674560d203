// The page around the game: lays the canvas out, hands the game the page's events it cannot get from SDL
// (hidden, closed), and loads seagull.js. window.seagull tells a test (or a curious player) how it goes:
//   firstFrameAt  performance.now() when the first picture was drawn, null before
//   over, exitCode  an autoplay run ended, and how (0: every day won)
//   syncs         finished copies of the save folder into IndexedDB
//   renderScale   the fraction of the full resolution the game draws at (1: full; lower on a slow phone)
//   frameMs       the game's last measured mean time between frames, ms (0 before the first measure)
//   layout()      the user interface as the game draws it now: {canvas, items: [{path, kind, text,
//                 interactable, rect: {left, top, width, height}}]}, rectangles in CSS pixels of the page
'use strict';

window.seagull = {
  firstFrameAt: null, over: false, exitCode: null, syncs: 0, renderScale: 1, frameMs: 0,
  layout: () => gameLayout(),
};

// The widest the canvas gets, as width over height: still portrait, as the game is laid out.
const kWidestShape = 3 / 4;
// A viewport wider than tall and at most this high is a phone on its side: the game stays upright in the
// middle, and the margin beside it suggests turning the phone when there is room for the words.
const kSidewaysPhoneHeight = 600;
const kHintRoom = 120;
const canvas = document.getElementById('canvas');
const safeArea = document.getElementById('safe-area');
const turnHint = document.getElementById('turn-hint');

// The notch's and rounded corners' insets, CSS pixels: #safe-area's padding is env(safe-area-inset-*),
// read back here because script cannot read env() itself.
function insets() {
  const style = getComputedStyle(safeArea);
  const px = (side) => parseFloat(style.getPropertyValue(`padding-${side}`)) || 0;
  return { top: px('top'), right: px('right'), bottom: px('bottom'), left: px('left') };
}

// The canvas inside the safe area: its full height, at most kWidestShape of it in width, centred.
function layOut() {
  const inset = insets();
  const roomWidth = Math.max(1, window.innerWidth - inset.left - inset.right);
  const roomHeight = Math.max(1, window.innerHeight - inset.top - inset.bottom);
  const width = Math.min(roomWidth, Math.round(roomHeight * kWidestShape));
  const left = inset.left + Math.floor((roomWidth - width) / 2);
  canvas.style.width = width + 'px';
  canvas.style.height = roomHeight + 'px';
  canvas.style.left = left + 'px';
  canvas.style.top = inset.top + 'px';
  const sideways = window.innerWidth > window.innerHeight && window.innerHeight <= kSidewaysPhoneHeight;
  turnHint.style.display = sideways && left - inset.left >= kHintRoom ? 'flex' : 'none';
  turnHint.style.left = inset.left + 'px';
  turnHint.style.width = (left - inset.left) + 'px';
}
layOut();
// NOTE: registered before SDL's own resize listener, so SDL reads the new layout when it runs. A phone
// turned fires resize (orientationchange comes too, sometimes before the new size: layOut again then).
window.addEventListener('resize', layOut);
window.addEventListener('orientationchange', () => requestAnimationFrame(layOut));

// The game's drawn UI mapped from its drawable pixels onto the page: the canvas's box over its backing
// store, whatever the render scale.
function gameLayout() {
  if (!window.Module || !Module.calledRun || !Module._seagull_layout) return null;
  Module._seagull_layout();
  if (!Module.seagullLayoutText) return null;
  const drawn = JSON.parse(Module.seagullLayoutText);
  const box = canvas.getBoundingClientRect();
  const sx = box.width / drawn.screen[0], sy = box.height / drawn.screen[1];
  const items = drawn.items.map(({ rect, ...item }) => ({
    ...item,
    rect: { left: box.left + rect[0] * sx, top: box.top + rect[1] * sy, width: rect[2] * sx, height: rect[3] * sy },
  }));
  return { canvas: { left: box.left, top: box.top, width: box.width, height: box.height }, items };
}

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
  seagullResolution(scale, frameMs) {
    window.seagull.renderScale = scale;
    window.seagull.frameMs = frameMs;
  },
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
