// Where the game keeps its files (save.db, analytics.jsonl, settings.json): the save folder.
//
// The default is $XDG_DATA_HOME/seagull-days, or ~/.local/share/seagull-days when XDG_DATA_HOME is unset or
// not absolute; the command line's --save-dir replaces it. The folder holds the player's progress, so it is
// private to the user: folders made here get mode 0700, and the services create their files 0600.
#pragma once

#include <string>

namespace sg {

std::string DefaultSaveDir();

// Makes the folder and any missing parents (each 0700); an existing folder is left as it is.
// Returns an error message naming the path, empty on success.
std::string CreateSaveDir(const std::string& dir);

// Creates the file with mode 0600 when it does not exist, so that later opens (SQLite's included) keep that
// mode. Returns an error message naming the path, empty on success.
std::string CreatePrivateFile(const std::string& path);

}  // namespace sg
