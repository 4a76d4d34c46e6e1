/*
 * Turns the lines of one message page into a backlog entry and keeps the backlog's parallel lists
 * in step. BacklogPageText joins the lines, moves "[cv name]" tags into the voice list and strips
 * the remaining tags; AddBacklogEntry then pushes the text, scene, sprites and speaker-plus-voices
 * together and clears the speaker and voice list for the next page. The four lists are appended
 * and trimmed together, so one index names one entry in each of them.
 */
#include "text/backlog_lists.h"

#include "text/sjis_chars.h"

namespace tova {

namespace {

// Index of the first single-byte "]" at or after from, walking whole characters; npos if none.
size_t FindTagEnd(const std::string& text, size_t from) {
  size_t i = from;
  while (i < text.size()) {
    // Stepping by SjisCharLength keeps a double-byte character whose second byte equals "]" from
    // ending the tag.
    if (text[i] == ']') return i;
    i += SjisCharLength(text, i);
  }
  return std::string::npos;
}

// Removes every "[cv name]" tag, adding the names to voiceList.
std::string TakeVoiceTags(const std::string& text, std::string& voiceList) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 4, "[cv ") == 0) {
      size_t end = FindTagEnd(text, i + 4);
      // A "[cv " without a closing "]" falls through and is copied as ordinary text.
      if (end != std::string::npos) {
        std::string name = text.substr(i + 4, end - (i + 4));
        // Names are comma-separated: "[cv a]x[cv b]" adds "a,b" to an empty list and leaves "x".
        voiceList += voiceList.empty() ? name : "," + name;
        i = end + 1;
        continue;
      }
    }
    size_t length = SjisCharLength(text, i);
    out.append(text, i, length);
    i += length;
  }
  return out;
}

// Collapses runs of line breaks to one and removes the remaining "[...]" tags.
std::string StripTags(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    // The test looks at the output, so "a\n\n\nb" becomes "a\nb", and a break that follows a
    // removed tag after a break is dropped as well.
    if (text[i] == '\n' && !out.empty() && out.back() == '\n') {
      i += 1;
      continue;
    }
    if (text[i] == '[') {
      size_t end = FindTagEnd(text, i + 1);
      if (end != std::string::npos) {
        i = end + 1;
        continue;
      }
    }
    size_t length = SjisCharLength(text, i);
    out.append(text, i, length);
    i += length;
  }
  return out;
}

}  // namespace

void AddMessageVoice(BacklogLists& lists, const std::string& name) {
  lists.voiceList += lists.voiceList.empty() ? name : "," + name;
}

std::string BacklogPageText(const std::vector<std::string>& lines, std::string& voiceList) {
  std::string page;
  for (size_t j = 0; j < lines.size(); ++j) {
    // The first line is kept even when empty; later empty lines are skipped, so they add no blank
    // lines.
    if (j == 0) {
      page = lines[0];
    } else if (!lines[j].empty()) {
      page += "\n" + lines[j];
    }
  }
  // Voice tags are taken first, because StripTags would otherwise delete them like any other tag.
  return StripTags(TakeVoiceTags(page, voiceList));
}

void AddBacklogEntry(BacklogLists& lists, const std::string& pageText, const std::string& scene,
                     const std::string& sprites) {
  // An empty page adds no entry, but the speaker and voice list are still cleared below.
  if (!pageText.empty()) {
    lists.text.push_back(pageText);
    lists.scene.push_back(scene);
    lists.sprites.push_back(sprites);
    lists.voices.push_back(lists.speaker + "," + lists.voiceList);
  }
  lists.speaker.clear();
  lists.voiceList.clear();
  // Once the count passes kBacklogMaxEntries, the oldest kBacklogDropCount entries leave every
  // list at once, so the indices stay aligned.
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
