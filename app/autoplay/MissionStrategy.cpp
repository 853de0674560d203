#include "app/autoplay/MissionStrategy.h"

namespace sg {

std::unique_ptr<MissionStrategy> MakeStrategy(std::string_view key) {
  (void)key;
  return nullptr;
}

}  // namespace sg
