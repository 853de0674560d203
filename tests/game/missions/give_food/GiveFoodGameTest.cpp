// The feeding mission played through drags of the finger on a small fixture with the mission's own prefabs
// (GiveFoodHud, GiveFoodWorld as the variant and the spare): which volume takes which piece, the counter
// and the win on the sixth delivery, the loss half a second after a wrong entry, the held piece under the
// finger at every screen shape (and dropped when the finger leaves the screen), and the tutorial's hand.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/give_food/FoodMover.h"
#include "game/missions/give_food/GiveFoodGame.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Ref;

constexpr float kMin = 0.45f;
constexpr float kMax = 1.4f;

json GiveFoodComponent() {
  const std::string hud = "Canvas/GiveFoodHud/";
  return Comp("GiveFoodGame",
              {{"Food", Ref("Games/GiveFoodGame/Variant0/FoodPiece")},
               {"FoodMesh", {"sphere", "capsule"}},
               {"BadMesh", {"cone"}},
               {"MatBad", {{"color", "#556b2f"}}},
               {"min", kMin},
               {"max", kMax},
               {"Flash", Ref(hud + "Flash")},
               {"Counter", Ref(hud + "Counter")},
               {"Tuto", Ref(hud + "TutoGiveFood")},
               {"Restart", Ref(hud + "Restart")}},
              false);
}

json Variant(const std::string& name) {
  return {{"prefab", "GiveFoodWorld"}, {"name", name}, {"active", false}, {"position", {0, 0, 0}}};
}

