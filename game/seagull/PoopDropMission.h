// What the seagull's components of a poop drop report to the mission that plays them: the flight model
// (SeagullCharacter) and the falling poop (JoystickPlayerExample). The poop mission on the main camera
// implements it, so the seagull's folder knows nothing of the missions: they depend on it, not it on them.
//
//   class PoopGame : public Component, public PoopDropMission {
//     void Flying() override;  ...
//   };
//
// Found with OnMainCamera<PoopDropMission>(engine) (game_flow/SceneLookup.h); null when no mission on the
// main camera plays a drop.
#pragma once

namespace sg {

class SceneObject;

class PoopDropMission {
 public:
  virtual ~PoopDropMission() = default;

  // The take-off is over: the seagull cruises (once per mission).
  virtual void Flying() = 0;
  // The seagull sank below SeagullCharacter::kForcePoopHeight before the player stopped it: it hovers now.
  virtual void ForcePoopStop() = 0;
  // A step of the mission's tutorial; the poop's release is one.
  virtual void TutoStep() = 0;
  // The person aimed at; null until one is drawn.
  virtual SceneObject* AimedPerson() const = 0;
  // The drop hit and the day is won (just before the controller hears of it).
  virtual void Won() = 0;
  // Steering is over: the close-up trigger was crossed, or the poop splashed without crossing it.
  virtual void SteeringEnded() = 0;
};

}  // namespace sg
