#include "scene/graphic_caches.h"

#include <span>

#include "app/engine.h"
#include "archive/archive_name.h"
#include "scene/picture_cache.h"
#include "script/script_error.h"

namespace tova {

namespace {

constexpr const char* kPartCacheFull = "エンジンの設計ミス";

void Release(Engine& engine, GraphicCacheEntry& entry) {
  if (entry.graphic >= 0) engine.platform->renderer().DeleteGraphic(entry.graphic);
  entry.graphic = -1;
  entry.name.clear();
}

void ClearAll(Engine& engine, std::span<GraphicCacheEntry> entries) {
  for (GraphicCacheEntry& entry : entries) {
    Release(engine, entry);
    entry.image = -1;
    entry.age = 0;
  }
}

// One lookup ages every entry; an entry whose age runs out is released.
void Age(Engine& engine, std::span<GraphicCacheEntry> entries) {
  for (GraphicCacheEntry& entry : entries) {
    if (entry.age <= 0) continue;
    entry.age -= 1;
    if (entry.age == 0) Release(engine, entry);
  }
}

int FindName(std::span<GraphicCacheEntry> entries, const std::string& upper) {
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].name.empty() && entries[i].name == upper) return static_cast<int>(i);
  }
  return -1;
}

// Loads the picture into entry i (its old graphic deleted); -1 when the picture cannot be had,
// in which case the entry is left as it was.
int Fill(Engine& engine, std::span<GraphicCacheEntry> entries, int i, const std::string& upper, int age) {
  const PictureRef picture = GetPicture(engine, upper);
  if (!picture.ok()) return -1;
  GraphicCacheEntry& entry = entries[i];
  Release(engine, entry);
  entry.graphic = engine.platform->renderer().MakeGraphic(picture.image);
  entry.image = picture.image;
  entry.width = picture.width;
  entry.height = picture.height;
  entry.name = upper;
  entry.age = age;
  return i;
}

// The lookup shared by the body and background-part caches: a hit is refreshed, a miss replaces
// the entry with the smallest age (the first of equals).
int LookupYoungest(Engine& engine, std::span<GraphicCacheEntry> entries, const std::string& name, int age) {
  if (name.empty()) {
    ClearAll(engine, entries);
    return -1;
  }
  Age(engine, entries);
  const std::string upper = UpperName(name);
  const int hit = FindName(entries, upper);
  if (hit >= 0) {
    entries[hit].age = age;
    return hit;
  }
  int oldest = 0;
  for (size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].age < entries[oldest].age) oldest = static_cast<int>(i);
  }
  return Fill(engine, entries, oldest, upper, age);
}

// Emptying a cache leaves the character slots' indices into it meaningless: they are dropped, so
// that a slot never draws whatever picture later fills its old entry.
void ForgetSlotEntries(Engine& engine, int first, int last) {
  for (CharSlot& slot : engine.scene.slots) {
    for (int i = first; i <= last; ++i) slot.entry[i] = -1;
  }
}

}  // namespace

int BodyCache(Engine& engine, const std::string& name) {
  if (name.empty()) ForgetSlotEntries(engine, 0, 0);
  return LookupYoungest(engine, engine.scene.caches.bodies, name, kBodyAge);
}

int BgPartCache(Engine& engine, const std::string& name) {
  return LookupYoungest(engine, engine.scene.caches.bgParts, name, kBgPartAge);
}

int PartCache(Engine& engine, const std::string& name) {
  std::span<GraphicCacheEntry> entries = engine.scene.caches.parts;
  if (name.empty()) {
    ClearAll(engine, entries);
    ForgetSlotEntries(engine, 1, kCharEntries - 1);
    return -1;
  }
  Age(engine, entries);
  int free = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].age == 0) {
      free = static_cast<int>(i);
      break;
    }
  }
  if (free < 0) {
    // Every entry is in use: the part is not shown, even when it is cached.
    ReportScriptError(engine, kScriptErrorRun, kPartCacheFull);
    return -1;
  }
  const std::string upper = UpperName(name);
  const int hit = FindName(entries, upper);
  if (hit >= 0) {
    entries[hit].age = kPartAge;
    return hit;
  }
  return Fill(engine, entries, free, upper, kPartAge);
}

void ClearWideBgCache(Engine& engine) {
  GraphicCaches& caches = engine.scene.caches;
  for (WideBgEntry& entry : caches.wide) {
    if (entry.image >= 0) engine.platform->renderer().DeleteSoftImage(entry.image);
    entry = WideBgEntry{};
  }
  caches.wideNext = 0;
}

}  // namespace tova
