// How the autoplayer plays the love mission: it reads the two answers on the screen and taps the sweet
// one, a moment after the last answer, as a person reading the lines would. An answer's icon, when it
// shows, tells the line's kind; without one it goes by the mark the game puts on the line's text (its name,
// "Good" or "Bad"), since it cannot judge the words themselves. On an attempt it is told to lose it answers
// sweetly once, so that a loss is possible at all, and then rudely.
#pragma once

#include "app/autoplay/MissionStrategy.h"

namespace sg {

class LoveGame;
class SceneObject;

class LoveStrategy : public MissionStrategy {
 public:
  void Play(AutoplayContext& context) override;

 private:
  // Whether the answer button shows the sweet line.
  static bool IsSweet(const LoveGame& love, const SceneObject& button);

  bool decided_ = false;  // whether this attempt is thrown away has been decided
  bool missing_ = false;  // this attempt is thrown away on purpose
  int answers_ = 0;       // answers given in this attempt
  int wait_ = 0;          // frames before the next answer
};

}  // namespace sg
