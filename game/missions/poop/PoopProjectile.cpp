/*
 * Turns a shell's contacts into soiled and counted people. Both contact handlers pass a person
 * touched on the way straight to SoilPerson, leaving tag and marker alone, so the splash can still
 * count that person. Only Splash reports hits, and it ends the shell's life.
 */
#include "game/missions/poop/PoopProjectile.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/services/Haptics.h"
#include "game/common/Soiling.h"
#include "game/game_flow/SceneLookup.h"
#include "game/seagull/PoopSplash.h"

namespace sg {

void PoopProjectile::OnTriggerEnter(Collider& other) {
  SceneObject& entered = other.Object();
  // The name is tested before the layer, and the return keeps the ground trigger from being soiled
  // as a person.
  if (entered.name == "PoopDetect2") {
    Splash();
    return;
  }
  if (entered.layer == kPeopleLayer) {
    Log::Info("TouchPeopleT");
    SoilPerson(GetEngine(), entered, Poopbody, Poopface, LoseAnim);
  }
}

void PoopProjectile::OnCollisionEnter(const Collision& collision) {
  if (!collision.object || collision.object->layer != kPeopleLayer) return;
  Log::Info("TouchPeopleN");
  SoilPerson(GetEngine(), *collision.object, Poopbody, Poopface, LoseAnim);
}

void PoopProjectile::Splash() {
  Engine& engine = GetEngine();
  engine.GetHaptics().Pulse(HapticPulse::Heavy);
  const Vec3 impact = GetTransform().Position();
  SpawnSplashEffects(engine, PoopExplode.Get(), PoopExplodeSprite.Get(), impact);
  // With the default radius 2 and a centre 2 above the impact, the sphere reaches from the
  // impact's height to 4 above it.
  for (SceneObject* person : PeopleInSplash(engine, impact, radius)) {
    // NOTE: a person with two colliders in the splash is listed twice; the retag keeps it to one count.
    if (person->tag != "People") continue;
    CountForCannon(*person);
    person->tag = "Untagged";
    if (SceneObject* marker = person->FindChild("ArrowButtomRed(Clone)")) marker->SetActive(false);
    SoilPerson(engine, *person, Poopbody, Poopface, LoseAnim);
  }
  // Destroyed last, since the loop still reads the shell's textures and lose poses.
  engine.Destroy(&Object());
}

// NOTE: by name on the cannon mission only: other camera missions have a TouchPeople of their own, and
// only the cannon counts shells.
void PoopProjectile::CountForCannon(SceneObject& person) {
  // Without the mission a hit is only logged; Splash still retags and soils the person.
  Component* cannon = ComponentNamed(MainCameraObject(GetEngine()), "CanonGame");
  if (!cannon) {
    Log::Warning("a shell caught " + person.name + ", but there is no CanonGame on the main camera to count it");
    return;
  }
  CallMethod(*cannon, "TouchPeople");
}

SG_REGISTER_COMPONENT(PoopProjectile, t) {
  t.Field("PoopExplode", &PoopProjectile::PoopExplode);
  t.Field("PoopExplodeSprite", &PoopProjectile::PoopExplodeSprite);
  t.Field("radius", &PoopProjectile::radius);
  t.Field("Poopface", &PoopProjectile::Poopface);
  t.Field("Poopbody", &PoopProjectile::Poopbody);
  t.Field("LoseAnim", &PoopProjectile::LoseAnim);
}

}  // namespace sg