class FeedingPlay {
 public:
  // A returning player on day 5 with the tutorial at `stage` (-1: a new player), on a screen of `screen`.
  void Play(int stage = 3, Vec2 screen = {1080.0f, 1920.0f}) {
    if (stage >= 0) ReturningPlayer(game, 5, save_keys::kTutoGiveFood, stage);
    game.engine.screenSize = screen;
    CameraMission feeding{"GiveFoodGame", GiveFoodComponent(), "GiveFoodHud", {Variant("Variant0"), Variant("Spare")}};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(feeding)), "");
    LaunchMission(game);
  }

  GiveFoodGame& Mission() { return *Camera::Main(game.engine)->Object().GetComponent<GiveFoodGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject* Hud(const std::string& path) { return game.Find("Canvas")->FindByPath("GiveFoodHud/" + path); }
  std::string CounterText() { return Hud("Counter/Text")->GetComponent<Text>()->text; }
  SceneObject* Volume(const std::string& name) {
    return game.Find("Games")->FindByPath("GiveFoodGame/Variant0/" + name);
  }
  Vec2 Screen(Vec3 world) {
    const Vec3 s = Camera::Main(game.engine)->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // The next piece of kind `name` ("Food", "Bad") to come to rest on the belt, free to take.
  SceneObject* NextPiece(const std::string& name) {
    SceneObject* found = nullptr;
    game.RunUntil(
        [&] {
          Scene& scene = game.ActiveScene();
          for (int i = 0; i < scene.RootCount() && !found; ++i) {
            SceneObject* o = scene.Root(i);
            const FoodMover* mover = o->GetComponent<FoodMover>();
            if (mover && o->name == name && !mover->Finished() && o->transform.Position().y < 0.55f) found = o;
          }
          return found != nullptr;
        },
        30.0);
    return found;
  }

  // Presses the piece where the screen shows it; true when it is held.
  bool Grab(SceneObject& piece) {
    game.PointerDown(Screen(piece.transform.Position()));
    return piece.GetComponent<FoodMover>()->Held();
  }

  // Steers the held piece over `volume` as a finger would, and lets go once it is taken (or after 4 s).
  void DragInto(SceneObject& piece, SceneObject& volume) {
    Handle<SceneObject> held = &piece;
    Vec2 finger = game.input.PointerPosition();
    for (int frame = 0; frame < 240 && held && !held->GetComponent<FoodMover>()->Finished(); ++frame) {
      finger += (Screen(volume.transform.Position()) - Screen(held->transform.Position())) * 0.5f;
      game.input.PointerMove(finger);
      game.RunFrames(1);
    }
    if (held && !held->GetComponent<FoodMover>()->Finished()) {
      const Vec3 p = held->transform.Position();
      ADD_FAILURE() << "not taken, at " << p.x << " " << p.y << " " << p.z << " screen " << Screen(p).x << " "
                    << Screen(p).y << " target " << Screen(volume.transform.Position()).x << " "
                    << Screen(volume.transform.Position()).y;
    }
    game.PointerUp();
  }

  void Deliver(const std::string& kind, const std::string& volume) {
    SceneObject* piece = NextPiece(kind);
    ASSERT_TRUE(piece) << "no " << kind << " piece came";
    ASSERT_TRUE(Grab(*piece));
    DragInto(*piece, *Volume(volume));
  }

  TestGame game;
};

TEST(GiveFoodGameTest, AVolumeTakesThePieceOfItsNameAndAnyOtherLosesHalfASecondLater) {
  struct Case {
    const char* piece;
    const char* volume;
    bool counts;
  };
  for (const Case c :
       {Case{"Food", "Food", true}, Case{"Bad", "Bad", true}, Case{"Food", "Bad", false}, Case{"Bad", "Food", false}}) {
    SCOPED_TRACE(std::string(c.piece) + " into " + c.volume);
    FeedingPlay play;
    play.Play();
    EXPECT_EQ(play.CounterText(), "0/6");
    SceneObject* piece = play.NextPiece(c.piece);
    ASSERT_TRUE(piece);
    Handle<SceneObject> handle = piece;
    ASSERT_TRUE(play.Grab(*piece));
    play.DragInto(*piece, *play.Volume(c.volume));
    ASSERT_TRUE(handle && handle->GetComponent<FoodMover>()->Finished());
    EXPECT_EQ(handle->Parent(), play.Volume(c.volume));
    EXPECT_EQ(handle->SiblingIndex(), 0);
    if (c.counts) {
      EXPECT_EQ(play.CounterText(), "1/6") << "counted at the entry";
      EXPECT_EQ(PraiseCount(play.game), 1);
      play.game.RunFor(GiveFoodGame::kEatTime + 0.05);
      EXPECT_FALSE(handle) << "eaten 0.7 s after the entry";
      EXPECT_FALSE(play.Controller().gameFinish);
    } else {
      EXPECT_FALSE(play.Controller().gameFinish);
      play.game.RunFor(GiveFoodGame::kLoseDelay + 0.05);
      EXPECT_TRUE(play.Controller().gameFinish);
      EXPECT_FALSE(play.Controller().win);
      EXPECT_TRUE(play.Hud("Flash")->ActiveSelf());
      EXPECT_FALSE(play.Hud("Counter")->ActiveSelf());
      EXPECT_TRUE(play.Hud("Restart")->ActiveSelf()) << "the restart button stays";
      EXPECT_TRUE(handle) << "the wrong piece stays where it is";
      EXPECT_EQ(PraiseCount(play.game), 0);
    }
  }
}

TEST(GiveFoodGameTest, TheSixthDeliveryWinsWhenItIsEaten) {
  FeedingPlay play;
  play.Play();
  for (int i = 1; i <= 6; ++i) {
    play.Deliver("Food", "Food");
    if (HasFatalFailure()) return;
    EXPECT_EQ(play.CounterText(), std::to_string(i) + "/6");
  }
  EXPECT_FALSE(play.Controller().gameFinish) << "not before the last piece is eaten";
  ASSERT_TRUE(play.game.RunUntil([&] { return play.Controller().gameFinish; }, GiveFoodGame::kEatTime + 0.1));
  EXPECT_TRUE(play.Controller().win);
  EXPECT_FALSE(play.Hud("Restart")->ActiveSelf());
  EXPECT_FALSE(play.Hud("Counter")->ActiveSelf());
  EXPECT_FALSE(play.Mission().isStart);
  EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoGiveFood), 3);
}

// No volume hangs over the belt: a piece lifted straight up, fresh from the spawn or at the belt's end, and
// let fall again, enters nothing (the bin once stood over the spawn and took every piece lifted there).
TEST(GiveFoodGameTest, APieceLiftedStraightUpFromTheBeltEntersNoVolume) {
  struct Case {
    const char* piece;
    double ride;  // seconds on the belt before the lift
  };
  for (const Case c : {Case{"Food", 0.0}, Case{"Bad", 0.0}, Case{"Food", 1.8}, Case{"Bad", 1.8}}) {
    SCOPED_TRACE(std::string(c.piece) + " after " + std::to_string(c.ride) + " s");
    FeedingPlay play;
    play.Play();
    SceneObject* piece = play.NextPiece(c.piece);
    ASSERT_TRUE(piece);
    Handle<SceneObject> handle = piece;
    play.game.RunFor(c.ride);
    ASSERT_TRUE(handle);
    ASSERT_TRUE(play.Grab(*piece));
    const Vec2 finger = play.game.input.PointerPosition();
    for (float up = 0.0f; up <= 400.0f; up += 10.0f) {
      play.game.input.PointerMove(finger + Vec2(0.0f, up));
      play.game.RunFrames(1);
    }
    play.game.PointerUp();
    play.game.RunFor(1.5);
    EXPECT_FALSE(play.Controller().gameFinish);
    EXPECT_EQ(play.CounterText(), "0/6");
    ASSERT_TRUE(handle);
    EXPECT_FALSE(handle->GetComponent<FoodMover>()->Finished());
  }
}

