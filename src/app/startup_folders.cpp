#include "app/startup_folders.h"

#include "platform/files.h"
#include "platform/user_folders.h"

namespace tova {

std::string GameKeyFolder(const std::string& registryKey) {
  constexpr std::string_view kPrefix = "Software\\";
  std::string name = registryKey;
  if (name.compare(0, kPrefix.size(), kPrefix) == 0) name.erase(0, kPrefix.size());
  return platform::FolderNameForKey(name);
}

GameFolders ChooseGameFolders(const std::string& gameFolder, const std::string& registryKey, bool withSaves) {
  GameFolders folders;
  const std::string key = GameKeyFolder(registryKey);
  const std::string inGame = gameFolder + "/save";
  if (!withSaves) {
    // The caller keeps the saves elsewhere: nothing is made in the game folder.
  } else if (platform::MakeDirectory(inGame) && platform::FolderWritable(inGame)) {
    folders.saveFolder = inGame;
  } else {
    folders.saveFolder = platform::DataHome() + "/tova/" + key + "/save";
    folders.savesMoved = true;
    folders.firstMove = !platform::IsDirectory(folders.saveFolder);
    platform::MakePrivateFolders(folders.saveFolder);
  }
  // The glyph tables are caches of this machine's fonts: never written into the game folder, so a
  // folder that was played can be shipped as it is.
  folders.glyphFolder = platform::CacheHome() + "/tova/" + key;
  platform::MakePrivateFolders(folders.glyphFolder);
  return folders;
}

}  // namespace tova
