// Ending the app from inside the game, as the menu's quit dialog does: the game asks, and the app's loop,
// which reads the request between frames, ends as when the window is closed (the save is committed).
// One request for the process, as there is one app; a test that makes one clears it.
#pragma once

namespace sg {

void RequestAppQuit();
bool AppQuitRequested();
void ClearAppQuitRequest();

}  // namespace sg
