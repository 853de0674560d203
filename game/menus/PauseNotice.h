// Says "Paused" while the app is paused (the window lost the focus or was minimised; the save is
// committed then): its object's child 0, the notice, shows on pause and goes on resume. The object itself
// stays active, as moments reach only components of active objects.
#pragma once

#include "engine/core/Component.h"

namespace sg {

class PauseNotice : public Component {
 public:
  void OnStart() override;
  void OnPause() override;
  void OnResume() override;

 private:
  void ShowNotice(bool show);
};

}  // namespace sg
