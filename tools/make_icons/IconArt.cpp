/*
 * Draws the hats, birds, landscapes, town objects and app icon as flat shapes in a 128 x 128 box.
 * A public function picks a picture by number or flag, queues shapes with Add and finishes with
 * Paint. Order in the queue is the layering: a later fill covers an earlier one, while outlines go
 * behind all the fills, so same-coloured parts that touch merge into one figure. Details lying on
 * top of a figure pass `false` to Add to stay without an outline. Landscapes and the maskable app
 * icon also lay gradients below the queued shapes.
 */
#include "tools/make_icons/IconArt.h"

#include <cmath>

namespace icons {
namespace {

// Hex is an ordinary function, so this palette is filled in at start-up. A drawing called from
// another file's static initialiser could still find the colours zeroed.
const Rgba kWhite = Hex("#ffffff");
const Rgba kBlack = Hex("#1b1b1e");
const Rgba kRed = Hex("#e63946");
const Rgba kGold = Hex("#f4c542");
const Rgba kYellow = Hex("#ffd166");
const Rgba kBlue = Hex("#3a86ff");
const Rgba kNavy = Hex("#1d3557");
const Rgba kPink = Hex("#ef476f");
const Rgba kGreen = Hex("#2ecc71");
const Rgba kLeaf = Hex("#2d6a4f");
const Rgba kBrown = Hex("#8d5524");
const Rgba kWood = Hex("#a0522d");
const Rgba kCream = Hex("#fefae0");
const Rgba kGrey = Hex("#adb5bd");
const Rgba kOrange = Hex("#ff8f1f");
const Rgba kPurple = Hex("#5a189a");

// A dome: the top half of an ellipse whose flat side sits at `base`.
Shape Dome(float cx, float base, float rx, float ry) { return Above(Ellipse(cx, base, rx, ry), base); }

// A five-pointed star.
Shape Star(float cx, float cy, float outer, float inner) {
  // Ten corners, 36 degrees apart, alternate between `outer` (even i) and `inner` (odd i). The
  // start angle is -pi/2, which points up because y grows downwards: corner 0 is (cx, cy - outer).
  std::vector<Point> p;
  for (int i = 0; i < 10; ++i) {
    const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / 5.0f;
    const float r = i % 2 ? inner : outer;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Polygon(p);
}

void DrawNoHat(Raster& r) {
  // Minus never grows its second shape, so the outline follows the ring's outer edge and the
  // hole's edge gets none.
  r.Add(Minus(Ellipse(64, 64, 44, 44), Ellipse(64, 64, 33, 33)), kGrey);
  // The bar's ends lie about 39.6 units from the centre, between the ring's radii of 33 and 44, so
  // bar and ring join without a gap.
  r.Add(Stroke({36, 92}, {92, 36}, 6), kGrey);
}

// Builds a hat symmetrical about x = 64; `crownHalf` and `brimHalf` are half widths. The top hat's
// 27 and 50 give a crown from x = 37 to 91 and a brim from 14 to 114. The brim goes last because
// it spans y = 85 to 103 and has to cover the crown's foot and the band's lower edge.
void DrawBrimmedCrown(Raster& r, Rgba color, Rgba band, float crownTop, float crownHalf, float brimHalf) {
  r.Add(Box(64 - crownHalf, crownTop, 64 + crownHalf, 92, 6), color);
  r.Add(Box(64 - crownHalf, 78, 64 + crownHalf, 90, 0), band, false);
  r.Add(Ellipse(64, 94, brimHalf, 9), color);
}

}  // namespace

void DrawHat(int n, Raster& r) {
  switch (n) {
    case 0:
      DrawNoHat(r);
      break;
    case 1:  // cap
      r.Add(Dome(58, 88, 36, 40), kRed);
      r.Add(Ellipse(96, 88, 26, 7), kRed);
      r.Add(Ellipse(58, 46, 6, 5), kWhite);
      break;
    case 2:
      DrawBrimmedCrown(r, kBlack, kRed, 22, 27, 50);
      break;  // top hat
    case 3:   // beanie
      r.Add(Dome(64, 90, 40, 48), kBlue);
      r.Add(Box(22, 80, 106, 100, 8), kNavy);
      r.Add(Ellipse(64, 36, 12, 12), kWhite);
      break;
    case 4:  // crown
      // The odd corners between the three points are the valleys at y = 64. The jewels that follow
      // are fills without outlines, so they look set into the gold.
      r.Add(Polygon({{22, 98}, {22, 40}, {43, 64}, {64, 30}, {85, 64}, {106, 40}, {106, 98}}), kGold);
      r.Add(Ellipse(43, 84, 6, 6), kRed, false);
      r.Add(Ellipse(64, 84, 7, 7), kBlue, false);
      r.Add(Ellipse(85, 84, 6, 6), kGreen, false);
      break;
    case 5:  // cowboy hat
      r.Add(Box(40, 46, 88, 92, 14), kBrown);
      r.Add(Box(40, 78, 88, 88, 0), kBlack, false);
      r.Add(Ellipse(64, 94, 56, 9), kBrown);
      r.Add(Ellipse(12, 86, 8, 10), kBrown);
      r.Add(Ellipse(116, 86, 8, 10), kBrown);
      break;
    case 6:  // party hat
      r.Add(Polygon({{64, 18}, {98, 104}, {30, 104}}), kPink);
      // The stripes' corners are worked out to sit just inside the cone's slanted sides. At y = 50
      // the left side is at x = 51.4 and the stripe starts at 52; at y = 60 it is at 47.4 and the
      // stripe starts at 48. Moving the cone means recalculating both stripes.
      r.Add(Polygon({{52, 50}, {76, 50}, {80, 60}, {48, 60}}), kYellow, false);
      r.Add(Polygon({{41, 78}, {87, 78}, {91, 88}, {37, 88}}), kYellow, false);
      r.Add(Ellipse(64, 18, 9, 9), kYellow);
      break;
    case 7:  // sombrero
      r.Add(Polygon({{50, 30}, {78, 30}, {90, 88}, {38, 88}}), Hex("#e9c46a"));
      r.Add(Box(40, 76, 88, 86, 0), Hex("#2a9d8f"), false);
      r.Add(Ellipse(64, 94, 60, 11), Hex("#e9c46a"));
      // The trim is the brim's own ellipse minus a smaller one set one unit higher, so it is 3
      // units thick at the back and 5 at the front.
      r.Add(Minus(Ellipse(64, 94, 60, 11), Ellipse(64, 93, 54, 7)), kRed, false);
      break;
    case 8:  // fez
      r.Add(Polygon({{42, 34}, {86, 34}, {94, 100}, {34, 100}}), Hex("#c1121f"));
      r.Add(Stroke({64, 34}, {92, 56}, 3), kBlack, false);
      r.Add(Ellipse(94, 60, 5, 7), kBlack, false);
      break;
    case 9:  // bowler
      r.Add(Dome(64, 90, 34, 50), Hex("#3d405b"));
      r.Add(Box(30, 80, 98, 89, 0), kBrown, false);
      r.Add(Ellipse(64, 92, 48, 8), Hex("#3d405b"));
      break;
    case 10:  // propeller cap
      r.Add(Dome(64, 96, 40, 44), kYellow);
      r.Add(Stroke({64, 52}, {64, 30}, 3), kBlack);
      r.Add(Ellipse(42, 28, 22, 7), kRed);
      r.Add(Ellipse(86, 28, 22, 7), kBlue);
      // The blades meet exactly at x = 64, and the hub comes last to cover that joint and the
      // shaft's top.
      r.Add(Ellipse(64, 28, 5, 5), kBlack);
      break;
    case 11:  // pirate hat
      r.Add(Polygon({{8, 88}, {30, 46}, {64, 36}, {98, 46}, {120, 88}, {64, 76}}), kBlack);
      r.Add(Ellipse(64, 58, 10, 9), kWhite, false);
      r.Add(Stroke({52, 72}, {76, 64}, 2.5f), kWhite, false);
      r.Add(Stroke({52, 64}, {76, 72}, 2.5f), kWhite, false);
      break;
    case 12:  // chef hat
      r.Add(Box(38, 60, 90, 100, 4), kWhite);
      // The three puffs overlap each other and the band. As outlines lie behind all the fills, no
      // dark lines show inside the white.
      r.Add(Ellipse(42, 50, 20, 20), kWhite);
      r.Add(Ellipse(86, 50, 20, 20), kWhite);
      r.Add(Ellipse(64, 38, 24, 26), kWhite);
      break;
    case 13:  // viking helmet
      // The horns come before the dome so that it hides their bases: corner (40, 66) is inside it,
      // since the dome's edge at x = 40 is at y = 52.
      r.Add(Polygon({{30, 76}, {10, 30}, {18, 26}, {40, 66}}), kCream);
      r.Add(Polygon({{98, 76}, {118, 30}, {110, 26}, {88, 66}}), kCream);
      r.Add(Dome(64, 92, 40, 50), kGrey);
      r.Add(Box(22, 84, 106, 100, 6), kBrown);
      r.Add(Stroke({64, 46}, {64, 84}, 4), Hex("#8d99ae"), false);
      break;
    case 14:  // beret
      r.Add(Ellipse(66, 72, 50, 20), Hex("#9d0208"));
      r.Add(Box(62, 42, 70, 54, 3), Hex("#9d0208"));
      break;
    case 15:  // halo
      r.Add(Minus(Ellipse(64, 64, 50, 18), Ellipse(64, 64, 38, 9)), kGold);
      break;
    case 16: {  // flower crown
      r.Add(Minus(Ellipse(64, 74, 52, 20), Ellipse(64, 74, 42, 12)), kLeaf);
      const Rgba petals[] = {kRed, kYellow, Hex("#8338ec"), kWhite, kPink};
      for (int i = 0; i < 5; ++i) {
        // Flowers stand at x = 22, 43, 64, 85 and 106. Even ones sit at y = 62 and odd ones at 92,
        // which alternates them between the back and front of the leaf ring.
        const float x = 22 + 21 * static_cast<float>(i), y = i % 2 ? 92 : 62;
        r.Add(Ellipse(x, y, 10, 10), petals[i]);
        r.Add(Ellipse(x, y, 4, 4), kYellow, false);
      }
      break;
    }
    case 17:  // sailor cap
      r.Add(Box(22, 52, 106, 84, 14), kWhite);
      r.Add(Box(28, 80, 100, 98, 6), kNavy);
      break;
    case 18:  // bucket hat
      r.Add(Polygon({{36, 40}, {92, 40}, {102, 84}, {26, 84}}), Hex("#a3b18a"));
      r.Add(Polygon({{26, 80}, {102, 80}, {118, 100}, {10, 100}}), Hex("#a3b18a"));
      r.Add(Box(30, 72, 98, 80, 0), Hex("#588157"), false);
      break;
    case 19:  // wizard hat
      r.Add(Polygon({{70, 6}, {94, 92}, {34, 92}}), kPurple);
      r.Add(Ellipse(64, 96, 56, 10), kPurple);
      r.Add(Star(62, 60, 13, 6), kYellow, false);
      break;
    case 20:  // headphones
      // Subtracting the smaller ellipse leaves an arch 8 units thick at the sides and 9 at the
      // top. The cups come afterwards to hide its cut ends.
      r.Add(Minus(Dome(64, 78, 46, 52), Ellipse(64, 79, 38, 44)), kBlack);
      r.Add(Box(8, 62, 30, 104, 9), kRed);
      r.Add(Box(98, 62, 120, 104, 9), kRed);
      break;
    case 21:  // graduation cap
      r.Add(Box(38, 56, 90, 92, 6), kBlack);
      r.Add(Polygon({{64, 22}, {120, 46}, {64, 64}, {8, 46}}), kBlack);
      r.Add(Stroke({64, 42}, {104, 52}, 2.5f), kYellow, false);
      // This part of the tassel hangs below the board over transparent ground, so it keeps its
      // outline, unlike the cord lying on the board.
      r.Add(Stroke({104, 52}, {104, 86}, 3), kYellow);
      break;
    case 22:  // santa hat
      r.Add(Polygon({{24, 90}, {56, 24}, {96, 40}, {104, 90}}), Hex("#d62828"));
      r.Add(Box(16, 82, 112, 104, 11), kWhite);
      r.Add(Ellipse(102, 46, 11, 11), kWhite);
      break;
    case 23:  // bunny ears
      r.Add(Ellipse(46, 58, 14, 46), kWhite);
      r.Add(Ellipse(82, 58, 14, 46), kWhite);
      r.Add(Ellipse(46, 62, 6, 34), Hex("#ffafcc"), false);
      r.Add(Ellipse(82, 62, 6, 34), Hex("#ffafcc"), false);
      break;
    // Any other number queues nothing, so a fresh raster stays transparent.
    default:
      break;
  }
  r.Paint();
}

// `n` is expected to be 0 to 2. It picks the colours through n % 3, while the eye and the outline
// compare `n` itself with 1. AddScaledSeagull repeats these coordinates and the white skin's
// colours, so a change to the figure has to be made in both.
void DrawSkin(int n, Raster& r) {
  const Rgba body[] = {Hex("#f8f9fa"), Hex("#2b2d42"), kGold};
  const Rgba wing[] = {Hex("#adb5bd"), Hex("#111114"), Hex("#d4a017")};
  const Rgba b = body[n % 3], w = wing[n % 3];
  r.Add(Polygon({{18, 70}, {6, 58}, {10, 84}}), w);  // tail
  r.Add(Ellipse(58, 78, 44, 30), b);
  r.Add(Ellipse(90, 44, 24, 22), b);
  r.Add(Polygon({{108, 40}, {126, 46}, {108, 52}}), kOrange);
  r.Add(Ellipse(52, 76, 30, 16), w);
  // The black skin needs a white eye, and below a lighter outline, because the usual dark ones
  // would vanish against its body.
  r.Add(Ellipse(96, 38, 4.5f, 4.5f), n == 1 ? kWhite : kBlack, false);
  // The legs start at y = 104 while the belly reaches about 107, so they overlap it and no gap
  // shows.
  r.Add(Box(50, 104, 54, 120, 2), kOrange);
  r.Add(Box(66, 104, 70, 120, 2), kOrange);
  r.Paint(n == 1 ? Hex("#8d99ae") : kNavy);
}

// The gradient bands share their borders and run from 0 to 128, so the whole square is opaque. No
// shape here asks for an outline; scenery reads as flat colour.
void DrawPlace(int n, Raster& r) {
  switch (n) {
    case 0:
      r.Gradient(0, 70, Hex("#8ecae6"), Hex("#cdeffd"));
      r.Gradient(70, 92, Hex("#219ebc"), Hex("#48cae4"));
      r.Gradient(92, 128, Hex("#f6e3b4"), Hex("#e9c46a"));
      r.Add(Ellipse(100, 26, 13, 13), kYellow, false);
      r.Add(Stroke({40, 60}, {44, 108}, 2), kWhite, false);
      r.Add(Dome(40, 62, 26, 16), kRed, false);
      r.Add(Ellipse(86, 112, 16, 5), kPink, false);
      break;
    case 1:
      r.Gradient(0, 86, Hex("#ffb703"), Hex("#ffe8a3"));
      r.Gradient(86, 128, Hex("#e9c46a"), Hex("#d4a373"));
      r.Add(Ellipse(30, 28, 12, 12), Hex("#fff3b0"), false);
      r.Add(Polygon({{18, 96}, {56, 40}, {94, 96}}), Hex("#e0a458"), false);
      // The shaded face reuses the pyramid's top and right-hand corner, so both have to move
      // together. The nearer pyramid follows and covers part of this one.
      r.Add(Polygon({{56, 40}, {94, 96}, {70, 96}}), Hex("#bc8a5f"), false);
      r.Add(Polygon({{70, 98}, {98, 58}, {126, 98}}), Hex("#e0a458"), false);
      r.Add(Polygon({{98, 58}, {126, 98}, {108, 98}}), Hex("#bc8a5f"), false);
      break;
    // The night picture also serves any number other than 0 and 1.
    default:
      r.Gradient(0, 74, Hex("#0b132b"), Hex("#1c2541"));
      r.Gradient(74, 96, Hex("#1c2541"), Hex("#3a506b"));
      r.Gradient(96, 128, Hex("#5c677d"), Hex("#33415c"));
      // A crescent: a disc of radius 15 loses one of radius 13 whose centre is 10 units away to
      // the upper right. At its thickest, on the lower left, 15 + 10 - 13 = 12 units remain.
      r.Add(Minus(Ellipse(92, 30, 15, 15), Ellipse(100, 24, 13, 13)), Hex("#fff3b0"), false);
      // Point is spelled out for each entry because the loop cannot deduce a type from nested bare
      // braces.
      for (Point p : {Point{20, 20}, Point{44, 40}, Point{60, 14}, Point{30, 56}, Point{70, 48}, Point{116, 58}})
        r.Add(Star(p.x, p.y, 4, 1.8f), kWhite, false);
      r.Add(Box(70, 80, 120, 82, 1), Hex("#fff3b0"), false);
      break;
  }
  r.Paint();
}

// Cases 0 to 6 and the default make up the eight pictures of kUpgradeCount. A new one needs its
// own case before the default, which would otherwise draw the beach hut for it.
void DrawUpgrade(int n, Raster& r) {
  switch (n) {
    case 0:  // benches
      r.Add(Box(18, 44, 110, 62, 4), kWood);
      r.Add(Box(14, 70, 114, 82, 4), kWood);
      r.Add(Box(24, 80, 32, 108, 2), Hex("#3d405b"));
      r.Add(Box(96, 80, 104, 108, 2), Hex("#3d405b"));
      break;
    case 1:  // parasol
      r.Add(Stroke({64, 40}, {64, 114}, 3.5f), kWhite);
      // The canopy hides the pole's top, and the white panel shares its peak and base line.
      r.Add(Polygon({{10, 56}, {64, 16}, {118, 56}}), kRed);
      r.Add(Polygon({{46, 56}, {64, 16}, {82, 56}}), kWhite, false);
      r.Add(Box(80, 104, 122, 116, 3), kBlue);
      break;
    case 2:  // kiosk
      r.Add(Box(22, 48, 106, 112, 4), Hex("#fff3e0"));
      r.Add(Box(30, 58, 98, 82, 3), Hex("#264653"));
      r.Add(Box(14, 36, 114, 52, 4), kRed);
      r.Add(Polygon({{56, 8}, {72, 8}, {64, 32}}), Hex("#e9c46a"));
      r.Add(Ellipse(64, 8, 10, 8), Hex("#ffafcc"));
      break;
    case 3:  // fountain
      r.Add(Box(14, 80, 114, 112, 8), Hex("#b8b0a4"));
      r.Add(Box(56, 44, 72, 82, 3), Hex("#b8b0a4"));
      r.Add(Ellipse(64, 44, 26, 7), Hex("#b8b0a4"));
      r.Add(Ellipse(64, 24, 8, 14), Hex("#ade8f4"));
      // Added last, so the water covers the foot of the column, which reaches down to y = 82.
      r.Add(Box(22, 80, 106, 88, 3), Hex("#48cae4"), false);
      break;
    case 4:  // lamp post
      r.Add(Box(58, 40, 70, 112, 3), Hex("#3d405b"));
      r.Add(Box(46, 104, 82, 116, 3), Hex("#3d405b"));
      r.Add(Ellipse(64, 30, 16, 16), Hex("#fff3b0"));
      r.Add(Polygon({{44, 16}, {84, 16}, {64, 2}}), Hex("#3d405b"));
      break;
    case 5: {  // flower bed
      r.Add(Box(10, 84, 118, 112, 5), Hex("#6d4c41"));
      const Rgba petals[] = {kRed, kYellow, Hex("#8338ec"), kWhite, kPink};
      for (int i = 0; i < 5; ++i) {
        const float x = 20 + 22 * static_cast<float>(i);
        r.Add(Stroke({x, 84}, {x, 60}, 2), kLeaf);
        // The blossom spans y = 44 to 64 and so covers the stem's top at 60.
        r.Add(Ellipse(x, 54, 10, 10), petals[i]);
        r.Add(Ellipse(x, 54, 4, 4), kYellow, false);
      }
      break;
    }
    case 6:  // boat
      r.Add(Polygon({{6, 64}, {122, 64}, {104, 100}, {24, 100}}), Hex("#e76f51"));
      r.Add(Box(6, 60, 122, 68, 3), kWhite);
      r.Add(Stroke({30, 40}, {98, 86}, 3), kWood);
      r.Add(Box(0, 104, 128, 110, 3), Hex("#48cae4"), false);
      break;
    default:  // beach hut
      r.Add(Box(24, 52, 104, 112, 2), kWhite);
      r.Add(Box(36, 52, 48, 112, 0), kBlue, false);
      r.Add(Box(80, 52, 92, 112, 0), kBlue, false);
      r.Add(Box(54, 74, 74, 112, 2), kWood);
      // The roof goes last to cover the top of the wall and its stripes, from y = 52 to 56.
      r.Add(Polygon({{14, 56}, {64, 16}, {114, 56}}), kRed);
      break;
  }
  r.Paint();
}

namespace {

// The seagull of DrawSkin's white skin, scaled by `s` about the picture's centre, so one drawing serves both
// icons. The figure reaches 65 units from the centre at the beak's tip before scaling.
void AddScaledSeagull(Raster& r, float s) {
  // Positions scale about (64, 64): at 0.8 the beak's tip (126, 46) lands on (113.6, 49.6). Radii
  // are lengths, not positions, so `oval` and `leg` multiply them by `s` alone.
  const auto at = [s](float x, float y) { return Point{64 + (x - 64) * s, 64 + (y - 64) * s}; };
  const auto oval = [&](float cx, float cy, float rx, float ry) {
    const Point c = at(cx, cy);
    return Ellipse(c.x, c.y, rx * s, ry * s);
  };
  const auto leg = [&](float x0) {
    const Point a = at(x0, 104), b = at(x0 + 4, 120);
    return Box(a.x, a.y, b.x, b.y, 2 * s);
  };
  r.Add(Polygon({at(18, 70), at(6, 58), at(10, 84)}), Hex("#adb5bd"));
  r.Add(oval(58, 78, 44, 30), Hex("#f8f9fa"));
  r.Add(oval(90, 44, 24, 22), Hex("#f8f9fa"));
  r.Add(Polygon({at(108, 40), at(126, 46), at(108, 52)}), kOrange);
  r.Add(oval(52, 76, 30, 16), Hex("#adb5bd"));
  r.Add(oval(96, 38, 4.5f, 4.5f), kBlack, false);
  r.Add(leg(50), kOrange);
  r.Add(leg(66), kOrange);
}

}  // namespace

// The maskable form uses gradients, which fill whole rows up to the edges. The other form builds
// its bands from the tile's shape, because gradients would also fill the corners that must stay
// transparent.
void DrawAppIcon(bool maskable, Raster& r) {
  // The page's sky (its theme colour) over the sea; the horizon sits under the bird's wing.
  const Rgba sky = Hex("#7ec8e8"), skyLow = Hex("#cdeffd"), sea = Hex("#219ebc"), seaLow = Hex("#48cae4");
  float scale = 0.8f;
  if (maskable) {
    r.Gradient(0, 86, sky, skyLow);
    r.Gradient(86, 128, sea, seaLow);
    scale = 0.72f;  // 65 x 0.72 = 47 units: inside the 51 of the crop circle
  } else {
    const Shape tile = Box(4, 4, 124, 124, 26);
    r.Add(tile, sky, false);
    // Removing everything down to y = 86 leaves the lower part of the tile with its rounded
    // corners. The next line does the same from y = 100 for the lighter water.
    r.Add(Minus(tile, Above(Box(0, 0, 128, 128), 86)), sea, false);
    r.Add(Minus(tile, Above(Box(0, 0, 128, 128), 100)), seaLow, false);
    // The tile is painted before the bird is queued. In a single Paint the bird's outlines would
    // be drawn first and the tile's fill would cover them.
    r.Paint();
  }
  AddScaledSeagull(r, scale);
  // The outline shrinks with the figure, to 2.8 or about 2.5 units. In the maskable icon the
  // beak's 46.8 units plus 2.5 make 49.3, still inside the crop circle.
  r.Paint(kNavy, 3.5f * scale);
}

}  // namespace icons
