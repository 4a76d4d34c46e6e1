// Where the running game keeps its files. The game folder holds the archives; the saves go into it
// when it can be written, and into the player's own data folder when it cannot (a game installed
// read-only, for example under /usr/share). The glyph tables always go to the player's cache folder.
#pragma once
#include <string>

namespace tova {

struct GameFolders {
  std::string saveFolder;   // the save files
  std::string glyphFolder;  // where "_FONTSET.TVA" and "_SMALLFONT.TVA" are written
  bool savesMoved = false;  // the saves live in the per-user data folder
  bool firstMove = false;   // the per-user save folder was made by this start: tell the player
};

// The folder name under "tova/" of the per-user folders for a game: made from its registry key
// ("Software\Name" gives "Name").
std::string GameKeyFolder(const std::string& registryKey);

// Chooses (and makes) the folders: save/ in the game folder when it can be created and written,
// else $XDG_DATA_HOME/tova/<key>/save/; $XDG_CACHE_HOME/tova/<key>/ for the glyph tables.
// Without withSaves (the caller chose a save folder of its own) no save folder is chosen or made.
GameFolders ChooseGameFolders(const std::string& gameFolder, const std::string& registryKey, bool withSaves = true);

}  // namespace tova
