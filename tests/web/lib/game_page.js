// One page of the game as a test sees it: every console line since the last navigation, waits for a line
// that fail with the lines seen so far, the page's `window.seagull` state, and on failure its last lines
// and a screenshot kept in the results folder.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

// "day 1  PoopGame  won  coins 100  credibility level 2  attempt 1", as the desktop prints it.
const DAY_LINE = /^day (\d+)\s+(\S+)\s+(won|lost)\b.*\battempt (\d+)$/;
const RUN_OVER = /^seagull: run over \(exit (-?\d+)\)$/;
const SHOWN_ON_FAILURE = 60;
const PAGE_ERROR = 'pageerror: ';

// Runs in the page before its own scripts: the store's sync count at the moment each day line is printed,
// so a test can wait for the save that follows the day rather than one that came before it.
function recordDayLines() {
  window.__seagullDayLines = [];
  const log = console.log.bind(console);
  console.log = (...args) => {
    if (typeof args[0] === 'string' && args[0].startsWith('day ')) {
      window.__seagullDayLines.push({ text: args[0], syncs: window.seagull ? window.seagull.syncs : null });
    }
    log(...args);
  };
}

function resultsDir() {
  const dir = process.env.SEAGULL_WEB_RESULTS || path.join(process.env.TMPDIR || os.tmpdir(), 'seagull-web-results');
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.waiters = new Set();
    page.on('console', (message) => this.add(message.text()));
    page.on('pageerror', (error) => this.add(`pageerror: ${error.message}`));
    page.on('crash', () => this.add('pageerror: the page crashed'));
    page.on('response', (r) => r.status() >= 400 && this.add(`http ${r.status()}: ${r.url()}`));
  }

  async goto(url) {
    if (!this.recording) await this.page.evaluateOnNewDocument(recordDayLines);
    this.recording = true;
    this.lines = [];
    await this.page.goto(url, { waitUntil: 'load', timeout: 120000 });
  }

  async reload() {
    this.lines = [];
    await this.page.reload({ waitUntil: 'load', timeout: 120000 });
  }

  add(text) {
    for (const line of text.split('\n')) {
      this.lines.push(line);
      for (const waiter of this.waiters) waiter(line);
    }
  }

  // The first line matching `pattern` (a RegExp or a predicate) from index `since` of `lines` on; rejects
  // after `timeoutMs`, or at once when the page throws (the game never lets an error out of a frame), with
  // the last lines seen. Resolves with the line.
  waitForLine(pattern, timeoutMs, since = 0) {
    const matches = typeof pattern === 'function' ? pattern : (line) => pattern.test(line);
    const seen = this.lines.slice(since).find((line) => matches(line) || line.startsWith(PAGE_ERROR));
    if (seen !== undefined && matches(seen)) return Promise.resolve(seen);
    if (seen !== undefined) return Promise.reject(new Error(`the page failed; last lines:\n${this.tail()}`));
    return new Promise((resolve, reject) => {
      const waiter = (line) => {
        const failed = !matches(line) && line.startsWith(PAGE_ERROR);
        if (!matches(line) && !failed) return;
        clearTimeout(timer);
        this.waiters.delete(waiter);
        if (failed) reject(new Error(`the page failed while waiting for ${pattern}; last lines:\n${this.tail()}`));
        else resolve(line);
      };
      const timer = setTimeout(() => {
        this.waiters.delete(waiter);
        reject(new Error(`no console line ${pattern} within ${timeoutMs / 1000} s; last lines:\n${this.tail()}`));
      }, timeoutMs);
      this.waiters.add(waiter);
    });
  }

  // `predicate` evaluated in the page until it is truthy; its value. Rejects after `timeoutMs`.
  async waitInPage(predicate, timeoutMs, ...args) {
    try {
      const handle = await this.page.waitForFunction(predicate, { timeout: timeoutMs, polling: 250 }, ...args);
      return await handle.jsonValue();
    } catch (error) {
      throw new Error(`${error.message}; last lines:\n${this.tail()}`);
    }
  }

  state() {
    return this.page.evaluate(() => (window.seagull ? { ...window.seagull } : null));
  }

  dayLines() {
    return this.page.evaluate(() => window.__seagullDayLines || []);
  }

  // Analytics lines (one JSON object a line) echoed by verbose=1, parsed; other lines are skipped.
  analytics() {
    const events = [];
    for (const line of this.lines) {
      const start = line.indexOf('{"');
      if (start < 0) continue;
      try {
        events.push(JSON.parse(line.slice(start)));
      } catch {}
    }
    return events;
  }

  tail(count = SHOWN_ON_FAILURE) {
    return this.lines.slice(-count).join('\n') || '(no console lines)';
  }

  // The page's lines and a screenshot under `name` in the results folder; the paths are printed.
  async keepEvidence(name) {
    const base = path.join(resultsDir(), name.replace(/[^A-Za-z0-9_.-]+/g, '_'));
    fs.writeFileSync(`${base}.log`, this.lines.join('\n') + '\n');
    let shot = '';
    try {
      await this.page.screenshot({ path: `${base}.png` });
      shot = ` and ${base}.png`;
    } catch (error) {
      shot = ` (no screenshot: ${error.message})`;
    }
    console.error(`# kept ${base}.log${shot}`);
  }

  // `body` run with this page; a failure keeps the evidence under `name` first.
  async guard(name, body) {
    try {
      return await body(this);
    } catch (error) {
      await this.keepEvidence(name);
      throw error;
    }
  }
}

module.exports = { GamePage, DAY_LINE, RUN_OVER };
