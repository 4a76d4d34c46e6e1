// The per-user folders of the desktop conventions: data, cache and pictures, each with its
// environment variable and the usual fallback under the home folder.
#pragma once
#include <optional>
#include <string>

namespace tova::platform {

// The home folder: $HOME when it is an absolute path, else the password database's entry.
std::string HomeFolder();
// $XDG_DATA_HOME or ~/.local/share.
std::string DataHome();
// $XDG_CACHE_HOME or ~/.cache.
std::string CacheHome();
// $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs, else
// ~/Pictures.
std::string PicturesFolder();

// The value of XDG_PICTURES_DIR in the text of a user-dirs.dirs file, with "$HOME" at its start
// replaced by home. Empty when the file has no usable line (it must be an absolute path or
// start with "$HOME/"). Any input is safe.
std::optional<std::string> PicturesFolderFromUserDirs(const std::string& text, const std::string& home);

// Makes a folder and any missing parents; folders made here are private to the user (0700).
// True when the folder exists afterwards.
bool MakePrivateFolders(const std::string& path);

// True when the process may create files in the folder (it exists, is writable, and is not on a
// read-only file system).
bool FolderWritable(const std::string& path);

// A folder name made from a game's key: ASCII letters, digits, "-", "_" and "." stay (a leading
// "." does not), other bytes are written as %XX. Never empty; never leaves the folder it is put in.
std::string FolderNameForKey(const std::string& key);

}  // namespace tova::platform
