/*
 * Decoded pictures are kept as soft images in a fixed array, with a running size total in KB
 * checked against a budget. GetPicture is the only way in: it reacts to a change of the colour
 * filter, looks the upper-cased name up, evicts to make room, decodes, tints and stores. Stores go
 * round at next, and eviction removes the entry at next and closes the gap. A filter change also
 * empties the body, part and background-part caches, because their graphics came from pictures
 * made under the old filter.
 */
#include "scene/picture_cache.h"

#include <algorithm>

#include "app/engine.h"
#include "archive/archive_name.h"
#include "scene/graphic_caches.h"
#include "scene/scene_pictures.h"
#include "scene/scene_vars.h"

namespace tova {

namespace {

constexpr const char* kTintedName = "$$$$$";

platform::Renderer& RendererOf(Engine& engine) { return engine.platform->renderer(); }

void ReleaseEntry(Engine& engine, PictureCacheEntry& entry) {
  if (entry.image >= 0) RendererOf(engine).DeleteSoftImage(entry.image);
  entry = PictureCacheEntry{};
}

// Deletes every cached picture; the graphic caches are left as they are.
void ReleaseAll(Engine& engine) {
  PictureCache& cache = engine.scene.pictures;
  for (PictureCacheEntry& entry : cache.entries) ReleaseEntry(engine, entry);
  cache.totalKb = 0;
  cache.count = 0;
  cache.next = 0;
}

int BudgetKb(const Engine& engine) {
  // A nonzero G64 halves the budget to 20000 KB.
  return GVar(engine, gvar::kPictureCacheSaving) != 0 ? kPictureBudgetSavingKb : kPictureBudgetKb;
}

// Drops entry i and closes the gap, keeping the order of the others.
void Evict(Engine& engine, int i) {
  PictureCache& cache = engine.scene.pictures;
  cache.totalKb -= cache.entries[i].sizeKb;
  RendererOf(engine).DeleteSoftImage(cache.entries[i].image);
  // The entries after i each move down one place.
  for (int k = i; k + 1 < cache.count; ++k) cache.entries[k] = std::move(cache.entries[k + 1]);
  cache.entries[cache.count - 1] = PictureCacheEntry{};
  cache.count -= 1;
  // next is clamped so it never points past the counted entries.
  cache.next = std::min(cache.next, cache.count);
}

// Makes room under the budget and below the entry limit. The loop also stops once nothing is
// left to evict, so a picture larger than the whole budget cannot make it run for ever.
void MakeRoom(Engine& engine) {
  PictureCache& cache = engine.scene.pictures;
  // The loop also runs while 50 entries are counted, so a store always has a place; each eviction
  // takes the entry at next, or entry 0 when next is past the end.
  while ((cache.totalKb > BudgetKb(engine) || cache.count >= kPictureCacheEntries) && cache.count > 0) {
    const int i = cache.next >= cache.count ? 0 : cache.next;
    Evict(engine, i);
  }
}

void TintImage(Engine& engine, int image, int width, int height, int filter) {
  platform::Renderer& renderer = RendererOf(engine);
  uint8_t* pixels = renderer.SoftImagePixels(image);
  const int pitch = renderer.SoftImagePitch(image);
  // Rows are stepped by the pitch, which may exceed width * 4, and only width pixels of each row
  // are tinted.
  for (int y = 0; y < height; ++y) TintPixels(pixels + static_cast<size_t>(y) * pitch, static_cast<size_t>(width), filter);
}

void Store(Engine& engine, const std::string& name, int image, int width, int height) {
  PictureCache& cache = engine.scene.pictures;
  PictureCacheEntry& entry = cache.entries[cache.next];
  cache.totalKb -= entry.sizeKb;
  ReleaseEntry(engine, entry);
  entry.name = name;
  entry.image = image;
  // An 800 by 600 picture takes 1,920,000 bytes, stored as 1875 KB.
  entry.sizeKb = static_cast<int>((static_cast<int64_t>(width) * height * 4) >> 10);
  entry.width = width;
  entry.height = height;
  cache.totalKb += entry.sizeKb;
  if (cache.count == cache.next) {
    // The last slot is filled without being counted, and storing wraps to the first entry.
    if (cache.next > kPictureCacheEntries - 2) {
      cache.next = 0;
    } else {
      cache.count += 1;
      cache.next += 1;
    }
  } else {
    // next was below count, so the store overwrote an entry already counted and the count stays
    // the same.
    cache.next += 1;
  }
}

}  // namespace

void TintPixels(unsigned char* bgra, size_t pixelCount, int filter) {
  // Bits 24-26 hold the mode, and bytes 0, 1 and 2 multiply p[0], p[1] and p[2]. Modes other than
  // 0 and 1 leave the pixels as they are.
  const int mode = (filter >> 24) & 7;
  const int multiplier[3] = {filter & 0xFF, (filter >> 8) & 0xFF, (filter >> 16) & 0xFF};
  for (size_t i = 0; i < pixelCount; ++i) {
    unsigned char* p = bgra + 4 * i;
    if (mode == 0) {
      const int grey = (p[0] + p[1] + p[2]) / 3;
      // Mode 0 scales the grey average of the three channels; since a multiplier is at most 255,
      // even a full one lowers 255 to 254 (255 * 255 >> 8).
      for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>((grey * multiplier[k]) >> 8);
    } else if (mode == 1) {
      // Mode 1 scales each channel by its own byte: with a multiplier of 128, a channel of 200
      // becomes 100.
      for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>((p[k] * multiplier[k]) >> 8);
    }
  }
}

PictureRef GetPicture(Engine& engine, const std::string& name) {
  PictureCache& cache = engine.scene.pictures;
  const int filter = SVar(engine, svar::kColourFilter);
  // Pictures and graphics made under the old filter are dropped before anything is looked up.
  if (filter != cache.lastFilter) {
    cache.lastFilter = filter;
    ReleaseAll(engine);
    PartCache(engine, "");
    BgPartCache(engine, "");
    BodyCache(engine, "");
  }
  if (name.empty()) {
    ReleaseAll(engine);
    return {};
  }
  const std::string upper = UpperName(name);
  // While a filter is set, nothing is looked up, so each request decodes and tints a fresh copy.
  if (filter == 0) {
    for (int i = 0; i < cache.count; ++i) {
      const PictureCacheEntry& entry = cache.entries[i];
      if (entry.name == upper) return {entry.image, entry.width, entry.height};
    }
  }
  // Room is made before loading, so the new picture's size does not count against the budget until
  // it is stored.
  MakeRoom(engine);
  int width = 0, height = 0;
  const int image = LoadPictureDirect(engine, upper, width, height);
  if (image < 0) return {};
  if (filter != 0) TintImage(engine, image, width, height, filter);
  Store(engine, filter != 0 ? kTintedName : upper, image, width, height);
  return {image, width, height};
}

void FlushPictureCache(Engine& engine, bool reloadWindow) {
  // The empty name goes through GetPicture's release path; the graphic caches are not emptied
  // here.
  GetPicture(engine, "");
  if (reloadWindow) {
    engine.scene.calls.reloadWindowPictures(engine);
    engine.scene.calls.reloadRulePicture(engine);
  }
}

}  // namespace tova
