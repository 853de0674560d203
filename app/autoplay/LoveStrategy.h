// How the autoplayer plays the love mission: it reads the two answers on the screen and taps the sweet
// one, a moment after the last answer, as a person reading the lines would. An answer's icon, when it
// shows, tells the line's kind; without one the expert goes by the mark the game puts on the line's text
// (its name, "Good" or "Bad"), since it cannot judge the words themselves. On an attempt it is told to
// lose it answers sweetly once, so that a loss is possible at all, and then rudely.
//
// The beginner (clumsy) sees only the screen: the icons where they show, else the words of the two lines,
// which it reads for the tone a person hears in them (ReadTone). It answers one reaction after a new pair
// of lines appears, and again only when the lines stay the same for a while (the tap took nothing).
#pragma once

#include <string>
#include <string_view>

#include "app/autoplay/Beginner.h"
#include "app/autoplay/MissionStrategy.h"
#include "app/autoplay/StrategyKit.h"

namespace sg {

class LoveGame;
class SceneObject;

class LoveStrategy : public MissionStrategy {
 public:
  static constexpr double kTapAgainAfter = 2.0;  // seconds the beginner waits for its answer to take

  void Play(AutoplayContext& context) override;

  // How a reader takes a line: above 0 sweet, below 0 rude, 0 when the words say nothing either way. It
  // goes by the words of courting and of rudeness, the way a person skims a line, not by knowing the
  // game's lists.
  static int ReadTone(std::string_view line);

 private:
  // Whether the answer button shows the sweet line.
  static bool IsSweet(const LoveGame& love, const SceneObject& button);
  // The beginner's pick between the two buttons: by the icons shown, else by the tone of the words; the
  // first button when nothing tells them apart.
  static SceneObject* BeginnersPick(const LoveGame& love, SceneObject& first, SceneObject& second);
  void PlayAsBeginner(AutoplayContext& context, const LoveGame& love, SceneObject& first, SceneObject& second);

  autoplay::DeliberateMiss miss_;
  int answers_ = 0;          // answers given in this attempt
  int wait_ = 0;             // frames before the next answer
  std::string pair_;         // the beginner: the two lines last read
  bool answered_ = false;    // the beginner has tapped an answer to `pair_`
  double answeredAt_ = 0.0;  // unscaled time of that tap
  autoplay::ReactionTimer reading_;
};

}  // namespace sg
