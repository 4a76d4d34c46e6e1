/*
 * Installs this game's picture-name hook and empties the dictionary's state at start-up. The
 * dictionary is reset only if its system screen exists.
 */
#include "title/title_hooks.h"

#include "app/engine.h"
#include "archive/archive_name.h"
#include "title/dictionary_screen.h"

namespace tova {

std::string PictureNameHook(Engine&, int, const std::string& name) { return UpperName(name); }

void SetUpMapAndDictionary(Engine& engine) {
  engine.scene.calls.pictureName = PictureNameHook;
  if (auto* dictionary = static_cast<DictionaryScreen*>(SystemScreenOf(engine, kScreenDictionary))) {
    dictionary->Reset();
  }
}

}  // namespace tova
