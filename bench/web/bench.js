// The web edition measured on a local load, beside the desktop build in the same run (bench/web/run.sh
// starts the server and passes the folders):
//   node bench.js --site DIR --bin DIR --url URL --out FILE [--frames N] [--loads N] [--cpus LIST]
//                 [--phone-frames N] [--days N] [--measures LIST]
// --site is the served build (its .gz twins are counted), --bin the desktop build's bin/, --url the
// served page, --out the JSON file; the pictures (each scene's last, the menu's pair) go into a folder
// beside it. --measures picks some of: load (download and first frame), fps (beside the desktop),
// picture (the menu's RMSE), phone (4x CPU throttling, adaptive resolution on and off), heap (30
// autoplayed days by default, about ten minutes); all of them by default.
// Browsers and desktop runs take turns on the same CPUs, never side by side.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { parseArgs } = require('node:util');
const { launch } = require('./lib/chromium');
const { GamePage } = require('./lib/game_page');
const { runDesktop } = require('./lib/desktop');
const { downloadOf } = require('./lib/download');
const { rmse } = require('./lib/picture');
const { throttledRates, careerHeap } = require('./lib/phone');
const { median, overBudget, format } = require('./lib/report');

const SEED = 1;
const MEASURES = ['load', 'fps', 'picture', 'phone', 'heap'];
const PICTURE_FRAMES = 300;
const SCENES = [
  { scene: 'menu', query: {}, desktopArgs: [] },
  { scene: 'poop fall', query: { mission: 'PoopGame', autoplay: '1' }, desktopArgs: ['--mission', 'PoopGame', '--autoplay'] },
];

function options() {
  const { values } = parseArgs({
    options: {
      site: { type: 'string' }, bin: { type: 'string' }, url: { type: 'string' }, out: { type: 'string' },
      frames: { type: 'string', default: '600' }, loads: { type: 'string', default: '3' },
      cpus: { type: 'string', default: '0,1' }, 'phone-frames': { type: 'string', default: '600' },
      days: { type: 'string', default: '30' },
      measures: { type: 'string', default: MEASURES.join(',') },
    },
  });
  for (const name of ['site', 'bin', 'url', 'out'])
    if (!values[name]) throw new Error(`--${name} is missing (usage at the head of bench/web/bench.js)`);
  const measures = values.measures.split(',').filter(Boolean);
  const unknown = measures.filter(m => !MEASURES.includes(m));
  if (unknown.length) throw new Error(`--measures: no measure ${unknown.join(', ')} (there are ${MEASURES.join(', ')})`);
  return { ...values, frames: Number(values.frames), loads: Number(values.loads),
           phoneFrames: Number(values['phone-frames']), days: Number(values.days), measures, seed: SEED };
}

function pageUrl(base, query) { return new URL('?' + new URLSearchParams(query), base).href; }

// A measure that fails gives {error} and the others still run.
async function attempt(what) {
  try {
    return await what();
  } catch (error) {
    return { error: String(error.message || error).split('\n')[0] };
  }
}

// Loads the page in a fresh browser until its first picture; the first load also gives the download.
async function firstFrames(o) {
  const loads = [];
  for (let i = 0; i < o.loads; ++i) {
    const browser = await launch({ cpus: o.cpus });
    try {
      const page = await GamePage.open(browser.browser, pageUrl(o.url, { seed: SEED }));
      loads.push(await page.firstFrame(120));
    } finally {
      await browser.close();
    }
  }
  return loads;
}

function firstFrameOf(loads) {
  const seconds = loads.map(load => load.at / 1000);
  const fetched = loads.map(load => Math.max(...load.fetched.map(entry => entry.responseEnd)) / 1000);
  return { medianSeconds: median(seconds), loadsSeconds: seconds, fetchedByMedianSeconds: median(fetched) };
}

