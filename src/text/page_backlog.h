// Filing a cleared page into the backlog lists, with the scene it was shown in.
#pragma once
#include <string>
#include <vector>

namespace tova {

struct Engine;

// The scene record of an entry: the background name, or "name,zoom,x,y" while the wide
// background view is on (S150 ≠ 0).
std::string BacklogSceneRecord(const std::string& background, int view, int zoom, int x, int y);

// The character record: the line-up names joined by ",", then "," and the SPR line; empty
// when no character is lined up.
std::string BacklogSpriteRecord(const std::vector<std::string>& names, int sprLine);

// Files the page's lines as one backlog entry (when the page has text).
void FilePageIntoBacklog(Engine& engine);

}  // namespace tova
