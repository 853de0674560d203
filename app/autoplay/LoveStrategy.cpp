#include "app/autoplay/LoveStrategy.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/autoplay/Finger.h"
#include "app/autoplay/StrategyKit.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/love/LoveGame.h"

namespace sg {
namespace {

using autoplay::Shown;

// Frames between two answers: the meter settles (0.5 s) and the new lines are read.
constexpr int kReadFrames = 40;

// Words and phrases a person hears as courting, and as rude, matched as whole words of the line.
// NOTE: kept to what such lines say in general (praise, sharing, togetherness; smells, insults, brush-offs),
// so a line the reader has never seen is still read by its tone; a line with neither reads as 0.
constexpr std::array<std::string_view, 36> kSweet = {
    "heart",    "shine",       "share",     "best",    "with me", "perfectly",   "for you",  "reminds",    "light up",
    "together", "favourite",   "dream",     "sweet",   "sweeter", "next to you", "pearl",    "pearls",     "disappear",
    "million",  "wrote",       "let's",     "kindest", "tremble", "sunshine",    "dancing",  "love",       "lovely",
    "forever",  "without you", "beautiful", "adore",   "soar",    "cute",        "miss you", "my darling", "handsome"};
constexpr std::array<std::string_view, 38> kRude = {
    "hurts", "smell",     "blocking", "only came",    "chew",   "waddle", "prettier",  "dull",     "crooked", "nicer",
    "stop",  "wet sock",  "boring",   "forgot",       "warned", "snore",  "mess",      "rather",   "brain",   "worse",
    "ew",    "only like", "soggy",    "lose a fight", "avoid",  "leave",  "too short", "fly away", "full",    "swiped",
    "ugly",  "whatever",  "go away",  "annoying",     "stupid", "gross",  "old",       "weird"};

// The line lower-cased, its words between single spaces and a space at either end, so that a cue is found
// as " cue " and never inside a longer word ("for you" is not in "for your").
std::string Words(std::string_view line) {
  std::string words = " ";
  for (const unsigned char c : line) {
    const bool inWord = std::isalnum(c) || c == '\'';
    if (inWord)
      words += static_cast<char>(std::tolower(c));
    else if (words.back() != ' ')
      words += ' ';
  }
  if (words.back() != ' ') words += ' ';
  return words;
}

int Count(const std::string& words, const auto& cues) {
  return static_cast<int>(std::count_if(cues.begin(), cues.end(), [&](std::string_view cue) {
    return words.find(" " + std::string(cue) + " ") != std::string::npos;
  }));
}

std::string LineOf(const SceneObject& button) {
  const SceneObject* label = button.Child(0);
  const Text* text = label ? label->GetComponent<Text>() : nullptr;
  return text ? text->text : std::string();
}

// What the icon on a button says, when it shows: 1 the right answer's tick, -1 the wrong one's cross.
int IconSays(const LoveGame& love, const SceneObject& button) {
  const SceneObject* icon = button.Child(1);
  const Image* picture = icon ? icon->GetComponent<Image>() : nullptr;
  if (!picture || !Shown(icon)) return 0;
  if (picture->sprite == love.GoodSprite) return 1;
  return picture->sprite == love.BadSprite ? -1 : 0;
}

}  // namespace

void LoveStrategy::Play(AutoplayContext& context) {
  LoveGame* love = autoplay::OnCamera<LoveGame>(context.engine);
  if (!love || !love->isStart) return;
  const bool missing = miss_.Decide(context);
  SceneObject* choice = love->Choice.Get();
  SceneObject* first = choice ? choice->Child(0) : nullptr;
  SceneObject* second = choice ? choice->Child(1) : nullptr;
  if (!Shown(first) || !Shown(second)) return;
  if (context.clumsy && context.beginner) {
    PlayAsBeginner(context, *love, *first, *second);
    return;
  }
  if (wait_ > 0) {
    --wait_;
    return;
  }
  const bool wantSweet = !missing || answers_ == 0;
  SceneObject* pick = IsSweet(*love, *first) == wantSweet ? first : second;
  if (context.finger.TapUi(*pick)) {
    ++answers_;
    wait_ = kReadFrames;
  }
}

// NOTE: a tap can land on nothing (a fading transition still lies over the buttons on the first question):
// a person who sees the same lines a while later taps again.
void LoveStrategy::PlayAsBeginner(AutoplayContext& context, const LoveGame& love, SceneObject& first,
                                  SceneObject& second) {
  const double now = context.engine.time.unscaledTime;
  const std::string pair = LineOf(first) + "|" + LineOf(second);
  if (pair != pair_ || (answered_ && now - answeredAt_ > kTapAgainAfter)) {
    pair_ = pair;
    answered_ = false;
    reading_.Reset();
  }
  if (answered_ || !reading_.Ready(*context.beginner, now, true)) return;
  answered_ = context.finger.TapUi(*BeginnersPick(love, first, second));
  answeredAt_ = now;
}

SceneObject* LoveStrategy::BeginnersPick(const LoveGame& love, SceneObject& first, SceneObject& second) {
  const int firstIcon = IconSays(love, first);
  const int secondIcon = IconSays(love, second);
  if (firstIcon != 0 || secondIcon != 0) return firstIcon > 0 || secondIcon < 0 ? &first : &second;
  return ReadTone(LineOf(second)) > ReadTone(LineOf(first)) ? &second : &first;
}

int LoveStrategy::ReadTone(std::string_view line) {
  const std::string words = Words(line);
  return Count(words, kSweet) - Count(words, kRude);
}

bool LoveStrategy::IsSweet(const LoveGame& love, const SceneObject& button) {
  SceneObject* label = button.Child(0);
  SceneObject* icon = button.Child(1);
  const Image* picture = icon ? icon->GetComponent<Image>() : nullptr;
  if (picture && Shown(icon)) return picture->sprite == love.GoodSprite;
  return label && label->name == "Good";
}

}  // namespace sg
