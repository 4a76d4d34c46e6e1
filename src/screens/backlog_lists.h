// The backlog's four parallel lists and the voice fields of the message on screen. A cleared
// page is filed here; the backlog screens read the lists.
#pragma once
#include <string>
#include <vector>

namespace tova {

constexpr size_t kBacklogMaxEntries = 300;  // more than this drops the oldest
constexpr size_t kBacklogDropCount = 50;

struct BacklogLists {
  std::vector<std::string> text;     // the page, lines joined by "\n"
  std::vector<std::string> scene;    // background name, or "name,zoom,x,y" in the wide view
  std::vector<std::string> sprites;  // line-up names joined by ",", then "," and the SPR line
  std::vector<std::string> voices;   // speaker + "," + voice names
  std::string speaker;               // of the message on screen
  std::string voiceList;             // voice names of the message on screen, joined by ","
};

// Adds a voice name to the current message's list.
void AddMessageVoice(BacklogLists& lists, const std::string& name);

// The text a page is filed under: the non-empty lines joined by "\n" (line 0 always first),
// each "[cv name]" tag removed with its name added to voiceList, "\n\n" collapsed and every other
// "[...]" tag removed.
std::string BacklogPageText(const std::vector<std::string>& lines, std::string& voiceList);

// Appends an entry to the four lists when the page text is not empty, then empties the voice
// fields; more than kBacklogMaxEntries entries drop the kBacklogDropCount oldest.
void AddBacklogEntry(BacklogLists& lists, const std::string& pageText, const std::string& scene,
                     const std::string& sprites);

// Empties the lists and the current message's fields.
void ClearBacklog(BacklogLists& lists);

}  // namespace tova
