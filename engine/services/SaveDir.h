// Where the game keeps its files (save.db, analytics.jsonl, settings.json): the save folder.
//
// The default is $XDG_DATA_HOME/seagull-days, or ~/.local/share/seagull-days when XDG_DATA_HOME is unset or
// not absolute; the command line's --save-dir replaces it. The folder holds the player's progress, so it is
// private to the user: folders made here get mode 0700, and the services create their files 0600.
// In the browser it is /save, the browser's storage (IndexedDB) as the page mounts it.
#pragma once

#include <string>

namespace sg {

std::string DefaultSaveDir();

// Makes the folder and any missing parents (each 0700); an existing folder is left as it is.
// Returns an error message naming the path, empty on success.
std::string CreateSaveDir(const std::string& dir);

// Creates the file with mode 0600 when it does not exist, so that later opens (SQLite's included) keep that
// mode. A symbolic link is not followed (that is an error). Returns an error message naming the path, empty
// on success; for a file that exists but cannot be opened for writing, it says so (not "cannot create").
std::string CreatePrivateFile(const std::string& path);

// NOTE: the save folder's files are never opened through a symbolic link: a link there would make the game
// write into whatever it points at. The services move such a link aside (MoveAside) and start a fresh file.
bool IsSymlink(const std::string& path);
// True when something is at `path` that is not a regular file (a folder, a link, a device, a FIFO).
bool IsUnusableFile(const std::string& path);

// Renames `path` (the link itself, when it is one) to <path>.<tag>-<UTC time like 20250517T093000Z>, with
// "-2", "-3", ... for a second one in the same second. Returns the new name, empty when the rename failed.
std::string MoveAside(const std::string& path, const std::string& tag);

}  // namespace sg
