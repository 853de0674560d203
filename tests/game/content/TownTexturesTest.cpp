// The textures as the game uses them: every texture the town's prefabs and the interface name is there,
// the poop texture that replaces a person's first material keeps the head whole (the renderer cuts away
// see-through texels of a first material), faces sit on the front of the head sphere, and icons have
// clean transparent surrounds.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sg {
namespace {

const std::string kContent = SEAGULL_CONTENT_DIR;

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  // Alpha 0..255 at texture coordinates u, v (v = 1 is the top row, as the game loads it).
  int AlphaAt(float u, float v) const {
    const int x = std::min(width - 1, static_cast<int>(u * width));
    const int y = std::min(height - 1, static_cast<int>((1.0f - v) * height));
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
  }
};

bool Load(const std::string& name, Picture& out) {
  const std::string path = kContent + "/textures/" + name + ".png";
  int channels = 0;
  unsigned char* p = stbi_load(path.c_str(), &out.width, &out.height, &channels, 4);
  if (!p) return false;
  out.rgba.assign(p, p + static_cast<size_t>(out.width) * out.height * 4);
  stbi_image_free(p);
  return true;
}

void CollectTextures(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (key == "mainTexture" && value.is_string()) out.insert(value.get<std::string>());
      CollectTextures(value, out);
    }
  } else if (j.is_array()) {
    for (const auto& item : j) CollectTextures(item, out);
  }
}

// The pictures the menus (their week rewards too), the missions and the poop effects ask for by name.
const char* const kInterface[] = {
    "coin",          "lock",          "check",         "star",         "heart",        "gift",    "shop",    "hat",
    "location",      "vibration_on",  "vibration_off", "badge",        "button_round", "panel",   "arrow",   "tap",
    "joystick_base", "joystick_knob", "splash",        "emoji_0",      "emoji_1",      "emoji_2", "emoji_3", "emoji_4",
    "emoji_5",       "emoji_6",       "reward_baby",   "reward_egypt", "reward_night"};

TEST(TownTextures, EveryNamedTextureIsThereAsASquarePicture) {
  std::set<std::string> names(std::begin(kInterface), std::end(kInterface));
  names.insert({"poop_body", "poop_face", "face_1", "face_2", "face_3", "face_4"});
  for (const char* folder : {"prefabs", "scenes"}) {
    for (const auto& entry : std::filesystem::directory_iterator(kContent + "/" + folder)) {
      std::ifstream in(entry.path());
      ASSERT_TRUE(in) << entry.path();
      CollectTextures(nlohmann::json::parse(in), names);
    }
  }
  for (const std::string& name : names) {
    Picture p;
    ASSERT_TRUE(Load(name, p)) << name;
    EXPECT_EQ(p.width, p.height) << name;
    EXPECT_TRUE(p.width == 128 || p.width == 256) << name << ": " << p.width;
  }
}

TEST(TownTextures, ThePoopBodyTextureKeepsTheHeadWhole) {
  Picture p;
  ASSERT_TRUE(Load("poop_body", p));
  int cut = 0;
  for (size_t i = 3; i < p.rgba.size(); i += 4) cut += p.rgba[i] < 128;
  EXPECT_EQ(cut, 0) << "texels a first material would cut away";
}

TEST(TownTextures, FacesSitOnTheFrontOfTheHeadOverBareSkin) {
  for (const char* name : {"face_1", "face_2", "face_3", "face_4", "poop_face"}) {
    Picture p;
    ASSERT_TRUE(Load(name, p)) << name;
    int clear = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) clear += p.rgba[i] == 0;
    EXPECT_GT(clear, static_cast<int>(p.rgba.size() / 4 * 3 / 4)) << name << ": the skin must show round the face";
    // The eyes, 16 degrees either side of the head's front (u = 0.25) a little above its middle; nothing
    // at the same height on the back of the head (u = 0.75).
    int front = 0, back = 0;
    for (float du = -0.08f; du <= 0.08f; du += 0.004f)
      for (float v = 0.5f; v <= 0.56f; v += 0.004f) {
        front += p.AlphaAt(0.25f + du, v) > 200;
        back += p.AlphaAt(0.75f + du, v) > 200;
      }
    EXPECT_GT(front, 10) << name;
    EXPECT_EQ(back, 0) << name;
  }
}

TEST(TownTextures, InterfacePicturesHaveTransparentCorners) {
  for (const char* name : kInterface) {
    Picture p;
    ASSERT_TRUE(Load(name, p)) << name;
    for (float u : {0.002f, 0.998f})
      for (float v : {0.002f, 0.998f}) EXPECT_EQ(p.AlphaAt(u, v), 0) << name << " at " << u << ", " << v;
    int painted = 0;
    for (size_t i = 3; i < p.rgba.size(); i += 4) painted += p.rgba[i] > 200;
    EXPECT_GT(painted, static_cast<int>(p.rgba.size() / 4 / 20)) << name << ": draws something";
  }
}

}  // namespace
}  // namespace sg
