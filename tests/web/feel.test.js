// The phone's vibration: an autoplayed day buzzes the phone through navigator.vibrate, and the menu's
// vibration switch, turned off by a finger, silences it for the next start too (the switch is a saved
// setting, so it has to reach IndexedDB first). The page's navigator.vibrate is replaced before the game
// loads, so each call is recorded rather than felt.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { PHONE, launchBrowser, siteUrl } = require('./lib/browser');
const { GamePage, DAY_LINE } = require('./lib/game_page');

const DAY = 'autoplay=1&days=1&seed=1';
const DAY_TIMEOUT = 360000;
const SWITCH = /\/TopBar\/Vibration$/;
// The pulse the switch gives as it turns on (engine/render/GamepadHaptics.cpp's Warning).
const TURNED_ON = [40, 80, 40];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs in the page before its own scripts, on every load.
function recordVibrations() {
  window.__vibrations = [];
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    writable: true,
    value(pattern) {
      window.__vibrations.push(Array.isArray(pattern) ? [...pattern] : [pattern]);
      return true;
    },
  });
}

async function openRecorded(browser, query) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(recordVibrations);
  const game = new GamePage(page);
  await game.goto(siteUrl(query));
  return game;
}

const vibrations = (game) => game.page.evaluate(() => window.__vibrations);

async function playDay(game) {
  const line = await game.waitForLine(DAY_LINE, DAY_TIMEOUT);
  assert.match(line, / won /, 'the autoplayed day is won');
  return vibrations(game);
}

// The switch's button as the game lays it out, once the menu takes touches; its centre in CSS px.
async function switchCentre(game) {
  const button = await game.waitInPage((source) => {
    const layout = window.seagull.layout();
    const item = layout && layout.items.find((i) => i.kind === 'button' && i.interactable && new RegExp(source).test(i.path));
    return item && item.rect.width > 0 ? item : null;
  }, 120000, SWITCH.source);
  return { x: button.rect.left + button.rect.width / 2, y: button.rect.top + button.rect.height / 2 };
}

// The store's sync count once it has held for `quietMs`: the saves of the start are done, so the next
// sync is the tap's.
async function quietSyncs(game, quietMs = 2000) {
  let syncs = (await game.state()).syncs;
  for (let since = Date.now(); Date.now() - since < quietMs;) {
    await sleep(250);
    const now = (await game.state()).syncs;
    if (now !== syncs) since = Date.now();
    syncs = now;
  }
  return syncs;
}

// Taps the switch and waits for the save that follows; the vibrations the tap made.
async function tapSwitch(game) {
  const at = await switchCentre(game);
  const syncs = await quietSyncs(game);
  const buzzes = (await vibrations(game)).length;
  await game.page.touchscreen.tap(at.x, at.y);
  await game.waitInPage((n) => window.seagull.syncs > n, 15000, syncs);
  return (await vibrations(game)).slice(buzzes);
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('an autoplayed day vibrates the phone', { timeout: DAY_TIMEOUT + 120000 }, async () => {
  const context = await browser.browser.createBrowserContext();
  const game = await openRecorded(context, DAY);
  await game.guard('feel-vibrates', async () => {
    const buzzes = await playDay(game);
    assert.ok(buzzes.length > 0, 'no navigator.vibrate call in a whole day');
    for (const pattern of buzzes) {
      assert.ok(pattern.length > 0 && pattern.every((ms) => Number.isInteger(ms) && ms > 0), `a pattern of ${pattern}`);
    }
  });
  await context.close();
});

test('the menu\'s vibration switch, tapped off, silences the next day; tapped on, it pulses once', { timeout: DAY_TIMEOUT + 240000 }, async () => {
  const context = await browser.browser.createBrowserContext();
  const game = await openRecorded(context, '');
  await game.guard('feel-switch', async () => {
    assert.deepEqual(await tapSwitch(game), [], 'turning the vibration off buzzes');

    await game.goto(siteUrl(DAY));
    assert.deepEqual(await playDay(game), [], 'the day vibrated with the switch off');

    await game.goto(siteUrl(''));
    assert.deepEqual(await tapSwitch(game), [TURNED_ON], 'turning it back on pulses once');
  });
  await context.close();
});
