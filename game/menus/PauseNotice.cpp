/*
 * Shows the notice on pause and hides it on start and resume, so it may be left visible in the
 * scene file.
 */
#include "game/menus/PauseNotice.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/WidgetSteps.h"

namespace sg {

void PauseNotice::OnStart() { ShowNotice(false); }
void PauseNotice::OnPause() { ShowNotice(true); }
void PauseNotice::OnResume() { ShowNotice(false); }

void PauseNotice::ShowNotice(bool show) { widget::Show(widget::ChildAt(&Object(), 0), show); }

SG_REGISTER_COMPONENT(PauseNotice, t) { (void)t; }

}  // namespace sg
