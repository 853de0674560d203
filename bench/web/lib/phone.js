// The web edition on a slow phone, and over a long career: the menu and the poop's fall at 4x CPU
// throttling in a phone's viewport, with the adaptive resolution on and off; and the wasm heap sampled at
// each day line of a 30-day autoplay.
'use strict';

const { launch } = require('./chromium');
const { GamePage } = require('./game_page');
const { recordHeapAtDayLines, heapGrowth } = require('./heap');

// A phone of today in portrait: CSS pixels, its pixel ratio, touch only.
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const CPU_RATE = 4;
// The smallest phone, at one pixel a CSS pixel, so that software WebGL keeps up with the autoplayer's real
// time. NOTE: not smaller: at 270x480 drawable pixels the autoplayer loses the boat mission every time.
const CAREER_VIEWPORT = { width: 360, height: 640, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const CAREER_DAYS = 30;
// The first sixteen day lines can each bring in a mission not played before; growth after them is flagged.
// NOTE: Egypt opens on day 17, so in 30 days the missions' first days there come after this too: a growth
// there is for a person to judge (a mission's first day in a town, or the same mission again).
const SETTLED_FROM = 17;
const DAY_SECONDS = 600;

const SCENES = [
  { scene: 'menu', query: {} },
  { scene: 'poop fall', query: { mission: 'PoopGame', autoplay: '1' } },
];

function pageUrl(base, query) { return new URL('?' + new URLSearchParams(query), base).href; }

// One frame count in a fresh browser at the display's own 60 Hz (a phone's), slowed `CPU_RATE` times.
// Gives the rate over the run and the render scale and mean frame time the game ended with.
async function throttledRun(o, query, frames) {
  const browser = await launch({ cpus: o.cpus });
  try {
    const page = await GamePage.open(browser.browser, pageUrl(o.url, { ...query, frames, seed: o.seed }),
                                     { viewport: PHONE, cpuRate: CPU_RATE });
    const rate = await page.frameRun(Math.max(300, frames));
    const state = await page.state();
    return { ...rate, renderScale: state.renderScale, lastFrameMs: state.frameMs };
  } finally {
    await browser.close();
  }
}

// Every scene with the adaptive resolution on (the page's default) and off (?adaptive=0). `attempt` wraps
// each run so that one failing leaves the others measured.
async function throttledRates(o, attempt) {
  const rows = [];
  for (const s of SCENES) {
    for (const adaptive of [true, false]) {
      const query = adaptive ? s.query : { ...s.query, adaptive: '0' };
      rows.push({ scene: s.scene, adaptive, ...(await attempt(() => throttledRun(o, query, o.phoneFrames))) });
    }
  }
  return { viewport: PHONE, cpuRate: CPU_RATE, frames: o.phoneFrames, rows };
}

// `days` autoplayed days in one page, unthrottled; the heap at each day line (the page's days count
// attempts: a lost day played again is one more).
async function careerHeap(o, days = CAREER_DAYS) {
  const browser = await launch();
  try {
    const page = await GamePage.open(browser.browser, pageUrl(o.url, { autoplay: '1', days, seed: o.seed }),
                                     { viewport: CAREER_VIEWPORT, beforeScripts: recordHeapAtDayLines });
    const started = Date.now();
    // NOTE: the heap the page starts with is already more than a day needs, and its size shows only
    // growth beyond it: taken once, at the first picture, so a flat line can be told from a full one.
    await page.page.waitForFunction(() => window.seagull && window.seagull.firstFrameAt !== null,
                                    { polling: 1000, timeout: 120000 });
    const startMB = (await page.page.evaluate(() => Module.HEAP8.length)) / 2 ** 20;
    await page.waitForLine(/^seagull: run over \(exit -?\d+\)$/, days * DAY_SECONDS);
    const samples = await page.page.evaluate(() => window.__seagullHeap);
    if (samples.length !== days) throw new Error(`the career ended after ${samples.length} of ${days} day lines`);
    return { startMB, ...heapGrowth(samples, SETTLED_FROM), minutes: (Date.now() - started) / 60000,
             viewport: CAREER_VIEWPORT,
             samples: samples.map(s => ({ line: s.line, wasmMB: s.wasmBytes / 2 ** 20, jsMB: s.jsBytes / 2 ** 20 })) };
  } finally {
    await browser.close();
  }
}

module.exports = { throttledRates, careerHeap, PHONE, CPU_RATE };
