#include "app/autoplay/MissionStrategy.h"

#include "app/autoplay/PoopStrategy.h"

namespace sg {

std::unique_ptr<MissionStrategy> MakeStrategy(std::string_view key) {
  if (key == "PoopGame") return std::make_unique<PoopStrategy>();
  return nullptr;
}

}  // namespace sg
