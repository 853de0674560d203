// Every screen: the menu's buttons on small and large phones and on a phone held sideways, clear of a
// notch; a phone turned mid-mission; and the adaptive resolution of a slow phone. Positions come from the
// engine's own layout (window.seagull.layout()), not from the prefabs.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { describe, test, before, after } = require('node:test');
const { launchBrowser, openGame } = require('./lib/browser');
const { DAY_LINE } = require('./lib/game_page');

const BUDGET_MS = 1000 / 30;  // app/AdaptiveResolution.h
const phone = (width, height) => ({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

// A notch and a home bar as a phone reports them, upright and sideways (CSS px).
const INSETS = {
  portrait: { top: 47, right: 0, bottom: 34, left: 0 },
  landscape: { top: 0, right: 47, bottom: 21, left: 47 },
};

// Insets emulated where the page reads them: #safe-area's padding stands for env(safe-area-inset-*).
async function emulateInsets(page, inset) {
  await page.addStyleTag({
    content: `#safe-area { padding: ${inset.top}px ${inset.right}px ${inset.bottom}px ${inset.left}px !important; }`,
  });
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
}

// The layout once the game has drawn at the page's current size and shows buttons.
async function menuLayout(game, viewport) {
  return game.waitInPage(({ width, height }) => {
    const layout = window.seagull.layout();
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    if (!layout || !layout.items.some((i) => i.kind === 'button' && i.interactable)) return null;
    // The drawn layout follows the page's only after the game's next frame has fitted the canvas.
    if (Math.abs(layout.canvas.width - canvas.width) > 0.5 || window.innerWidth !== width) return null;
    return { layout, height };
  }, 60000, viewport).then((r) => r.layout);
}

function outside(rect, area) {
  return rect.left < area.left - 0.5 || rect.top < area.top - 0.5 ||
         rect.left + rect.width > area.right + 0.5 || rect.top + rect.height > area.bottom + 0.5;
}

// The buttons of the layout not wholly inside `area`, and the texts whose centre is not: a text's box is
// often wider than its words (the menu's "PERFECT START?" box pokes past the right edge on a 412 px phone
// while its glyphs do not).
function stragglers(layout, area) {
  const centre = (r) => ({ left: r.left + r.width / 2, top: r.top + r.height / 2, width: 0, height: 0 });
  return layout.items.filter((i) => i.rect.width > 0 && outside(i.kind === 'button' ? i.rect : centre(i.rect), area))
    .map((i) => `${i.path} ${JSON.stringify(i.rect)}`);
}

describe('screens', () => {
  let browser;
  before(async () => { browser = await launchBrowser(); });
  after(async () => { await browser.close(); });

  const sizes = [
    { name: '360x640', viewport: phone(360, 640), insets: INSETS.portrait },
    { name: '412x915', viewport: phone(412, 915), insets: INSETS.portrait },
    { name: '915x412 sideways', viewport: phone(915, 412), insets: INSETS.landscape },
  ];
  for (const { name, viewport, insets } of sizes) {
    test(`the menu's buttons are on screen and clear of a notch at ${name}`, async () => {
      const game = await openGame(browser.browser, '', viewport);
      await game.guard(`screens-${name}`, async () => {
        const screen = { left: 0, top: 0, right: viewport.width, bottom: viewport.height };
        const plain = await menuLayout(game, viewport);
        const buttons = plain.items.filter((i) => i.kind === 'button' && i.interactable);
        assert.ok(buttons.some((b) => /StartButton$/.test(b.path)), `the PLAY button: ${plain.items.map((i) => i.path)}`);
        assert.deepEqual(stragglers(plain, screen), [], 'everything inside the viewport');
        await shoot(game, `menu-${viewport.width}x${viewport.height}`);

        await emulateInsets(game.page, insets);
        const safe = { left: insets.left, top: insets.top, right: viewport.width - insets.right,
          bottom: viewport.height - insets.bottom };
        await game.waitInPage((top, height) => {
          const box = document.getElementById('canvas').getBoundingClientRect();
          return Math.abs(box.top - top) < 0.5 && Math.abs(box.height - height) < 0.5;
        }, 30000, insets.top, viewport.height - insets.top - insets.bottom);
        // The game fits its backing store to the new box at its next frame.
        await new Promise((r) => setTimeout(r, 1500));
        const notched = await game.page.evaluate(() => window.seagull.layout());
        assert.deepEqual(stragglers(notched, safe), [], `everything clear of the insets ${JSON.stringify(insets)}`);
        const play = notched.items.find((b) => /StartButton$/.test(b.path));
        assert.ok(play.rect.height >= 24, `PLAY is big enough for a finger: ${JSON.stringify(play.rect)}`);
        await shoot(game, `menu-${viewport.width}x${viewport.height}-notched`);
      });
      await game.page.close();
    });
  }

  test('turning the phone mid-mission loses nothing: the day is still won', async () => {
    const game = await openGame(browser.browser, 'autoplay=1&days=1&seed=1', phone(412, 915));
    await game.guard('screens-rotation', async () => {
      await game.waitInPage(() => window.seagull.firstFrameAt, 60000);
      await new Promise((r) => setTimeout(r, 4000));
      for (const viewport of [phone(915, 412), phone(412, 915)]) {
        const before = game.lines.length;
        await game.page.setViewport(viewport);
        const layout = await game.waitInPage((width) => {
          const l = window.seagull.layout();
          return window.innerWidth === width && l && l.canvas.height === window.innerHeight ? l : null;
        }, 30000, viewport.width);
        assert.ok(layout.canvas.width <= layout.canvas.height, 'the game stays upright');
        await shoot(game, `mission-${viewport.width}x${viewport.height}`);
        await new Promise((r) => setTimeout(r, 3000));
        const state = await game.state();
        assert.equal(state.over, false, `the mission runs on after turning to ${viewport.width}x${viewport.height}`);
        assert.ok(!game.lines.slice(before).some((l) => /^day \d/.test(l) && !/ won /.test(l)), 'no day lost');
      }
      const line = await game.waitForLine(DAY_LINE, 240000);
      assert.match(line, / won /);
    });
    await game.page.close();
  });

  test('a slow phone draws fewer pixels to hold its pace, and all of them once it is fast again', async () => {
    // A frame count: the autoplayer's days alone keep the full resolution, so that a seed plays as headless.
    const game = await openGame(browser.browser, 'autoplay=1&days=3&seed=1&frames=200000', phone(412, 915));
    await game.guard('screens-adaptive', async () => {
      await game.waitInPage(() => window.seagull.firstFrameAt, 60000);
      const cdp = await game.page.createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      const low = await game.waitInPage(() => window.seagull.renderScale < 1 && window.seagull.renderScale, 120000);
      // The backing store follows at the game's next frame.
      const canvas = await game.waitInPage(() => {
        const c = document.getElementById('canvas');
        return c.height < 915 * 2 - 1 && c.height;
      }, 10000);
      assert.ok(Math.abs(canvas - 915 * 2 * low) <= 2, `the backing store shrank with the scale ${low}: ${canvas} px`);
      const held = await game.waitInPage((budget) => {
        const s = window.seagull;
        return s.frameMs > 0 && s.frameMs <= budget && s.renderScale < 1 ? { ...s } : null;
      }, 120000, BUDGET_MS);
      console.error(`# throttled 4x: scale ${held.renderScale.toFixed(3)}, frames ${held.frameMs.toFixed(1)} ms`);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      const back = await game.waitInPage(() => window.seagull.renderScale === 1 && { ...window.seagull }, 120000);
      console.error(`# unthrottled: scale ${back.renderScale}, frames ${back.frameMs.toFixed(1)} ms`);
    });
    await game.page.close();
  });
});

async function shoot(game, name) {
  const dir = process.env.SEAGULL_WEB_RESULTS;
  if (!dir) return;
  fs.mkdirSync(dir, { recursive: true });
  await game.page.screenshot({ path: path.join(dir, `${name}.png`) });
}
