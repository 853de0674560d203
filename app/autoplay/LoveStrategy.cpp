/*
 * Answers a two-button choice by tapping the button of the wanted kind. Play settles once per
 * strategy object whether to lose, using up one of the caller's misses, then counts down the pause
 * after each answer before IsSweet sorts the buttons.
 */
#include "app/autoplay/LoveStrategy.h"

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/missions/love/LoveGame.h"

namespace sg {
namespace {

using autoplay::Shown;

// Frames between two answers: the meter settles (0.5 s) and the new lines are read.
constexpr int kReadFrames = 40;

}  // namespace

void LoveStrategy::Play(AutoplayContext& context) {
  LoveGame* love = autoplay::OnCamera<LoveGame>(context.engine);
  if (!love || !love->isStart) return;
  if (!decided_) {
    decided_ = true;
    missing_ = context.missesLeft > 0;
    if (missing_) --context.missesLeft;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  SceneObject* choice = love->Choice.Get();
  SceneObject* first = choice ? choice->Child(0) : nullptr;
  SceneObject* second = choice ? choice->Child(1) : nullptr;
  if (!Shown(first) || !Shown(second)) return;
  const bool wantSweet = !missing_ || answers_ == 0;
  // Only the first button is examined; if it is not the wanted kind, the second is picked unread.
  SceneObject* pick = IsSweet(*love, *first) == wantSweet ? first : second;
  // A tap reported as failed changes neither count nor pause, so the next frame tries again.
  if (context.finger.TapUi(*pick)) {
    ++answers_;
    wait_ = kReadFrames;
  }
}

bool LoveStrategy::IsSweet(const LoveGame& love, const SceneObject& button) {
  SceneObject* label = button.Child(0);
  SceneObject* icon = button.Child(1);
  const Image* picture = icon ? icon->GetComponent<Image>() : nullptr;
  if (picture && Shown(icon)) return picture->sprite == love.GoodSprite;
  return label && label->name == "Good";
}

}  // namespace sg
