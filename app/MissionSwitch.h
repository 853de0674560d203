// --mission KEY: every location scene plays KEY, on a save that may be thrown away.
//
// It works through the controller's developer switch (cheatsActive with gameSelect): once a scene is
// built, before any of its moments runs, its GameController gets the switch on and gameSelect = KEY's
// entry in that scene's own miniGames list (each location may order its list differently).
// NOTE: the switch stores "level" = 1, "credibilityLevel" = credibility, "coinsCount" = coins, hats 1 to 3
// and the beach at every scene start. Credibility and coins are set to the save's own values, so of the
// progress only the career level is overwritten; a save without a career first gets a new player's
// progress, since the switch's "level" = 1 would otherwise skip the first run (day 0, nothing paid).
// Because it still writes progress, it plays on a fresh temporary folder, removed at the end, unless
// --save-dir names another; it refuses the player's own save folder.
#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace sg {

class MissionSwitch {
 public:
  explicit MissionSwitch(std::string key) : key_(std::move(key)) {}
  ~MissionSwitch();  // removes the temporary save folder, if it made one
  MissionSwitch(const MissionSwitch&) = delete;
  MissionSwitch& operator=(const MissionSwitch&) = delete;

  // The save folder to play in: `given` (--save-dir) when not empty, else a fresh temporary folder. Empty,
  // with `error` set, for the default save folder or when no temporary folder can be made.
  std::string SaveDir(const std::string& given, std::string& error);
  // `inner`, with the switch set on every scene it builds that has a GameController. A scene whose list
  // lacks the key fails to load, with a message naming the scene.
  SceneLoader Wrap(SceneLoader inner) const;

 private:
  std::string Apply(Engine& engine, Scene& scene) const;

  std::string key_;
  std::string temporaryDir_;  // made here; empty when the save folder was given
};

}  // namespace sg
