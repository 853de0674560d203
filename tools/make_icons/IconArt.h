// The drawings: each paints one picture onto a fresh Raster (Raster.h). Hats are seen from the front as
// they sit on the menu seagull's head; skins show the seagull itself; places are small landscapes;
// upgrades show the object the shop puts in the town.
#pragma once

#include "tools/make_icons/Raster.h"

namespace icons {

constexpr int kHatCount = 24;  // hat 0 is "no hat"
constexpr int kUpgradeCount = 8;

void DrawHat(int number, Raster& r);
// 0 white, 1 black, 2 gold.
void DrawSkin(int number, Raster& r);
// 0 the beach, 1 Egypt, 2 the night beach.
void DrawPlace(int number, Raster& r);
void DrawUpgrade(int number, Raster& r);
// The game's own icon on a phone's home screen: the white seagull over the sea under the menu's sky.
// `maskable` fills the whole square and keeps the bird inside the central circle a launcher may crop to
// (40% of the size from the centre); otherwise a rounded square on a transparent ground.
void DrawAppIcon(bool maskable, Raster& r);

}  // namespace icons
