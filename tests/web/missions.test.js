// Every mission of the game played by the autoplayer in the browser, one page each, several side by side.
'use strict';

const { test, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openGame } = require('./lib/browser');
const { DAY_LINE, RUN_OVER } = require('./lib/game_page');
const { missionKeys } = require('./lib/layout');

const SIDE_BY_SIDE = Number(process.env.SEAGULL_WEB_PAGES || 4);
const DAY_TIMEOUT = 480000;

describe('every mission wins in the browser', { concurrency: SIDE_BY_SIDE }, () => {
  let chromium;
  before(async () => {
    chromium = await launchBrowser();
  });
  after(async () => {
    await chromium?.close();
  });

  const keys = missionKeys();
  test('the content lists sixteen missions', () => {
    assert.equal(new Set(keys).size, 16, keys.join(' '));
  });

  for (const key of keys) {
    test(key, { timeout: DAY_TIMEOUT + 120000 }, async () => {
      // A context of its own: no page sees another's save.
      const context = await chromium.browser.createBrowserContext();
      try {
        const game = await openGame(context, `mission=${key}&autoplay=1&days=1&seed=1`);
        await game.guard(`mission-${key}`, async () => {
          const line = await game.waitForLine(DAY_LINE, DAY_TIMEOUT);
          const [, day, mission, result] = DAY_LINE.exec(line);
          assert.deepEqual({ day, mission, result }, { day: '1', mission: key, result: 'won' }, line);
          const over = await game.waitForLine(RUN_OVER, 60000);
          assert.equal(RUN_OVER.exec(over)[1], '0', over);
        });
      } finally {
        await context.close();
      }
    });
  }
});
