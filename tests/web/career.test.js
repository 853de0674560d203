// The autoplayer's career in the browser: day one is won and said on the console as on the desktop, and the
// save kept in the profile's IndexedDB makes a reload of the same page play day two; a damaged store
// starts a new career.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openGame, siteUrl } = require('./lib/browser');
const { DAY_LINE, RUN_OVER } = require('./lib/game_page');

// Software WebGL: a day of play takes about a minute, a slow machine several.
const DAY_TIMEOUT = 360000;
const SYNC_TIMEOUT = 15000;

let chromium;
let game;

before(async () => {
  chromium = await launchBrowser();
});
after(async () => {
  await chromium?.close();
});

async function playOneDay(name) {
  return game.guard(name, async () => {
    const line = await game.waitForLine(DAY_LINE, DAY_TIMEOUT);
    const over = await game.waitForLine(RUN_OVER, 60000);
    const state = await game.waitInPage(() => window.seagull && window.seagull.over && window.seagull, 30000);
    return { day: DAY_LINE.exec(line), exit: Number(RUN_OVER.exec(over)[1]), state };
  });
}

test('autoplay wins day one and prints the day line', { timeout: DAY_TIMEOUT + 180000 }, async () => {
  game = await openGame(chromium.browser, 'autoplay=1&days=1&seed=1');
  const { day, exit, state } = await playOneDay('career-day1');
  assert.equal(day[1], '1', day[0]);
  assert.equal(day[2], 'PoopGame', day[0]);
  assert.equal(day[3], 'won', day[0]);
  assert.equal(exit, 0);
  assert.equal(state.exitCode, 0);
  assert.equal(typeof state.firstFrameAt, 'number', 'window.seagull.firstFrameAt after a day of play');
});

test('a reload in the same profile continues the career at day two', { timeout: DAY_TIMEOUT + 180000 }, async () => {
  assert.ok(game, 'needs the page of day one');
  await game.guard('career-sync', async () => {
    const [dayOne] = await game.dayLines();
    assert.ok(dayOne, 'day one was never printed');
    // The day's save reaches IndexedDB after its line: a reload before that would replay day one.
    await game.waitInPage((before) => window.seagull.syncs > before, SYNC_TIMEOUT, dayOne.syncs);
  });
  await game.reload();
  const { day, exit } = await playOneDay('career-day2');
  assert.equal(day[1], '2', `the reloaded page played ${day[0]}`);
  assert.equal(day[3], 'won', day[0]);
  assert.equal(exit, 0);
});

// A store the browser kept damaged (its file and its journal overwritten) is moved aside at the next start,
// and a new career begins at day one, as on the desktop.
test('a damaged store is moved aside and a new career starts', { timeout: DAY_TIMEOUT + 180000 }, async () => {
  assert.ok(game, 'needs the page of the career');
  await game.guard('career-damaged', async () => {
    // A bad query ends the program before it opens the store, so nothing of the game writes it back.
    await game.goto(siteUrl('days=zero'));
    await game.waitForLine(RUN_OVER, 60000);
    const before = (await game.state()).syncs;
    await game.page.evaluate(() => {
      Module.FS.writeFile('/save/save.db', 'not a database '.repeat(600));
      Module.FS.writeFile('/save/save.db-wal', 'nor a journal '.repeat(600));
      Module.seagullStore();
    });
    await game.waitInPage((n) => window.seagull.syncs > n, SYNC_TIMEOUT, before);
    await game.goto(siteUrl('autoplay=1&days=1&seed=1'));
    await game.waitForLine(/save store: \/save\/save\.db is damaged .*moved to \/save\/save\.db\.corrupt-/, 60000);
  });
  const { day, exit } = await playOneDay('career-fresh');
  assert.equal(day[1], '1', `after the damaged store: ${day[0]}`);
  assert.equal(day[3], 'won', day[0]);
  assert.equal(exit, 0);
  const kept = await game.page.evaluate(() => Module.FS.readdir('/save').filter((n) => n.includes('.corrupt-')));
  assert.equal(kept.length, 1, 'the damaged file is kept aside');
});
