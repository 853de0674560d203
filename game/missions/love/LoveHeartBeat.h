// The love meter's heart (on the heart's image in the LoveHud): the beat event of its "Beat" clip pulses
// the phone while the love mission on the main camera is asking its questions (LoveGame::isStart), so
// the beat is felt only while courting. Nothing happens in a scene without a LoveGame.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class LoveHeartBeat : public Component {
 public:
  // The clip's event.
  void HeartBeat();
};

}  // namespace sg
