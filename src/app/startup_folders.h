// Where the running game keeps its files. The game folder holds the archives; the saves and the
// glyph table go into it when it can be written, and into the player's own data and cache
// folders when it cannot (a game installed read-only, for example under /usr/share).
#pragma once
#include <string>

namespace tova {

struct GameFolders {
  std::string saveFolder;   // the save files
  std::string glyphFolder;  // where "_FONTSET.TVA" is written
  bool savesMoved = false;  // the saves live in the per-user data folder
  bool glyphsMoved = false; // the glyph table lives in the per-user cache folder
  bool firstMove = false;   // the per-user save folder was made by this start: tell the player
};

// The folder name under "tova/" of the per-user folders for a game: made from its registry key
// ("Software\Name" gives "Name").
std::string GameKeyFolder(const std::string& registryKey);

// Chooses (and makes) the folders: save/ in the game folder when it can be created and written,
// else $XDG_DATA_HOME/tova/<key>/save/; the game folder for the glyph table when it is writable,
// else $XDG_CACHE_HOME/tova/<key>/.
GameFolders ChooseGameFolders(const std::string& gameFolder, const std::string& registryKey);

}  // namespace tova
