// The interface's pictures: icons in one sticker style (drop shadow, dark outline, shaded fill, gloss),
// the white shapes that the interface tints (button_round, panel, joystick parts) and the pictures of the
// week rewards.
#include <cmath>

#include "tools/make_textures/Brush.h"
#include "tools/make_textures/TextureRecipe.h"

namespace sg {
namespace {

using brush::Sticker;
using brush::Vertical;
using glm::vec2;
using sdf::kPi;

const Rgba kWhite = Hex("#ffffff");
// A colour, unlike brush::kOutline, which is a width.
const Rgba kOutline = Hex("#3b2a20");

void Coin(Canvas& c) {
  const Sdf disc = sdf::Circle({0.5f, 0.5f}, 0.4f);
  Sticker(c, disc, Vertical(Hex("#f0a500"), Hex("#ffe066"), 0.1f, 0.9f), Hex("#9c6500"));
  c.Fill(sdf::Ring({0.5f, 0.5f}, 0.31f, 0.018f), Hex("#d98e00"));
  // The star is painted twice: a darker copy 0.012 lower, then the light one on top, which leaves
  // a dark lower edge and makes it look raised.
  const Sdf star = sdf::Grow(sdf::Star({0.5f, 0.49f}, 0.2f, 0.09f, 5, kPi * 0.5f), -0.005f);
  c.Fill(sdf::Move(star, {0.0f, -0.012f}), Hex("#c67c00"));
  c.Fill(star, Hex("#ffe98a"));
  brush::Gloss(c, disc, 0.3f);
}

void Lock(Canvas& c) {
  // The half ring has radius 0.16 about x = 0.5, so its ends meet the two legs at x = 0.34 and
  // 0.66.
  const Sdf shackle = sdf::Union(sdf::Arc({0.5f, 0.58f}, 0.16f, 0.0f, kPi, 0.05f),
                                 sdf::Union(sdf::Segment({0.34f, 0.58f}, {0.34f, 0.45f}, 0.05f),
                                            sdf::Segment({0.66f, 0.58f}, {0.66f, 0.45f}, 0.05f)));
  Sticker(c, shackle, Vertical(Hex("#8d99a6"), Hex("#d5dde5"), 0.4f, 0.8f), Hex("#37414b"));
  // Painted after the shackle to hide the ends of its legs: they reach down to y = 0.45, while the
  // body's top is at 0.55.
  const Sdf body = sdf::Box({0.5f, 0.34f}, {0.27f, 0.21f}, 0.06f);
  Sticker(c, body, Vertical(Hex("#e39a00"), Hex("#ffd34d"), 0.13f, 0.55f), Hex("#7a4f00"));
  const Sdf hole = sdf::Union(sdf::Circle({0.5f, 0.37f}, 0.05f),
                              sdf::Polygon({{0.47f, 0.36f}, {0.53f, 0.36f}, {0.55f, 0.22f}, {0.45f, 0.22f}}));
  c.Fill(hole, Hex("#4a3000"));
  brush::Gloss(c, body, 0.3f);
}

void Check(Canvas& c) {
  const Sdf disc = sdf::Circle({0.5f, 0.5f}, 0.4f);
  Sticker(c, disc, Vertical(Hex("#2e9e45"), Hex("#6fdc7c"), 0.1f, 0.9f), Hex("#1b5e2a"));
  // One stroke through three points; as in the coin, a lowered dark copy goes under it, here
  // partly transparent so the green shows through.
  const Sdf tick = sdf::Polyline({{0.3f, 0.51f}, {0.44f, 0.36f}, {0.71f, 0.66f}}, 0.055f);
  c.Fill(sdf::Move(tick, {0.0f, -0.015f}), Hex("#1b5e2a", 0.6f));
  c.Fill(tick, kWhite);
  brush::Gloss(c, disc, 0.25f);
}

void Star(Canvas& c) {
  const Sdf star = sdf::Grow(sdf::Star({0.5f, 0.48f}, 0.4f, 0.18f, 5, kPi * 0.5f), -0.01f);
  // The fill is the star grown by 0.02, while the gloss below gets the smaller one and insets it
  // by another 0.035, so the sheen stays about 0.055 inside the fill.
  Sticker(c, sdf::Grow(star, 0.02f), Vertical(Hex("#ffb300"), Hex("#ffe45c"), 0.1f, 0.9f), Hex("#9a5b00"));
  brush::Gloss(c, star, 0.35f);
}

void Heart(Canvas& c) {
  const Sdf heart = sdf::Grow(sdf::Heart({0.5f, 0.52f}, 0.78f), -0.01f);
  Sticker(c, heart, Vertical(Hex("#e0203c"), Hex("#ff6b7d"), 0.12f, 0.8f), Hex("#7d0f1f"));
  // A slanting crescent is not used here; a single soft spot on the left lobe serves as the
  // highlight.
  c.Fill(sdf::Ellipse({0.33f, 0.68f}, {0.07f, 0.045f}), Hex("#ffffff", 0.7f));
}

void Gift(Canvas& c) {
  const Sdf box = sdf::Box({0.5f, 0.33f}, {0.3f, 0.22f}, 0.03f);
  const Sdf lid = sdf::Box({0.5f, 0.6f}, {0.35f, 0.075f}, 0.03f);
  // The two loops mirror each other about x = 0.5 and turn by opposite angles around the knot's
  // place at (0.5, 0.7). The darker ellipses below use the same pivot and angles, so they stay
  // inside their loops when these change together.
  const Sdf bow = sdf::Union(sdf::Rotate(sdf::Ellipse({0.39f, 0.77f}, {0.11f, 0.065f}), {0.5f, 0.7f}, -0.45f),
                             sdf::Rotate(sdf::Ellipse({0.61f, 0.77f}, {0.11f, 0.065f}), {0.5f, 0.7f}, 0.45f));
  const Rgba ribbon = Hex("#ffd23f"), ribbonDark = Hex("#8a5d00");
  Sticker(c, bow, ribbon, ribbonDark);
  c.Fill(sdf::Rotate(sdf::Ellipse({0.41f, 0.77f}, {0.05f, 0.025f}), {0.5f, 0.7f}, -0.45f), Hex("#e0a800"));
  c.Fill(sdf::Rotate(sdf::Ellipse({0.59f, 0.77f}, {0.05f, 0.025f}), {0.5f, 0.7f}, 0.45f), Hex("#e0a800"));
  // Painted over the bow, so the loops seem to rise from behind the lid. Box and lid go in as one
  // union: two stickers would put an outline and a shadow between them.
  Sticker(c, sdf::Union(box, lid), Vertical(Hex("#c81d3a"), Hex("#ff5468"), 0.1f, 0.68f), Hex("#6b0d1c"));
  c.Fill(sdf::Box({0.5f, 0.53f}, {0.36f, 0.012f}), Hex("#8e1426", 0.6f));
  // The strip runs from y = 0.1 to 0.74, beyond the present at both ends (0.11 to 0.675); the
  // intersection trims it to the box and lid.
  c.Fill(sdf::Intersect(sdf::Box({0.5f, 0.42f}, {0.055f, 0.32f}), sdf::Union(box, lid)), ribbon);
  c.Fill(sdf::Circle({0.5f, 0.69f}, 0.045f), ribbon);
  c.Stroke(sdf::Circle({0.5f, 0.69f}, 0.045f), 0.015f, ribbonDark);
}

void Shop(Canvas& c) {
  const Sdf body = sdf::Box({0.5f, 0.33f}, {0.33f, 0.2f}, 0.02f);
  Sticker(c, body, Hex("#fff4e0"), kOutline);
  c.Fill(sdf::Box({0.36f, 0.33f}, {0.1f, 0.08f}, 0.015f), Hex("#6ec6ff"));
  // The door's lower edge, 0.27 - 0.14 = 0.13, is also the body's, so it stands on the ground.
  c.Fill(sdf::Box({0.66f, 0.27f}, {0.08f, 0.14f}, 0.015f), Hex("#8d5a3b"));
  c.Fill(sdf::Circle({0.7f, 0.26f}, 0.012f), Hex("#ffd23f"));
  // The striped awning with its scalloped edge.
  std::vector<Sdf> scallops{sdf::Box({0.5f, 0.64f}, {0.4f, 0.11f}, 0.02f)};
  // Five circles of radius 0.08 set 0.16 apart touch side by side and span x = 0.1 to 0.9, exactly
  // the awning's width. Their centres lie on its lower edge, so the lower halves hang below it.
  for (int i = 0; i < 5; ++i) scallops.push_back(sdf::Circle({0.18f + 0.16f * static_cast<float>(i), 0.53f}, 0.08f));
  const Sdf awning = sdf::Union(scallops);
  Sticker(
      c, awning,
      [](vec2 p) {
        // Stripes are as wide as the scallops and start at the same x = 0.1, so colours change
        // where two scallops meet. At x = 0.18 the index is 0, red; at 0.34 it is 1, white. Change
        // the 0.1 and 0.16 here together with the circles above.
        return static_cast<int>(std::floor((p.x - 0.1f) / 0.16f)) % 2 == 0 ? Hex("#e53935") : Hex("#ffffff");
      },
      kOutline);
  c.Fill(sdf::Box({0.5f, 0.77f}, {0.42f, 0.03f}, 0.015f), Hex("#b71c1c"));
}

void Hat(Canvas& c) {
  const Sdf crown = sdf::Box({0.5f, 0.55f}, {0.2f, 0.22f}, 0.04f);
  const Sdf brim = sdf::Ellipse({0.5f, 0.32f}, {0.38f, 0.085f});
  const Sdf hat = sdf::Union(crown, brim);
  Sticker(c, hat, Vertical(Hex("#3a2d5c"), Hex("#6a5a9a"), 0.25f, 0.8f), Hex("#1a1230"));
  // The band is wider than the crown and is cut to it, so it follows the crown's sides and does
  // not spill onto the brim beyond them.
  c.Fill(sdf::Intersect(crown, sdf::Box({0.5f, 0.4f}, {0.3f, 0.055f})), Hex("#e53950"));
  brush::Gloss(c, crown, 0.25f);
}

void Location(Canvas& c) {
  // At y = 0.5 the disc reaches from about x = 0.271 to 0.729, so the triangle's upper corners at
  // 0.28 and 0.72 lie just inside it and do not stick out of the pin.
  const Sdf pin =
      sdf::Union(sdf::Circle({0.5f, 0.6f}, 0.25f), sdf::Polygon({{0.28f, 0.5f}, {0.5f, 0.1f}, {0.72f, 0.5f}}));
  Sticker(c, pin, Vertical(Hex("#d92d20"), Hex("#ff6f5e"), 0.1f, 0.85f), Hex("#6e120b"));
  c.Fill(sdf::Circle({0.5f, 0.6f}, 0.1f), kWhite);
  brush::Gloss(c, sdf::Circle({0.5f, 0.6f}, 0.25f), 0.25f);
}

// Shared by both vibration icons through DrawPhone, so the phone keeps its size and place when the
// setting is switched.
Sdf Phone() { return sdf::Box({0.5f, 0.5f}, {0.15f, 0.27f}, 0.045f); }

void DrawPhone(Canvas& c, Rgba body, Rgba screen) {
  Sticker(c, Phone(), body, Hex("#1c2429"));
  c.Fill(sdf::Box({0.5f, 0.52f}, {0.115f, 0.2f}, 0.02f), screen);
  c.Fill(sdf::Circle({0.5f, 0.275f}, 0.018f), Hex("#90a4ae"));
}

void VibrationOn(Canvas& c) {
  const Rgba wave = Hex("#37474f");
  for (float side : {-1.0f, 1.0f})
    for (float r : {0.24f, 0.33f}) {
      // Angles are in radians from the right, counter-clockwise: the right-hand arcs are centred
      // on 0, the left-hand ones on pi, each reaching 0.5 to either side.
      const float mid = side > 0 ? 0.0f : kPi;
      c.Fill(sdf::Arc({0.5f, 0.5f}, r, mid - 0.5f, mid + 0.5f, 0.022f), wave);
    }
  // DrawPhone takes a plain colour, so the gradient is evaluated once, at the picture's centre:
  // the screen is one flat blue, (0.5 - 0.3) / 0.42 = 0.48 of the way to the lighter one.
  DrawPhone(c, Hex("#455a64"), Vertical(Hex("#4fc3f7"), Hex("#b3e5fc"), 0.3f, 0.72f)({0.5f, 0.5f}));
}

void VibrationOff(Canvas& c) {
  DrawPhone(c, Hex("#78858c"), Hex("#b0bec5"));
  const Sdf slash = sdf::Segment({0.24f, 0.24f}, {0.76f, 0.76f}, 0.035f);
  // The wider white copy goes first and leaves a border around the red slash, which keeps it
  // distinct from the phone.
  c.Fill(sdf::Grow(slash, 0.025f), kWhite);
  c.Fill(slash, Hex("#e53935"));
}

// A loudspeaker facing right: the magnet's box and the cone's flare.
Sdf Speaker() {
  // The box ends at x = 0.4 and the cone starts at 0.36 with the same height, 0.4 to 0.6, so they
  // overlap and join without a gap or a step.
  return sdf::Union(sdf::Box({0.33f, 0.5f}, {0.07f, 0.1f}, 0.015f),
                    sdf::Polygon({{0.36f, 0.4f}, {0.52f, 0.26f}, {0.52f, 0.74f}, {0.36f, 0.6f}}));
}

void SoundOn(Canvas& c) {
  const Rgba wave = Hex("#37474f");
  // Waves of radius 0.15 and 0.24 around the middle of the cone's mouth, painted before the
  // speaker so that its shadow and outline lie over them.
  for (float r : {0.1f, 0.19f}) c.Fill(sdf::Arc({0.52f, 0.5f}, r + 0.05f, -0.75f, 0.75f, 0.024f), wave);
  Sticker(c, Speaker(), Vertical(Hex("#4fc3f7"), Hex("#b3e5fc"), 0.3f, 0.72f)({0.5f, 0.5f}), Hex("#1c2429"));
}

void SoundOff(Canvas& c) {
  Sticker(c, Speaker(), Hex("#b0bec5"), Hex("#1c2429"));
  const Sdf slash = sdf::Segment({0.24f, 0.24f}, {0.76f, 0.76f}, 0.035f);
  c.Fill(sdf::Grow(slash, 0.025f), kWhite);
  c.Fill(slash, Hex("#e53935"));
}

void Badge(Canvas& c) {
  const Sdf dot = sdf::Circle({0.5f, 0.5f}, 0.36f);
  // Layered by hand instead of with Sticker, for a lighter shadow than its default. The white rim
  // brings the radius to 0.36 + 0.08 = 0.44, which leaves room for the shadow inside the picture.
  brush::DropShadow(c, sdf::Grow(dot, 0.08f), 0.25f);
  c.Fill(sdf::Grow(dot, 0.08f), kWhite);
  c.Fill(dot, Vertical(Hex("#e0221a"), Hex("#ff5a4f"), 0.15f, 0.85f));
  brush::Gloss(c, dot, 0.3f);
}

void ButtonRound(Canvas& c) {
  const Sdf disc = sdf::Circle({0.5f, 0.5f}, 0.46f);
  c.Fill(disc, Hex("#c9c9c9"));
  // Smaller by 0.015 and raised by as much, so both discs touch at the top, y = 0.96, while at the
  // bottom 0.03 of the darker one shows as a lip.
  c.Fill(sdf::Circle({0.5f, 0.515f}, 0.445f), Vertical(Hex("#e8e8e8"), kWhite, 0.1f, 0.9f));
}

// The margin of 0.01, about 2.6 pixels at size 256, leaves room for the blended edge.
void Panel(Canvas& c) { c.Fill(sdf::Box({0.5f, 0.5f}, {0.49f, 0.49f}, 0.12f), kWhite); }

void Arrow(Canvas& c) {
  // Seven corners, mirrored about y = 0.5 and pointing right; whoever shows it in another
  // direction has to turn the picture.
  const Sdf arrow = sdf::Grow(sdf::Polygon({{0.16f, 0.41f},
                                            {0.52f, 0.41f},
                                            {0.52f, 0.24f},
                                            {0.84f, 0.5f},
                                            {0.52f, 0.76f},
                                            {0.52f, 0.59f},
                                            {0.16f, 0.59f}}),
                              0.015f);
  Sticker(c, arrow, Vertical(Hex("#ffb300"), Hex("#ffe45c"), 0.24f, 0.76f), Hex("#7a4a00"));
}

// A pointing hand with touch rings over its fingertip.
void Tap(Canvas& c) {
  const Rgba ring = Hex("#ffffff", 0.9f);
  c.Fill(sdf::Arc({0.42f, 0.8f}, 0.1f, kPi * 0.15f, kPi * 0.85f, 0.018f), ring);
  c.Fill(sdf::Arc({0.42f, 0.8f}, 0.16f, kPi * 0.2f, kPi * 0.8f, 0.016f), Hex("#ffffff", 0.6f));
  const Sdf finger = sdf::Segment({0.42f, 0.72f}, {0.42f, 0.44f}, 0.065f);
  const Sdf palm = sdf::Box({0.53f, 0.3f}, {0.17f, 0.17f}, 0.09f);
  // All parts of the hand are joined before painting, so a single outline runs around the whole
  // hand and none crosses it where finger and palm meet.
  std::vector<Sdf> knuckles{finger, palm};
  for (int i = 0; i < 3; ++i)
    knuckles.push_back(sdf::Segment({0.52f + 0.085f * static_cast<float>(i), 0.47f},
                                    {0.52f + 0.085f * static_cast<float>(i), 0.4f}, 0.05f));
  knuckles.push_back(sdf::Segment({0.36f, 0.35f}, {0.28f, 0.44f}, 0.05f));
  const Sdf hand = sdf::Union(knuckles);
  Sticker(c, hand, Vertical(Hex("#e8e8e8"), kWhite, 0.15f, 0.8f), Hex("#2d2d2d"));
  // The union has no lines between its fingers, so two thin creases are added, each about midway
  // between neighbours: 0.565 lies between the centres 0.52 and 0.605.
  for (int i = 0; i < 2; ++i)
    c.Fill(sdf::Segment({0.565f + 0.085f * static_cast<float>(i), 0.44f},
                        {0.565f + 0.085f * static_cast<float>(i), 0.36f}, 0.006f),
           Hex("#9e9e9e"));
  // Painted last, to cover the palm's lower edge at y = 0.13: the sleeve reaches from 0.07 to
  // 0.17.
  c.Fill(sdf::Box({0.56f, 0.12f}, {0.15f, 0.05f}, 0.02f), Hex("#4fc3f7"));
}

void JoystickBase(Canvas& c) {
  c.Fill(sdf::Circle({0.5f, 0.5f}, 0.48f), Hex("#000000", 0.3f));
  c.Fill(sdf::Ring({0.5f, 0.5f}, 0.465f, 0.012f), Hex("#ffffff", 0.7f));
  for (int i = 0; i < 4; ++i) {
    // Quarter turns give right, up, left and down. For i = 0 the arrowhead has its tip at (0.92,
    // 0.5) and its back corners at (0.86, 0.55) and (0.86, 0.45); `side` is `dir` turned by 90
    // degrees.
    const float a = kPi * 0.5f * static_cast<float>(i);
    const vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
    const vec2 tip = vec2(0.5f) + dir * 0.42f;
    c.Fill(sdf::Polygon({tip, tip - dir * 0.06f + side * 0.05f, tip - dir * 0.06f - side * 0.05f}),
           Hex("#ffffff", 0.6f));
  }
}

void JoystickKnob(Canvas& c) {
  const Sdf knob = sdf::Circle({0.5f, 0.5f}, 0.42f);
  brush::DropShadow(c, knob, 0.35f);
  // A grey rim 0.02 wide in place of the dark sticker outline, so the shadow is drawn separately
  // first.
  c.Fill(sdf::Grow(knob, 0.02f), Hex("#9e9e9e"));
  c.Fill(knob, Vertical(Hex("#d6d6d6"), kWhite, 0.1f, 0.9f));
  c.Fill(sdf::Ring({0.5f, 0.5f}, 0.3f, 0.012f), Hex("#bdbdbd"));
  brush::Gloss(c, knob, 0.35f);
}

// The week rewards: a baby seagull, the Egypt location, the night beach.
void RewardBaby(Canvas& c) {
  const Sdf body = sdf::Ellipse({0.5f, 0.36f}, {0.27f, 0.22f});
  const Sdf head = sdf::Circle({0.52f, 0.64f}, 0.17f);
  const Rgba down = Hex("#d9dde2");
  // Body and head share one outline and one gradient, which spans nearly the full height of both,
  // from 0.14 to 0.8.
  Sticker(c, sdf::Union(body, head), Vertical(Hex("#b9c0c8"), Hex("#f4f5f7"), 0.14f, 0.8f), Hex("#4a5560"));
  c.Fill(sdf::Rotate(sdf::Ellipse({0.34f, 0.38f}, {0.1f, 0.06f}), {0.34f, 0.38f}, -0.5f), down);
  for (float x : {0.43f, 0.5f, 0.57f}) c.Fill(sdf::Circle({x, 0.8f}, 0.03f), Hex("#c7ccd2"));
  // The beak's base at x = 0.66 lies inside the head, whose edge is at 0.69, so no gap opens
  // between them.
  c.Fill(sdf::Polygon({{0.66f, 0.66f}, {0.8f, 0.61f}, {0.66f, 0.58f}}), Hex("#f5c518"));
  c.Fill(sdf::Circle({0.58f, 0.68f}, 0.028f), Hex("#1f2226"));
  c.Fill(sdf::Circle({0.587f, 0.69f}, 0.009f), kWhite);
  for (float x : {0.42f, 0.56f}) c.Fill(sdf::Segment({x, 0.15f}, {x, 0.1f}, 0.018f), Hex("#f08a24"));
}

void RewardEgypt(Canvas& c) {
  const Sdf tile = sdf::Box({0.5f, 0.5f}, {0.42f, 0.42f}, 0.09f);
  Sticker(c, tile, Vertical(Hex("#ffd59a"), Hex("#8fd3ff"), 0.3f, 0.9f), Hex("#6b4a1e"));
  c.Fill(sdf::Intersect(tile, sdf::Circle({0.7f, 0.7f}, 0.09f)), Hex("#fff2a8"));
  // Paints a whole pyramid, then its shaded side over it, both cut to the tile. With x = 0.62, w =
  // 0.22 and h = 0.3 the base runs from 0.4 to 0.84, the apex is at y = 0.6 and the shade starts
  // at x = 0.675 on the base.
  const auto pyramid = [&](float x, float w, float h) {
    c.Fill(sdf::Intersect(tile, sdf::Polygon({{x - w, 0.3f}, {x, 0.3f + h}, {x + w, 0.3f}})), Hex("#e8b44f"));
    c.Fill(sdf::Intersect(tile, sdf::Polygon({{x, 0.3f + h}, {x + w, 0.3f}, {x + 0.25f * w, 0.3f}})), Hex("#c98d2e"));
  };
  pyramid(0.62f, 0.22f, 0.3f);
  // The smaller pyramid comes second and so stands in front, overlapping the larger one from x =
  // 0.4 to 0.52.
  pyramid(0.35f, 0.17f, 0.22f);
  // The sand's top, y = 0.32, is a little above the pyramids' base at 0.3, so it has to come after
  // them to bury their lower edge.
  c.Fill(sdf::Intersect(tile, sdf::Box({0.5f, 0.2f}, {0.5f, 0.12f})), Hex("#f2cf7a"));
}

void RewardNight(Canvas& c) {
  const Sdf tile = sdf::Box({0.5f, 0.5f}, {0.42f, 0.42f}, 0.09f);
  Sticker(c, tile, Vertical(Hex("#1d2b5a"), Hex("#3b4f8f"), 0.1f, 0.9f), Hex("#0d1430"));
  // Taking away a smaller disc set up and to the right leaves a crescent that is thickest at its
  // lower left.
  const Sdf moon = sdf::Subtract(sdf::Circle({0.56f, 0.6f}, 0.18f), sdf::Circle({0.64f, 0.66f}, 0.15f));
  c.Fill(moon, Hex("#ffe680"));
  for (glm::vec2 at :
       {glm::vec2(0.3f, 0.72f), glm::vec2(0.74f, 0.36f), glm::vec2(0.28f, 0.45f), glm::vec2(0.72f, 0.8f)})
    c.Fill(sdf::Star(at, 0.035f, 0.014f, 4, 0.0f), Hex("#ffffff"));
  c.Fill(sdf::Intersect(tile, sdf::Box({0.5f, 0.18f}, {0.5f, 0.1f})), Hex("#2a6f9e"));
  // The pale strip straddles the water's upper edge at y = 0.28 and marks the horizon.
  c.Fill(sdf::Intersect(tile, sdf::Box({0.5f, 0.27f}, {0.5f, 0.012f})), Hex("#7fb6d9", 0.8f));
}

}  // namespace

// Pairs each name with a size and its painter. Painters work in picture units, so another size
// leaves the layout as it is and changes the resolution.
std::vector<TextureRecipe> IconTextures() {
  return {{"coin", 256, Coin},
          {"lock", 256, Lock},
          {"check", 256, Check},
          {"star", 256, Star},
          {"heart", 256, Heart},
          {"gift", 256, Gift},
          {"shop", 256, Shop},
          {"hat", 256, Hat},
          {"location", 256, Location},
          {"vibration_on", 256, VibrationOn},
          {"vibration_off", 256, VibrationOff},
          {"sound_on", 256, SoundOn},
          {"sound_off", 256, SoundOff},
          {"badge", 128, Badge},
          {"button_round", 256, ButtonRound},
          {"panel", 256, Panel},
          {"arrow", 256, Arrow},
          {"tap", 256, Tap},
          {"joystick_base", 256, JoystickBase},
          {"joystick_knob", 256, JoystickKnob},
          {"reward_baby", 256, RewardBaby},
          {"reward_egypt", 256, RewardEgypt},
          {"reward_night", 256, RewardNight}};
}

}  // namespace sg
