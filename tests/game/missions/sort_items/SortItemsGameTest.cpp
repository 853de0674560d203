// The sort-items mission played through drags of the finger on a small fixture with the mission's own
// prefabs (SortItemsHud, SortItemsWorld as two variants and the spare): the items the staging shows, a
// fruit taken by whichever basket it enters (a wrong one blocks the win until the fruit is moved on), the
// praise once per fruit, the band of heights of a held fruit, and the tutorial's overlays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/graphics/Camera.h"
#include "engine/services/Haptics.h"
#include "game/common/SaveKeys.h"
#include "game/game_flow/GameController.h"
#include "game/missions/sort_items/FruitsMove.h"
#include "game/missions/sort_items/SortItemsGame.h"
#include "tests/game/missions/common/CameraMissionScene.h"
#include "tests/support/TestGame.h"

namespace sg {
namespace {

using namespace mission_test;
using fixture::Comp;
using fixture::Ref;

json SortComponent() {
  const std::string hud = "Canvas/SortItemsHud/";
  return Comp("SortItemsGame",
              {{"Tuto", {Ref(hud + "TutoSortItems"), Ref(hud + "TutoHand")}}, {"Restart", Ref(hud + "Restart")}},
              false);
}

json Variant(const std::string& name, float x, json overrides = json::object()) {
  return {{"prefab", "SortItemsWorld"},
          {"name", name},
          {"active", false},
          {"position", {x, 0, 0}},
          {"overrides", overrides}};
}

class SortPlay {
 public:
  // A returning player on day 16 with the tutorial at `stage` (-1: a new player), on variant `kind`.
  void Play(int stage = 2, int kind = 0, json overrides = json::object()) {
    if (stage >= 0) ReturningPlayer(game, 16, save_keys::kTutoSortItems, stage);
    game.save.SetInt(save_keys::VariantCounter(0, "SortItemsGame"), kind);
    CameraMission sort{"SortItemsGame",
                       SortComponent(),
                       "SortItemsHud",
                       {Variant("Variant0", 0, overrides), Variant("Variant1", 10, overrides), Variant("Spare", 20)}};
    ASSERT_EQ(game.LoadInline(CameraMissionScene(sort)), "");
    LaunchMission(game);
  }