function downloadFrom(o, load) {
  const download = downloadOf(o.site, load.fetched, new URL(o.url).origin);
  return { ...download, gzipMB: download.gzipBytes / 1e6, receivedMB: download.receivedBytes / 1e6 };
}

// One frame count in a fresh, pinned, unthrottled browser; with `picture`, the canvas is written there.
async function browserRun(o, query, frames, picture) {
  const browser = await launch({ cpus: o.cpus, unthrottled: true });
  try {
    const page = await GamePage.open(browser.browser, pageUrl(o.url, { ...query, frames, seed: SEED }));
    const rate = await page.frameRun(Math.max(180, frames / 2));
    if (picture) fs.writeFileSync(picture, await page.canvasPicture());
    return { ...rate, chromium: await browser.browser.version() };
  } finally {
    await browser.close();
  }
}

function desktopRun(o, args, frames, screenshot) {
  return runDesktop({ binDir: o.bin, cpus: o.cpus, dateUrl: new URL('date', o.url).href, frames, seed: SEED,
                      extraArgs: args, screenshot });
}

// Each scene's last picture from both games is kept in `folder`, to see that both played the same thing.
async function sceneRates(o, folder) {
  const scenes = [];
  for (const s of SCENES) {
    const picture = side => path.join(folder, `${s.scene.replace(/ /g, '-')}-${o.frames}-${side}.png`);
    const browser = await attempt(() => browserRun(o, s.query, o.frames, picture('browser')));
    const desktop = await attempt(() => desktopRun(o, s.desktopArgs, o.frames, picture('desktop')));
    scenes.push({ scene: s.scene, frames: o.frames, browser, desktop, ratio: browser.fps / desktop.fps });
  }
  return scenes;
}

async function menuPictures(o, folder) {
  const browserPng = path.join(folder, 'menu-browser.png');
  const desktopPng = path.join(folder, 'menu-desktop.png');
  await browserRun(o, {}, PICTURE_FRAMES, browserPng);
  await desktopRun(o, [], PICTURE_FRAMES, desktopPng);
  return { frames: PICTURE_FRAMES, rmse: rmse(fs.readFileSync(browserPng), fs.readFileSync(desktopPng)),
           browser: browserPng, desktop: desktopPng };
}

// The chosen measures; one left out is absent from the results, one that failed holds {error}.
async function measure(o, folder) {
  const results = { when: new Date().toISOString(), cpus: o.cpus, seed: SEED, measures: o.measures };
  const chosen = name => o.measures.includes(name);
  if (chosen('load')) {
    const loads = await attempt(() => firstFrames(o));
    results.download = loads.error ? loads : await attempt(() => downloadFrom(o, loads[0]));
    results.firstFrame = loads.error ? loads : firstFrameOf(loads);
  }
  if (chosen('fps')) results.fps = await sceneRates(o, folder);
  if (chosen('picture')) results.picture = await attempt(() => menuPictures(o, folder));
  if (chosen('phone')) results.phone = await throttledRates(o, attempt);
  if (chosen('heap')) results.heap = await attempt(() => careerHeap(o, o.days));
  return results;
}

function anyFailed(results) {
  return (results.fps || []).some(s => s.browser.error || s.desktop.error) || !!results.picture?.error ||
         (results.phone?.rows || []).some(r => r.error) || !!results.heap?.error;
}

async function main() {
  const o = options();
  const folder = path.join(path.dirname(o.out), path.basename(o.out, '.json'));
  fs.mkdirSync(folder, { recursive: true });
  const results = await measure(o, folder);
  results.overBudget = overBudget(results);
  fs.writeFileSync(o.out, JSON.stringify(results, null, 2) + '\n');
  console.log(format(results));
  for (const line of results.overBudget) console.log(`over budget: ${line}`);
  console.log(`\nresults: ${o.out}`);
  process.exitCode = anyFailed(results) || results.overBudget.length ? 1 : 0;
}

main().catch(error => {
  console.error(`bench.js: ${error.message}`);
  process.exitCode = 2;
});
