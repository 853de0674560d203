// The JSON field type: a null until written, deep copies (an object copy must not share its clips or
// materials with the original), and a moved-from field that still reads and writes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"

namespace sg {
namespace {

using nlohmann::json;

// Reads through the implicit conversion, as the material and animation parsers receive a field.
json Passed(const json& j) { return j; }

TEST(JsonValueTest, ReadsNullUntilWrittenAndStartsAsTheShapeAsked) {
  const JsonValue empty;
  EXPECT_TRUE(empty->is_null());
  EXPECT_TRUE(Passed(empty).is_null());
  EXPECT_EQ(*JsonValue::Array(), json::array());
  EXPECT_EQ(*JsonValue::Object(), json::object());

  JsonValue written;
  (*written)["color"] = "#ffffff";
  EXPECT_EQ(Passed(written), json({{"color", "#ffffff"}}));
}

TEST(JsonValueTest, CopiesAreDeepBothWays) {
  JsonValue original = json::parse(R"([{"name": "Idle"}])");
  JsonValue copied(original);
  JsonValue assigned;
  assigned = original;
  EXPECT_EQ(*copied, *original);
  (*copied)[0]["name"] = "Fly";
  (*assigned).push_back(json{{"name", "Land"}});
  (*original)[0]["length"] = 1;

  EXPECT_EQ(*original, json::parse(R"([{"name": "Idle", "length": 1}])"));
  EXPECT_EQ(*copied, json::parse(R"([{"name": "Fly"}])"));
  EXPECT_EQ(*assigned, json::parse(R"([{"name": "Idle"}, {"name": "Land"}])"));

  const JsonValue& same = original;
  original = same;
  EXPECT_EQ(original->size(), 1u);
  JsonValue fromNull(JsonValue{});
  EXPECT_TRUE(fromNull->is_null());
}

TEST(JsonValueTest, AMovedFromFieldReadsNullAndTakesANewValue) {
  JsonValue from = json{{"mainTexture", "sand"}};
  JsonValue to(std::move(from));
  EXPECT_EQ((*to)["mainTexture"], "sand");
  EXPECT_TRUE(from->is_null());
  from = json(3);
  EXPECT_EQ(*from, 3);

  std::vector<JsonValue> skins(1, json{{"color", "#202020"}});
  skins.resize(40);  // moves the elements on growth
  EXPECT_EQ((*skins[0])["color"], "#202020");
  EXPECT_TRUE(skins[39]->is_null());
}

}  // namespace
}  // namespace sg
