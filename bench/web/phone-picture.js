// A picture of the served game in a small phone's browser, as the README shows it: headless chromium with
// a touch viewport, the whole page (canvas, margins, safe area) once the game takes touches.
//   node phone-picture.js --url URL --out FILE.png [--query Q]... [--width 360] [--height 640] [--scale 1]
//                         [--seconds S]
// Each --query (the page's, e.g. mission=PoopGame&autoplay=1; none: the menu) is one page in a fresh
// browser, and the pictures are put side by side, left to right; --seconds is how long each plays after
// its first frame before the picture (the menu's buttons settle in about two). The layout's buttons and
// texts are printed with their size in CSS px.
'use strict';

const fs = require('node:fs');
const { parseArgs } = require('node:util');
const { launch } = require('./lib/chromium');
const { GamePage } = require('./lib/game_page');
const { PNG } = require('pngjs');

function options() {
  const { values } = parseArgs({
    options: {
      url: { type: 'string' }, out: { type: 'string' }, query: { type: 'string', multiple: true, default: [''] },
      width: { type: 'string', default: '360' }, height: { type: 'string', default: '640' },
      scale: { type: 'string', default: '1' }, seconds: { type: 'string', default: '3' },
    },
  });
  for (const name of ['url', 'out'])
    if (!values[name]) throw new Error(`--${name} is missing (usage at the head of bench/web/phone-picture.js)`);
  return values;
}

// One page's picture (a PNG) and what its layout says, printed.
async function picture(o, query, viewport) {
  const browser = await launch();
  try {
    const page = await GamePage.open(browser.browser, new URL(`?${query}`, o.url).href, { viewport });
    await page.page.waitForFunction(() => {
      const layout = window.seagull && window.seagull.firstFrameAt !== null && window.seagull.layout();
      return layout && layout.items.some(i => i.kind === 'button' && i.interactable);
    }, { polling: 250, timeout: 120000 });
    await new Promise(resolve => setTimeout(resolve, Number(o.seconds) * 1000));
    const png = await page.page.screenshot({ type: 'png' });
    const layout = await page.page.evaluate(() => window.seagull.layout());
    console.log(`?${query}`);
    for (const item of layout.items.filter(i => (i.kind === 'button' && i.interactable) || i.text))
      console.log(`  ${item.kind} ${item.text ? JSON.stringify(item.text) : item.path}  ` +
                  `${Math.round(item.rect.width)}x${Math.round(item.rect.height)} px`);
    return PNG.sync.read(Buffer.from(png));
  } finally {
    await browser.close();
  }
}

function sideBySide(pictures) {
  const out = new PNG({ width: pictures.reduce((w, p) => w + p.width, 0),
                        height: Math.max(...pictures.map(p => p.height)) });
  let x = 0;
  for (const p of pictures) {
    PNG.bitblt(p, out, 0, 0, p.width, p.height, x, 0);
    x += p.width;
  }
  return PNG.sync.write(out, { colorType: 2 });
}

async function main() {
  const o = options();
  const viewport = { width: Number(o.width), height: Number(o.height), deviceScaleFactor: Number(o.scale),
                     isMobile: true, hasTouch: true };
  const pictures = [];
  for (const query of o.query) pictures.push(await picture(o, query, viewport));
  fs.writeFileSync(o.out, sideBySide(pictures));
}

main().catch(error => {
  console.error(`phone-picture.js: ${error.message}`);
  process.exitCode = 1;
});
