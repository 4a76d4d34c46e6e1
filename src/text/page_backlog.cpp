/*
 * Builds the three strings of one backlog entry from the current scene and hands them to
 * AddBacklogEntry: the page text with its voices, the scene record and the character record.
 */
#include "text/page_backlog.h"

#include <cstdio>

#include "app/engine.h"
#include "screens/backlog_lists.h"
#include "script/system_vars.h"

namespace tova {

std::string BacklogSceneRecord(const std::string& background, int view, int zoom, int x, int y) {
  if (view == 0) return background;
  char numbers[48];
  // Example: background "BG01" at zoom 150 aimed at (320, 240) gives "BG01,150,320,240".
  std::snprintf(numbers, sizeof numbers, ",%d,%d,%d", zoom, x, y);
  return background + numbers;
}

std::string BacklogSpriteRecord(const std::vector<std::string>& names, int sprLine) {
  if (names.empty()) return {};
  std::string record;
  for (size_t i = 0; i < names.size(); ++i) record += (i == 0 ? "" : ",") + names[i];
  return record + "," + std::to_string(sprLine);
}

void FilePageIntoBacklog(Engine& engine) {
  BacklogLists& lists = engine.text.backlog;
  std::string page = BacklogPageText(engine.text.pageLines, lists.voiceList);
  std::string scene = BacklogSceneRecord(engine.scene.background.name, SVar(engine, svar::kWideMode),
                                         SVar(engine, svar::kWideZoom), SVar(engine, svar::kWideTargetX),
                                         SVar(engine, svar::kWideTargetY));
  std::vector<std::string> names;
  for (int i = 0; i < engine.scene.lineupCount; ++i) names.push_back(engine.scene.slots[i].name);
  std::string sprites = BacklogSpriteRecord(names, engine.scene.sprLine);
  AddBacklogEntry(lists, page, scene, sprites);
}

}  // namespace tova