// The pointer is read at twice the piece's depth: the piece moves on the screen twice as far as the finger,
// whatever the screen's size and shape; its height stays in the band, and a finger off the screen drops it.
TEST(GiveFoodGameTest, AHeldPieceFollowsTheFingerOnEveryScreenAndDropsWhenTheFingerLeaves) {
  for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{540, 960}, Vec2{1920, 1080}, Vec2{800, 800}}) {
    SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
    FeedingPlay play;
    play.Play(3, screen);
    SceneObject* piece = play.NextPiece("Food");
    ASSERT_TRUE(piece);
    ASSERT_TRUE(play.Grab(*piece));
    const Vec2 start = play.Screen(piece->transform.Position());
    const Vec2 finger = play.game.input.PointerPosition();
    const Vec2 move{-0.05f * screen.x, 0.01f * screen.y};
    play.game.input.PointerMove(finger + move);
    play.game.RunFrames(1);
    EXPECT_NEAR(glm::distance(play.Screen(piece->transform.Position()), start + 2.0f * move), 0.0f, 0.01f * screen.y);
    EXPECT_EQ(piece->GetComponent<RigidBody>()->constraints, kFreezeAll);
    play.game.input.PointerMove({finger.x, screen.y - 1.0f});  // far up: held at the top of the band
    play.game.RunFrames(1);
    EXPECT_NEAR(piece->transform.Position().y, kMax, 1e-4f);
    play.game.input.PointerMove({finger.x, -20.0f});  // off the bottom of the window, still pressed
    play.game.RunFrames(1);
    EXPECT_FALSE(piece->GetComponent<FoodMover>()->Held());
    EXPECT_EQ(piece->GetComponent<RigidBody>()->constraints, kFreezeNone) << "dropped";
    const float y = piece->transform.Position().y;
    play.game.input.PointerMove(finger);  // back on the screen: the drag is over
    play.game.RunFrames(10);
    EXPECT_LT(piece->transform.Position().y, y) << "it falls";
    play.game.PointerUp();
  }
}

TEST(GiveFoodGameTest, TheHandShowsInSlowMotionUntilTheFirstDragStartsOverAfterAReloadAndNeverForADoneTutorial) {
  {
    FeedingPlay play;
    play.Play(-1);
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoGiveFood), 1);
    EXPECT_FALSE(play.Hud("TutoGiveFood")->ActiveSelf());
    play.game.RunFor(1.25);
    ASSERT_TRUE(play.Hud("TutoGiveFood")->ActiveSelf());
    EXPECT_FLOAT_EQ(play.game.engine.time.timeScale, GiveFoodGame::kTutoSlowMotion);
    SceneObject* piece = play.NextPiece("Food");
    ASSERT_TRUE(piece);
    const float z = piece->transform.Position().z;
    play.game.RunFor(0.5);
    EXPECT_FLOAT_EQ(piece->transform.Position().z, z) << "no travel in slow motion";
    ASSERT_TRUE(play.Grab(*piece));
    play.game.input.PointerMove(play.game.input.PointerPosition() + Vec2(0.0f, 10.0f));
    play.game.RunFrames(1);
    EXPECT_FALSE(play.Hud("TutoGiveFood")->ActiveSelf());
    EXPECT_FLOAT_EQ(play.game.engine.time.timeScale, 1.0f);
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoGiveFood), 2) << "done only once won";
    play.game.PointerUp();
  }
  {
    // A play reloaded while the hand showed: the slow motion, global, outlives the scene; the stage is
    // left in the middle.
    FeedingPlay play;
    play.game.engine.time.timeScale = GiveFoodGame::kTutoSlowMotion;
    play.Play(2);
    EXPECT_FLOAT_EQ(play.game.engine.time.timeScale, 1.0f) << "full speed from the start";
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoGiveFood), 1) << "the tutorial starts over";
    play.game.RunFor(1.25);
    EXPECT_TRUE(play.Hud("TutoGiveFood")->ActiveSelf());
  }
  {
    FeedingPlay play;
    play.Play(3);
    play.game.RunFor(2.0);
    EXPECT_FALSE(play.Hud("TutoGiveFood")->ActiveSelf());
    EXPECT_FLOAT_EQ(play.game.engine.time.timeScale, 1.0f);
    EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoGiveFood), 3);
  }
}

}  // namespace
}  // namespace sg
