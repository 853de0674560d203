// What a mission that throws things at townspeople (rescue rings, poop) offers the person who is hit.
//
// The mission component on the main camera implements this beside its own registered TouchPeople:
//
//   class ThrowPoopGame : public Component, public PeopleHitMission {
//     std::string_view HitMissionKey() const override { return "ThrowPoopGame"; }
//     void TouchPeople() override;   // also registered by name for the scenes
//     SceneObject* HitEffect() const override { return PA.Get(); }
//     std::string PoopBodyTexture() const override { return Poopbody; } ...
//   };
//
// PeopleScript finds it by the day's mission key rather than calling TouchPeople by name on the camera:
// several camera missions (the cannon's too) have a TouchPeople, and only the one being played may count.
#pragma once

#include <string>
#include <string_view>

namespace sg {

class Engine;
class SceneObject;

class PeopleHitMission {
 public:
  virtual ~PeopleHitMission() = default;

  // The mission key this component plays ("SavePeopleGame", "ThrowPoopGame").
  virtual std::string_view HitMissionKey() const = 0;
  // A person was reached for the first time.
  virtual void TouchPeople() = 0;
  // The effect template copied at a person who is hit (the mission's PA); null when the scene sets none.
  virtual SceneObject* HitEffect() const = 0;
  // Texture names a person soiled by this mission gets on its body and face materials; empty: unchanged.
  virtual std::string PoopBodyTexture() const { return {}; }
  virtual std::string PoopFaceTexture() const { return {}; }

  // The component of the main camera's object that plays `missionKey`; null when there is none.
  static PeopleHitMission* OnMainCamera(Engine& engine, std::string_view missionKey);
};

}  // namespace sg
