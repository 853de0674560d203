// Headless chromium for the web tests: one launch with the flags these machines need for WebGL 2 without a
// GPU, a fresh profile per launch (or a given one, to test what survives a restart), and pages whose console
// is captured from the first line so a test can wait for the game's own lines.
//
// The page under test is the served build: SEAGULL_WEB_URL (set by run.sh) is its address.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { GamePage } = require('./game_page');
const { chromiumPath, chromiumArgs } = require('../../../tools/web/chromium');

// A phone of today in portrait: CSS pixels, its pixel ratio, touch only.
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
// What a desktop test sees: a portrait window, mouse only.
const DESKTOP = { width: 540, height: 960, deviceScaleFactor: 1 };

function tempDir(prefix) {
  return fs.mkdtempSync(path.join(process.env.TMPDIR || os.tmpdir(), prefix));
}

// A browser on `profileDir` (a new empty profile when omitted). close() also removes a profile it made.
async function launchBrowser(profileDir) {
  const ownProfile = !profileDir;
  const profile = profileDir || tempDir('seagull-web-profile-');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: chromiumArgs(profile),
    ignoreDefaultArgs: ['--headless'],
    protocolTimeout: 600000,
  });
  return {
    browser,
    profile,
    async close() {
      await browser.close().catch(() => {});
      if (ownProfile) fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

function siteUrl(query) {
  const base = process.env.SEAGULL_WEB_URL;
  if (!base) throw new Error('SEAGULL_WEB_URL is not set: run the tests through tests/web/run.sh');
  return new URL(query ? `?${query}` : '', base).href;
}

// A page of `target` (a browser, or a browser context for a profile of its own) at `query` of the site, its
// console captured before the page's first script runs.
async function openGame(target, query, viewport = DESKTOP) {
  const page = await target.newPage();
  await page.setViewport(viewport);
  const game = new GamePage(page);
  await game.goto(siteUrl(query));
  return game;
}

module.exports = { PHONE, DESKTOP, launchBrowser, openGame, siteUrl, tempDir };
