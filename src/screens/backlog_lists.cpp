#include "screens/backlog_lists.h"

#include "text/sjis_chars.h"

namespace tova {

namespace {

void AddVoiceName(std::string& voiceList, const std::string& name) {
  voiceList += voiceList.empty() ? name : "," + name;
}

// Index of the first single-byte "]" at or after from, walking whole characters; npos if none.
size_t FindTagEnd(const std::string& text, size_t from) {
  size_t i = from;
  while (i < text.size()) {
    if (text[i] == ']') return i;
    i += SjisCharLength(text, i);
  }
  return std::string::npos;
}

// One pass over the page: each "[cv name]" tag is removed with its name added to voiceList,
// every other "[...]" tag is removed, and runs of line breaks collapse to one.
std::string FileTags(const std::string& text, std::string& voiceList) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n' && !out.empty() && out.back() == '\n') {
      i += 1;
      continue;
    }
    if (text[i] == '[') {
      const size_t end = FindTagEnd(text, i + 1);
      if (end != std::string::npos) {
        if (text.compare(i, 4, "[cv ") == 0) AddVoiceName(voiceList, text.substr(i + 4, end - (i + 4)));
        i = end + 1;
        continue;
      }
    }
    const size_t length = SjisCharLength(text, i);
    out.append(text, i, length);
    i += length;
  }
  return out;
}

}  // namespace

void AddMessageVoice(BacklogLists& lists, const std::string& name) { AddVoiceName(lists.voiceList, name); }

std::string BacklogPageText(const std::vector<std::string>& lines, std::string& voiceList) {
  // Empty lines are left out wherever they stand, the first one too.
  std::string page;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (!page.empty()) page += "\n";
    page += line;
  }
  return FileTags(page, voiceList);
}

void AddBacklogEntry(BacklogLists& lists, const std::string& pageText, const std::string& scene,
                     const std::string& sprites) {
  if (!pageText.empty()) {
    lists.text.push_back(pageText);
    lists.scene.push_back(scene);
    lists.sprites.push_back(sprites);
    lists.voices.push_back(lists.speaker + "," + lists.voiceList);
  }
  lists.speaker.clear();
  lists.voiceList.clear();
  if (lists.text.size() > kBacklogMaxEntries) {
    auto drop = [](std::vector<std::string>& list) { list.erase(list.begin(), list.begin() + kBacklogDropCount); };
    drop(lists.text);
    drop(lists.scene);
    drop(lists.sprites);
    drop(lists.voices);
  }
}

void ClearBacklog(BacklogLists& lists) { lists = BacklogLists{}; }

}  // namespace tova