  SortItemsGame& Mission() { return *Camera::Main(game.engine)->Object().GetComponent<SortItemsGame>(); }
  GameController& Controller() { return *GameController::Of(game.engine); }
  SceneObject* Variant0() { return game.Find("Games")->FindByPath("SortItemsGame/Variant0"); }
  // The day's fruits, as staged: the first four children of the variant.
  std::vector<SceneObject*> Items() {
    std::vector<SceneObject*> items;
    for (int i = 0; i < 4; ++i) items.push_back(Variant0()->Child(i));
    return items;
  }
  SceneObject* Basket(const std::string& name) {
    for (const Handle<SceneObject>& b : Mission().Fruits)
      if (b->name == name) return b.Get();
    return nullptr;
  }
  Vec2 Screen(Vec3 world) {
    const Vec3 s = Camera::Main(game.engine)->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  int Pulses(HapticPulse pulse) {
    return static_cast<int>(std::count(game.haptics.pulses.begin(), game.haptics.pulses.end(), pulse));
  }

  // Presses the fruit and moves the finger to the point that holds it over `basket`, at its depth.
  void CarryOver(SceneObject& fruit, const SceneObject& basket, bool release = true) {
    const Camera& camera = *Camera::Main(game.engine);
    const Vec3 at = camera.WorldToScreenPoint(fruit.transform.Position());
    const Vec3 b = basket.transform.Position();
    const float d0 = camera.WorldToScreenPoint({b.x, 0.0f, b.z}).z, d1 = camera.WorldToScreenPoint({b.x, 1.0f, b.z}).z;
    const Vec2 to = Screen({b.x, (at.z - d0) / (d1 - d0), b.z});
    const Vec2 from{at.x, at.y};
    game.PointerDown(from);
    for (int i = 1; i <= 20; ++i) {
      game.input.PointerMove(from + (to - from) * (static_cast<float>(i) / 20.0f));
      game.RunFrames(1);
    }
    if (!release) return;
    game.PointerUp();
    game.RunFor(1.0);
  }

  // Holds the fruit and moves the finger straight down the screen (toward the camera, along the ground)
  // until the fruit has come nearer than `z`, then lets go.
  void PullTowardTheCamera(SceneObject& fruit, float z) {
    game.PointerDown(Screen(fruit.transform.Position()));
    ASSERT_TRUE(fruit.GetComponent<FruitsMove>()->Held());
    for (int frame = 0; frame < 200 && fruit.transform.Position().z > z; ++frame) {
      game.input.PointerMove(game.input.PointerPosition() - Vec2(0.0f, 4.0f));
      game.RunFrames(1);
    }
    game.PointerUp();
  }

  TestGame game;
};

TEST(SortItemsGameTest, TheStagingShowsTheItemsOfTheDaysVariantOnly) {
  for (const int kind : {0, 1}) {
    SCOPED_TRACE("variant " + std::to_string(kind));
    SortPlay play;
    play.Play(2, kind);
    SceneObject* games = play.game.Find("Games")->FindByPath("SortItemsGame");
    for (int v = 0; v < 3; ++v)
      for (int i = 0; i < 4; ++i)
        EXPECT_EQ(games->Child(v)->Child(i)->ActiveInHierarchy(), v == kind) << v << " item " << i;
    EXPECT_EQ(play.Mission().Fruits.size(), 3u) << "the day's baskets";
  }
}

// The check stops at the first fruit lying in a basket of another name: a wrong fruit in the first basket
// the mission checks keeps every later right fruit from winning, until it is moved on.
TEST(SortItemsGameTest, AWrongBasketTakesTheFruitWithoutPraiseAndBlocksTheWinUntilItIsMovedOn) {
  SortPlay play;
  play.Play();
  const std::vector<SceneObject*> items = play.Items();  // apple, banana, orange, banana
  SceneObject* apple = items[0];
  ASSERT_EQ(apple->name, "Apple");
  ASSERT_TRUE(play.Basket("Banana") && play.Basket("Apple") && play.Basket("Orange"));
  SceneObject* wrong =
      play.Mission().Fruits[0]->name != "Apple" ? play.Mission().Fruits[0].Get() : play.Mission().Fruits[1].Get();
  const int heavy = play.Pulses(HapticPulse::Heavy);
  play.CarryOver(*apple, *wrong);
  EXPECT_EQ(apple->Parent(), wrong);
  EXPECT_EQ(apple->SiblingIndex(), 0);
  EXPECT_GT(play.Pulses(HapticPulse::Heavy), heavy);
  EXPECT_EQ(PraiseCount(play.game), 0);
  std::vector<SceneObject*> later;  // the fruits of the wrong basket go in after the apple has left it
  for (SceneObject* fruit : {items[1], items[2], items[3]}) {
    if (play.Basket(fruit->name) == wrong) {
      later.push_back(fruit);
      continue;
    }
    play.CarryOver(*fruit, *play.Basket(fruit->name));
    EXPECT_EQ(fruit->Parent(), play.Basket(fruit->name)) << fruit->name;
  }
  EXPECT_EQ(PraiseCount(play.game), 3 - static_cast<int>(later.size())) << "one each";
  EXPECT_FALSE(play.Controller().gameFinish) << "the apple lies in the " << wrong->name << " basket";
  EXPECT_TRUE(play.game.Find("Canvas")->FindByPath("SortItemsHud/Restart")->ActiveSelf());
  play.CarryOver(*apple, *play.Basket("Apple"));
  EXPECT_EQ(apple->Parent(), play.Basket("Apple"));
  for (SceneObject* fruit : later) {
    EXPECT_FALSE(play.Controller().gameFinish) << "the " << fruit->name << " still lies on the table";
    play.CarryOver(*fruit, *play.Basket(fruit->name));
  }
  EXPECT_TRUE(play.Controller().gameFinish);
  EXPECT_TRUE(play.Controller().win);
  EXPECT_FALSE(play.game.Find("Canvas")->FindByPath("SortItemsHud/Restart")->ActiveSelf());
  EXPECT_EQ(play.game.save.GetInt(save_keys::kTutoSortItems), 2);
}

// The win waits for every fruit: the baskets filled last one first (one right fruit in the last basket
// once won at once, the table still full), and a right fruit lifted out of its basket again and left on
// the table no longer counts, though it stays the basket's child.
TEST(SortItemsGameTest, TheWinComesOnlyWhenEveryFruitLiesInTheBasketOfItsKind) {
  SortPlay play;
  play.Play();
  std::vector<SceneObject*> items = play.Items();
  const std::vector<Handle<SceneObject>>& baskets = play.Mission().Fruits;
  std::stable_sort(items.begin(), items.end(), [&](SceneObject* a, SceneObject* b) {
    const auto rank = [&](SceneObject* f) {
      return std::find(baskets.begin(), baskets.end(), Handle<SceneObject>(play.Basket(f->name))) - baskets.begin();
    };
    return rank(a) > rank(b);
  });
  SceneObject* first = items.front();
  for (size_t i = 0; i + 1 < items.size(); ++i) {
    play.CarryOver(*items[i], *play.Basket(items[i]->name));
    ASSERT_EQ(items[i]->Parent(), play.Basket(items[i]->name)) << items[i]->name;
    EXPECT_FALSE(play.Controller().gameFinish) << items.size() - i - 1 << " fruits still on the table";
  }
  play.PullTowardTheCamera(*first, -0.3f);  // out of its basket, onto the table
  play.game.RunFor(1.0);
  ASSERT_EQ(first->Parent(), play.Basket(first->name)) << "no other volume entered";
  ASSERT_LT(first->transform.Position().z, 0.05f) << "on the table";
  play.CarryOver(*items.back(), *play.Basket(items.back()->name));
  EXPECT_FALSE(play.Controller().gameFinish) << "the " << first->name << " lies on the table again";
  play.CarryOver(*first, *play.Basket(first->name));
  EXPECT_TRUE(play.Controller().gameFinish);
  EXPECT_TRUE(play.Controller().win);
}

// Dropped behind the table, where the ground cannot be seen, or before it: the fruit lands on the floor and
// goes back to its place, out of the basket it had been in, free to take again.
TEST(SortItemsGameTest, AFruitDroppedOnTheFloorGoesBackToItsPlaceOnTheTable) {
  for (const float z : {0.3f, -0.8f}) {  // world z: the gap behind the table (0.05 to 0.55), before it
    SCOPED_TRACE(z);
    SortPlay play;
    play.Play();
    SceneObject* orange = play.Items()[2];
    const Vec3 home = orange->transform.Position();
    play.CarryOver(*orange, *play.Basket("Apple"), false);
    play.game.PointerUp();
    play.game.RunFor(1.0);
    ASSERT_EQ(orange->Parent(), play.Basket("Apple"));
    play.PullTowardTheCamera(*orange, z);
    ASSERT_TRUE(play.game.RunUntil([&] { return glm::distance(orange->transform.Position(), home) < 0.02f; }, 3.0))
        << "lies at " << orange->transform.Position().x << " " << orange->transform.Position().y << " "
        << orange->transform.Position().z;
    EXPECT_EQ(orange->Parent(), play.Variant0());
    play.game.RunFor(0.5);
    EXPECT_LT(glm::distance(orange->transform.Position(), home), 0.05f) << "it rests on the table";
    play.CarryOver(*orange, *play.Basket("Orange"));
    EXPECT_EQ(orange->Parent(), play.Basket("Orange"));
  }
}

TEST(SortItemsGameTest, AFruitBackInItsOwnBasketEarnsNoSecondPraise) {
  SortPlay play;
  play.Play();
  SceneObject* orange = play.Items()[2];
  play.CarryOver(*orange, *play.Basket("Orange"));
  ASSERT_EQ(PraiseCount(play.game), 1);
  play.CarryOver(*orange, *play.Basket("Banana"));
  play.CarryOver(*orange, *play.Basket("Orange"));
  EXPECT_EQ(orange->Parent(), play.Basket("Orange"));
  EXPECT_EQ(PraiseCount(play.game), 1);
}

TEST(SortItemsGameTest, AHeldFruitStaysInItsBandOfHeightsAndTheDefaultBandIsTallerThanAPerson) {
  struct Case {
    json overrides;
    float low, high;
  };
  for (const Case& c :
       {Case{json::object(), 0.65f, 1.2f}, Case{{{"Apple[0]", {{"fields", {{"FruitsMove", {{"minH", 0}}}}}}}},
                                                FruitsMove::kDefaultMinH,
                                                FruitsMove::kDefaultMaxH}}) {
    SCOPED_TRACE(c.low);
    SortPlay play;
    play.Play(2, 0, c.overrides);
    SceneObject* apple = play.Items()[0];
    const Vec2 at = play.Screen(apple->transform.Position());
    play.game.PointerDown(at);
    ASSERT_TRUE(apple->GetComponent<FruitsMove>()->Held());
    for (const float dy : {-600.0f, 0.0f, 900.0f}) {
      play.game.input.PointerMove(at + Vec2(0.0f, dy));
      play.game.RunFrames(2);
      const float y = apple->transform.Position().y;
      EXPECT_GE(y, c.low - 1e-4f) << dy;
      EXPECT_LE(y, c.high + 1e-4f) << dy;
    }
    play.game.PointerUp();
  }
}

TEST(SortItemsGameTest, TheOverlaysShowForTheFirstTwoSecondsOfAFirstPlayOnly) {
  for (const int stage : {-1, 2}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    SortPlay play;
    play.Play(stage);
    SceneObject* panel = play.game.Find("Canvas")->FindByPath("SortItemsHud/TutoSortItems");
    SceneObject* hand = play.game.Find("Canvas")->FindByPath("SortItemsHud/TutoHand");
    EXPECT_EQ(panel->ActiveSelf(), stage < 0);
    EXPECT_EQ(hand->ActiveSelf(), stage < 0);
    play.game.RunFor(SortItemsGame::kTutoTime + 0.05);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(hand->ActiveSelf());
  }
}

}  // namespace
}  // namespace sg
