// Where the game's content is (scenes/, prefabs/, textures/, sounds/): the folder `content` beside the
// running executable's own folder, <bin>/../content.
//
//   SceneLibrary library(ContentDir());
//
// The build tree has build/content, a link to the source tree's content/; an installed game has
// <prefix>/content, a link to its copy under share/ (so a package unpacked anywhere finds its own). No
// absolute path is built in: a game that is moved, or copied without its content, fails to load its first
// scene, naming the folder, rather than read another checkout's files.
// In the browser it is /content, where the page's packed data is mounted.
#pragma once

#include <string>

namespace sg {

std::string ContentDir();

}  // namespace sg
