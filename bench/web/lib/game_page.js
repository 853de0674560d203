// One page of the served game in a benchmark's browser: its console kept from the first line, the runs of
// a frame count (?frames=N) waited for by their own console lines, so nothing polls the page while it
// draws (a polling script would take animation frames from the game).
'use strict';

// "seagull: 599 frames in 12.34 s, 48.5 frames a second"
const RATE_LINE = /^seagull: (\d+) frames in ([\d.]+) s, ([\d.]+) frames a second$/;
const OVER_LINE = /^seagull: run over \(exit (-?\d+)\)$/;

// The page's rate line as numbers, or null.
function parseRateLine(line) {
  const m = RATE_LINE.exec(line);
  return m ? { frames: Number(m[1]), seconds: Number(m[2]), fps: Number(m[3]) } : null;
}

class GamePage {
  // `viewport` replaces the browser's window (a phone: its size, pixel ratio and touch); `cpuRate` slows
  // the page's CPU that many times (DevTools' throttling); `beforeScripts` runs in the page before its own.
  static async open(browser, url, { viewport = null, cpuRate = 1, beforeScripts = null } = {}) {
    const page = await browser.newPage();
    const game = new GamePage(page);
    if (viewport) await page.setViewport(viewport);
    if (beforeScripts) await page.evaluateOnNewDocument(beforeScripts);
    if (cpuRate !== 1) {
      game.cdp = await page.createCDPSession();
      await game.cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuRate });
    }
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    // NOTE: the navigation may move the page to a new renderer; set again so the game's own scripts,
    // which have not compiled yet, certainly run slowed.
    if (game.cdp) await game.cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuRate });
    return game;
  }

  constructor(page) {
    this.page = page;
    this.lines = [];
    this.waiters = [];
    page.on('console', message => this.heard(message.text()));
    page.on('pageerror', error => this.heard(`pageerror: ${error.message}`));
  }

  heard(line) {
    this.lines.push(line);
    this.waiters = this.waiters.filter(waiter => !waiter(line));
  }

  // The first console line matching `pattern` (a line already heard counts), or an error naming the last
  // lines heard once `seconds` have passed.
  waitForLine(pattern, seconds) {
    const seen = this.lines.find(line => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        reject(new Error(`no console line ${pattern} within ${seconds} s; last lines:\n  ` +
                         this.lines.slice(-8).join('\n  ')));
      }, seconds * 1000);
      this.waiters.push(line => {
        if (!pattern.test(line)) return false;
        clearTimeout(timer);
        resolve(line);
        return true;
      });
    });
  }

  // Waits for a frame count's end: its rate line, and the run over with exit 0.
  async frameRun(seconds) {
    const over = await this.waitForLine(OVER_LINE, seconds);
    const code = Number(OVER_LINE.exec(over)[1]);
    if (code !== 0) throw new Error(`the page's run ended with exit ${code}`);
    const rate = this.lines.map(parseRateLine).find(Boolean);
    if (!rate) throw new Error('the page ended its run without the frames-a-second line');
    return rate;
  }

  // Waits for the first picture; returns its moment (ms since the navigation began, the page's
  // performance.now()) and what the page had fetched by then (resource timing, the page itself first).
  async firstFrame(seconds) {
    await this.page.waitForFunction(() => window.seagull && window.seagull.firstFrameAt !== null,
                                    { polling: 50, timeout: seconds * 1000 });
    return this.page.evaluate(() => ({
      at: window.seagull.firstFrameAt,
      fetched: [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
        .map(entry => ({ name: entry.name, encodedBodySize: entry.encodedBodySize, responseEnd: entry.responseEnd })),
    }));
  }

  // window.seagull as the page has it now (a copy; its layout() left out).
  state() {
    return this.page.evaluate(() => {
      const { layout, ...state } = window.seagull || {};
      return state;
    });
  }

  // The canvas as drawn, a PNG.
  async canvasPicture() {
    const canvas = await this.page.$('#canvas');
    return Buffer.from(await canvas.screenshot({ type: 'png' }));
  }

  close() { return this.page.close().catch(() => {}); }
}

module.exports = { GamePage, parseRateLine };
