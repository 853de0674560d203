// The name of one value in the save store. It is made only on purpose (the constructor is explicit), so a
// store is never read through a bare string: the game names each of its keys once, in one table
// (game/common/SaveKeys.h), and a misspelt key is a compile error there instead of a key that reads 0.
//
// The name is the stored spelling. Renaming one loses what every old save holds under it, which is why the
// table keeps spellings such as "credbilityEarned" as they are.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace sg {

class SaveKey {
 public:
  explicit SaveKey(std::string name) : name_(std::move(name)) {}

  std::string_view Name() const { return name_; }

  friend bool operator==(const SaveKey&, const SaveKey&) = default;

 private:
  std::string name_;
};

}  // namespace sg
