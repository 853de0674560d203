// A seventeenth mission that only the tests know: it proves that a mission is its own folder plus rows.
// Its rows (SeventeenthRows.h) join the mission table and a location's day list only while a test holds
// them; the game's content and table never name it.
//
// Launched by the second press of start, it is won by the next press anywhere on the screen.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class SeventeenthGame : public Component {
 public:
  void StartLevel();
  void OnFrame() override;

  bool started = false;  // the day's mission has been launched
};

}  // namespace sg
