// What a layer above the core keeps per engine (Engine::Local): one per engine, and alive for as long as
// the engine's own objects can reach it, including their last moments while the engine shuts down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace sg {
namespace {

// Notes what reached it; writes its notes to `out` when it is destroyed.
struct Journal {
  std::vector<std::string> notes;
  std::vector<std::string>* out = nullptr;
  ~Journal() {
    if (out) *out = notes;
  }
};

class JournalWriter : public Component {
 public:
  void OnEnable() override { GetEngine().Local<Journal>().notes.push_back("enable " + Object().name); }
  void OnDisable() override { GetEngine().Local<Journal>().notes.push_back("disable " + Object().name); }
};

SG_REGISTER_COMPONENT(JournalWriter, t) {}

TEST(EngineLocal, EachEngineHoldsItsOwnMadeOnFirstUse) {
  Engine a, b;
  Journal& first = a.Local<Journal>();
  first.notes.push_back("a");
  EXPECT_EQ(&a.Local<Journal>(), &first);
  EXPECT_NE(&b.Local<Journal>(), &first);
  EXPECT_TRUE(b.Local<Journal>().notes.empty());
  EXPECT_EQ(a.Local<Journal>().notes, std::vector<std::string>{"a"});
}

TEST(EngineLocal, OutlivesTheObjectsThatReachItAsTheEngineShutsDown) {
  std::vector<std::string> written;
  {
    auto engine = std::make_unique<Engine>();
    engine->Local<Journal>().out = &written;
    SceneObject& gull = engine->ActiveScene().CreateObject("Gull");
    gull.AddComponent<JournalWriter>();
    engine->RunFrame(1.0 / 60.0);
    engine.reset();
  }
  EXPECT_EQ(written, (std::vector<std::string>{"enable Gull", "disable Gull"}));
}

}  // namespace
}  // namespace sg
