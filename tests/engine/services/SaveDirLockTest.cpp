// The save folder's lock: one holder at a time, given back when the holder goes, and a folder that cannot
// be locked reported as such. (Two real games, and a killed one, are in tests/app/SaveFolderTest.cpp.)
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/SaveDirLock.h"
#include "tests/engine/services/TempDir.h"

namespace sg {
namespace {

TEST(SaveDirLock, OneHolderAtATimeAndFreedWithIt) {
  test::TempDir dir, other;
  auto first = std::make_unique<SaveDirLock>(dir.path);
  EXPECT_EQ(first->State(), SaveDirLock::Held);
  EXPECT_EQ(SaveDirLock(dir.path).State(), SaveDirLock::Busy);
  EXPECT_EQ(SaveDirLock(other.path).State(), SaveDirLock::Held) << "another folder is another lock";
  first.reset();
  SaveDirLock again(dir.path);
  EXPECT_EQ(again.State(), SaveDirLock::Held);
  EXPECT_TRUE(again.Error().empty());
}

TEST(SaveDirLock, AFolderThatCannotBeOpenedFailsWithItsName) {
  test::TempDir dir;
  dir.Write("file", "not a folder");
  SaveDirLock lock(dir / "file");
  EXPECT_EQ(lock.State(), SaveDirLock::Failed);
  EXPECT_NE(lock.Error().find(dir / "file"), std::string::npos) << lock.Error();
}

}  // namespace
}  // namespace sg
