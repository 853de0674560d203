// The renderer's shaders are one set of sources for the desktop (GLSL 3.30 core) and the web (GLSL ES 3.00),
// each behind its platform's prelude. The desktop's GL compiles them in every render test; nothing on the
// desktop compiles the ES side, so this checks every program variant, both stages, with Khronos's reference
// compiler (glslangValidator, Debian's glslang-tools) under each prelude.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Shaders.h"

namespace sg {
namespace {

struct Stage {
  std::string name;  // names the file and the failure
  std::string source;
  bool fragment;
};

// Every program the renderer builds, with the defines and preludes MeshPass, UnlitPrograms and PostProcess
// give them.
std::vector<Stage> AllStages() {
  std::vector<Stage> stages;
  for (unsigned variant = 0; variant < 16; ++variant) {
    std::string d;
    if (variant & 1) d += "#define TEXTURED\n";
    if (variant & 2) d += "#define ALPHA_CUTOUT\n";
    if (variant & 4) d += "#define SHADOWS\n";
    if (variant & 8) d += "#define BAKED\n";
    const std::string name = "lit" + std::to_string(variant);
    stages.push_back({name, WithPrelude(kLitVertexShader, d), false});
    stages.push_back({name, WithPrelude(kLitFragmentShader, d), true});
  }
  for (int index = 0; index < 6 * 4; ++index) {
    std::string d = "#define MODE " + std::to_string(index % 6) + "\n";
    if ((index / 6) & 1) d += "#define FILL\n";
    if ((index / 6) & 2) d += "#define FOG\n";
    stages.push_back({"unlit" + std::to_string(index), WithPrelude(kUnlitFragmentShader, d), true});
  }
  stages.push_back({"unlit", kUnlitVertexShader, false});
  stages.push_back({"depth", kDepthVertexShader, false});
  stages.push_back({"depth", kDepthFragmentShader, true});
  stages.push_back({"sky", WithPrelude(kSkyVertexShader, kScreenGridPrelude), false});
  stages.push_back({"sky", kSkyFragmentShader, true});
  stages.push_back({"skyTriangle", kSkyTriangleVertexShader, false});
  stages.push_back({"skyTriangle", kSkyTriangleFragmentShader, true});
  stages.push_back({"fullscreen", kFullScreenVertexShader, false});
  stages.push_back({"blur", WithPrelude(kBlurFragmentShader, kCocPrelude), true});
  stages.push_back({"spread", kSpreadFragmentShader, true});
  stages.push_back({"post", kPostFragmentShader, true});
  stages.push_back({"postVignette", WithPrelude(kPostFragmentShader, "#define VIGNETTE\n"), true});
  stages.push_back({"vignette", WithPrelude(kVignetteVertexShader, kScreenGridPrelude), false});
  stages.push_back({"vignette", kVignetteFragmentShader, true});
  return stages;
}

bool HaveValidator() { return std::system("command -v glslangValidator >/dev/null 2>&1") == 0; }

// Empty when the reference compiler accepts the stage (its language taken from the #version line), else its
// log.
std::string Rejection(const std::filesystem::path& dir, const Stage& stage, const std::string& prelude) {
  const std::filesystem::path file = dir / (stage.name + (stage.fragment ? ".frag" : ".vert"));
  const std::filesystem::path log = dir / "log.txt";
  std::ofstream(file) << prelude << stage.source;
  const std::string cmd = "glslangValidator '" + file.string() + "' >'" + log.string() + "' 2>&1";
  if (std::system(cmd.c_str()) == 0) return "";
  std::stringstream text;
  text << std::ifstream(log).rdbuf();
  return text.str().empty() ? "rejected, no log" : text.str();
}

class ShaderLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveValidator()) GTEST_SKIP() << "no glslangValidator (apt install glslang-tools)";
    dir_ = std::filesystem::temp_directory_path() /
           ("shader_language_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::filesystem::path dir_;
};

TEST_F(ShaderLanguageTest, EveryStageCompilesAsEsAndAsDesktopGlsl) {
  for (const char* prelude : {kWebShaderPrelude, kDesktopShaderPrelude}) {
    for (const Stage& stage : AllStages()) {
      SCOPED_TRACE(std::string(stage.name) + (stage.fragment ? " fragment" : " vertex") + " under " +
                   std::string(prelude).substr(0, std::string(prelude).find('\n')));
      EXPECT_EQ(Rejection(dir_, stage, prelude), "");
    }
  }
}

// The check above is only worth something if the validator holds the ES prelude to ES's rules: each of
// these compiles as desktop GLSL 3.30 and not as ES 3.00.
TEST_F(ShaderLanguageTest, EsPreludeRejectsWhatOnlyDesktopGlslAllows) {
  const Stage cases[] = {
      {"int_to_float", "out vec4 c;\nvoid main() { float x = 1; c = vec4(x); }\n", true},
      {"texture2D", "uniform sampler2D t;\nout vec4 c;\nvoid main() { c = texture2D(t, vec2(0.5)); }\n", true},
  };
  for (const Stage& stage : cases) {
    SCOPED_TRACE(stage.name);
    EXPECT_EQ(Rejection(dir_, stage, kDesktopShaderPrelude), "");
    EXPECT_NE(Rejection(dir_, stage, kWebShaderPrelude), "");
  }
}

// ES fragment shaders have no default precision for float nor for shadow samplers: without the prelude's
// precision lines the shadowed lit shader does not compile on the web.
TEST_F(ShaderLanguageTest, EsNeedsThePreludesPrecisions) {
  const Stage shadowed{"lit_shadows", WithPrelude(kLitFragmentShader, "#define SHADOWS\n"), true};
  EXPECT_EQ(Rejection(dir_, shadowed, kWebShaderPrelude), "");
  EXPECT_NE(Rejection(dir_, shadowed, "#version 300 es\n"), "");
  EXPECT_NE(Rejection(dir_, shadowed, "#version 300 es\nprecision highp float;\n"), "");
}

}  // namespace
}  // namespace sg
