// One test of the launch missions' tutorial, written once here and instantiated by each mission's own test
// file with its fixture layout (the layouts stay private to those files):
//
//   INSTANTIATE_TEST_SUITE_P(ThrowPoop, LaunchTutorialTest,
//                            ::testing::Values(LaunchTutorial{"TutoThrowPoop", 2, [] { return Square(false); }}),
//                            LaunchTutorialName);
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/game/missions/aim_launch/LaunchScene.h"

namespace sg::launch_test {

struct LaunchTutorial {
  const SaveKey* tutoKey;
  int doneStage;             // the stage a won play stores
  LaunchLayout (*layout)();  // the mission's small scene
};

inline void PrintTo(const LaunchTutorial& t, std::ostream* out) {
  *out << t.tutoKey->Name() << " done at " << t.doneStage;
}

inline std::string LaunchTutorialName(const ::testing::TestParamInfo<LaunchTutorial>& info) {
  return std::string(info.param.tutoKey->Name());
}

class LaunchTutorialTest : public ::testing::TestWithParam<LaunchTutorial> {};

}  // namespace sg::launch_test
