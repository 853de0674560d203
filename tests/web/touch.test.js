// A phone's touch screen on the web edition: real touch events from a phone-sized viewport press PLAY on a
// fresh profile's menu, stop the seagull, push the poop out and steer its fall.
//
// PLAY is touched where the game's own layout puts it (window.seagull.layout()), after checking that the
// picture shows the button's tint there; the stick is found from the content's layout (lib/layout.js).
// That the steering reaches the fall is shown by two pages of the same seed played alike up to
// the release: the one left alone gets the first day's steering help onto the target, the one whose thumb
// holds the stick hard over all the way down misses it.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { PHONE, launchBrowser, openGame } = require('./lib/browser');
const { canvasBox, pointIn, imageColour, CANVAS } = require('./lib/layout');

const QUERY = 'verbose=1&seed=3';
const STEP_TIMEOUT = 180000;
// The autoplayer's own free spot: above the bottom controls, below the top widgets.
const FREE_SPOT = { fx: 0.5, fy: 0.42 };
const WHOLE_CANVAS = { minX: 0, minY: 0, maxX: CANVAS.width, maxY: CANVAS.height };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const logged = (text) => (line) => line === text || line.endsWith(` ${text}`) || line.endsWith(`: ${text}`);

function analyticsEvent(line) {
  const start = line.indexOf('{"');
  if (start < 0) return null;
  try {
    return JSON.parse(line.slice(start));
  } catch {
    return null;
  }
}

const dayOne = (status) => (line) => {
  const e = analyticsEvent(line);
  return !!e && e.type === 'progression' && e.status === status && e.names?.[0] === 'Day 1';
};
const dayOneEnds = (line) => dayOne('Complete')(line) || dayOne('Fail')(line);

async function canvasRect(game) {
  return game.page.evaluate(() => {
    const r = document.querySelector('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
}

// The CSS heights along the column at CSS x where the page shows `want` (each channel within `tolerance`),
// from a screenshot (the WebGL canvas cannot be read back).
async function columnMatches(game, x, height, want, tolerance) {
  const png = await game.page.screenshot({ encoding: 'base64', clip: { x, y: 0, width: 1, height } });
  return game.page.evaluate(async (data, want, tolerance, height) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, 1, bitmap.height).data;
    const ys = [];
    for (let row = 0; row < bitmap.height; ++row) {
      const rgb = pixels.slice(row * 4, row * 4 + 3);
      if (rgb.every((c, i) => Math.abs(c - want[i]) <= tolerance)) ys.push((row * height) / bitmap.height);
    }
    return ys;
  }, png, want, tolerance, height);
}

// PLAY's rectangle from the game's layout, once the menu shows it; the picture must show the button's tint
// down a column of it (left of its label), so a layout that is not what is drawn fails here.
async function findPlay(game) {
  const rect = await game.waitInPage(() => {
    const layout = window.seagull.layout();
    const play = layout && layout.items.find((i) => i.kind === 'button' && i.interactable && /StartButton$/.test(i.path));
    return play ? play.rect : null;
  }, 120000);
  const want = imageColour('MenuCanvas', ['StartButton']);
  const x = rect.left + rect.width * 0.12;
  const inside = (await columnMatches(game, x, rect.top + rect.height + 2, want, 48))
    .filter((y) => y >= rect.top && y <= rect.top + rect.height);
  assert.ok(inside.length > 0 && inside[inside.length - 1] - inside[0] > rect.height / 4,
    `no rgb(${want}) button face down x = ${x.toFixed(0)} within PLAY's rectangle: the layout is not the picture`);
  return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
}

async function tapPlay(game) {
  await game.waitInPage(() => window.seagull && window.seagull.firstFrameAt !== null, 120000);
  // The first frames may still be loading the menu: look again for a while.
  let play;
  for (let tries = 60; !play; --tries) {
    try {
      play = await findPlay(game);
    } catch (error) {
      if (tries <= 1) throw error;
      await sleep(1000);
    }
  }
  await game.page.touchscreen.tap(play.x, play.y);
  return game.waitForLine(dayOne('Start'), 60000);
}

// Taps the free spot until the seagull stops (the tutorial's stop step is logged), then holds it in bursts
// (the push gauge blocks a long press) until the poop is released.
async function stopAndPush(game, rect) {
  const spot = pointIn(rect, WHOLE_CANVAS, FREE_SPOT.fx, FREE_SPOT.fy);
  await game.waitForLine(logged('TutoPoop3'), STEP_TIMEOUT);
  const stopped = game.waitForLine(logged('TutoPoop4'), STEP_TIMEOUT);
  let stop = false;
  stopped.finally(() => (stop = true)).catch(() => {});
  while (!stop) {
    await game.page.touchscreen.tap(spot.x, spot.y);
    await Promise.race([stopped.catch(() => {}), sleep(3000)]);
  }
  await stopped;
  const released = game.waitForLine(logged('TutoPoop6'), STEP_TIMEOUT);
  let out = false;
  released.finally(() => (out = true)).catch(() => {});
  while (!out) {
    await game.page.touchscreen.touchStart(spot.x, spot.y);
    await Promise.race([released.catch(() => {}), sleep(1000)]);
    await game.page.touchscreen.touchEnd();
    if (!out) await Promise.race([released.catch(() => {}), sleep(1200)]);
  }
  await released;
}

// The thumb goes down where the stick is drawn and pushes it hard right, held until the day's result.
async function holdStickOver(game, rect) {
  const stick = canvasBox('MenuCanvas', ['PoopHud', 'Joystick', 'Background']);
  const from = pointIn(rect, stick);
  const to = pointIn(rect, stick, 2.5, 0.5);
  await game.page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 8; ++i) {
    await game.page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / 8, from.y);
  }
  const end = await game.waitForLine(dayOneEnds, STEP_TIMEOUT);
  await game.page.touchscreen.touchEnd();
  return end;
}

async function playByTouch(chromium, name, steer) {
  const game = await openGame(chromium.browser, QUERY, PHONE);
  return game.guard(name, async () => {
    const start = analyticsEvent(await tapPlay(game));
    assert.deepEqual(start.names, ['Day 1', 'Week 1', 'Beach Location']);
    const rect = await canvasRect(game);
    await stopAndPush(game, rect);
    const end = steer ? await holdStickOver(game, rect) : await game.waitForLine(dayOneEnds, STEP_TIMEOUT);
    return { game, end: analyticsEvent(end) };
  });
}

let steered;
let alone;

before(async () => {
  [steered, alone] = await Promise.all([launchBrowser(), launchBrowser()]);
});
after(async () => {
  await Promise.all([steered?.close(), alone?.close()]);
});

test('touch: PLAY starts day one, and a thumb on the stick steers the poop off its target', { timeout: 900000 }, async () => {
  const [withThumb, withoutThumb] = await Promise.all([
    playByTouch(steered, 'touch-steered', true),
    playByTouch(alone, 'touch-alone', false),
  ]);
  assert.equal(withoutThumb.end.status, 'Complete', 'the fall left alone should land on the target (the help pulls it there)');
  assert.equal(withThumb.end.status, 'Fail', 'the fall steered hard right still landed on the target');
});
