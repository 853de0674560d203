// Where the game's user-interface elements are on the page, worked out from the content's own prefab files
// the way the engine places them (engine/ui/UiRect.h, engine/ui/CanvasMapping.h), so a touch test presses
// the button the scene defines and follows the layout when it moves.
//
// Canvas units: origin bottom-left, y up. Page points: CSS pixels from the top-left of the viewport.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const CONTENT = path.resolve(__dirname, '..', '..', '..', 'content');
// NOTE: the portrait canvas every scene is drawn on; it is the engine's (CanvasMapping::kCanvasSize), not
// a scene field, so it is written here once.
const CANVAS = { width: 1080, height: 1920 };

function readPrefab(name) {
  return JSON.parse(fs.readFileSync(path.join(CONTENT, 'prefabs', `${name}.json`), 'utf8')).object;
}

// A child entry as the scene loader sees it: a prefab reference is that prefab's object with the entry's
// own name, placement and the rest laid over it.
function expand(entry) {
  if (!entry.prefab) return entry;
  const { prefab, overrides, ...own } = entry;
  return { ...readPrefab(prefab), ...own };
}

function uiRect(object) {
  const rect = (object.components || []).find((c) => c.type === 'UiRect');
  if (!rect) return null;
  const f = rect.fields || {};
  return { size: f.size || [100, 100], anchor: f.anchor || [0.5, 0.5], pivot: f.pivot || [0.5, 0.5] };
}

// The child's box from its parent's: the pivot sits at `position` from the parent's anchor point.
function placeChild(parent, object) {
  if ((object.rotation || []).some((a) => a !== 0) || (object.scale || [1, 1, 1]).some((s) => s !== 1)) {
    throw new Error(`${object.name}: a turned or scaled element; this layout reader only places plain boxes`);
  }
  const rect = uiRect(object);
  if (!rect) return parent;
  const [x, y] = object.position || [0, 0, 0];
  const anchorX = parent.minX + rect.anchor[0] * (parent.maxX - parent.minX);
  const anchorY = parent.minY + rect.anchor[1] * (parent.maxY - parent.minY);
  const minX = anchorX + x - rect.pivot[0] * rect.size[0];
  const minY = anchorY + y - rect.pivot[1] * rect.size[1];
  return { minX, minY, maxX: minX + rect.size[0], maxY: minY + rect.size[1] };
}

// The canvas box of the element at `names` (child names, prefabs entered) under the root of prefab
// `prefabName`, which must be a canvas.
function canvasBox(prefabName, names) {
  let object = readPrefab(prefabName);
  if (!(object.components || []).some((c) => c.type === 'Canvas')) {
    throw new Error(`prefab ${prefabName} is not a canvas`);
  }
  let box = { minX: 0, minY: 0, maxX: CANVAS.width, maxY: CANVAS.height };
  for (const name of names) {
    const child = (object.children || []).map(expand).find((c) => c.name === name);
    if (!child) throw new Error(`prefab ${prefabName}: no element ${names.join('/')} (stuck at ${name})`);
    box = placeChild(box, child);
    object = child;
  }
  return box;
}

// The canvas point (u, v) in page points, for a canvas element whose page box is `rect`: the canvas is
// scaled to fit and centred, as the engine draws it.
function toPage(rect, u, v) {
  const scale = Math.min(rect.width / CANVAS.width, rect.height / CANVAS.height);
  const offsetX = (rect.width - CANVAS.width * scale) / 2;
  const offsetY = (rect.height - CANVAS.height * scale) / 2;
  return { x: rect.x + offsetX + u * scale, y: rect.y + rect.height - (offsetY + v * scale) };
}

// A point of an element's box in page points: (fx, fy) in 0..1 across the box, from its bottom-left.
function pointIn(rect, box, fx = 0.5, fy = 0.5) {
  return toPage(rect, box.minX + fx * (box.maxX - box.minX), box.minY + fy * (box.maxY - box.minY));
}

// The colour an element's Image is tinted with, as [r, g, b] in 0..255.
function imageColour(prefabName, names) {
  let object = readPrefab(prefabName);
  for (const name of names) object = (object.children || []).map(expand).find((c) => c.name === name);
  const image = (object.components || []).find((c) => c.type === 'Image');
  const hex = image && image.fields && image.fields.color;
  if (!hex) throw new Error(`prefab ${prefabName}: ${names.join('/')} has no tinted image`);
  return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

// The game's mission keys in the career's order: the controller's list of mission containers, in the frame
// every location scene places (content/prefabs/Location.json).
function missionKeys() {
  const frame = fs.readFileSync(path.join(CONTENT, 'prefabs', 'Location.json'), 'utf8');
  const games = /"Games":\s*\[([^\]]*)\]/.exec(frame);
  if (!games) throw new Error('content/prefabs/Location.json: no "Games" list');
  return [...games[1].matchAll(/"ref":\s*"Games\/(\w+)"/g)].map((m) => m[1]);
}

module.exports = { CANVAS, canvasBox, toPage, pointIn, imageColour, missionKeys };
