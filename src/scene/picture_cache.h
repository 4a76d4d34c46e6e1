// The engine-wide cache of decoded pictures, kept as soft images, with its size budget and the
// optional colour filter (script variable S15) applied when a picture is decoded.
#pragma once
#include <string>

namespace tova {

struct Engine;

constexpr int kPictureCacheEntries = 50;
constexpr int kPictureBudgetKb = 40000;
constexpr int kPictureBudgetSavingKb = 20000;  // while the memory-saving option (G64) is on

struct PictureCacheEntry {
  std::string name;  // upper-cased; "$$$$$" for a tinted picture, which never matches
  int image = -1;    // soft image, owned by the cache
  int sizeKb = 0;    // (width * height * 4) >> 10
  int width = 0;
  int height = 0;
};

struct PictureCache {
  PictureCacheEntry entries[kPictureCacheEntries];
  int totalKb = 0;
  int count = 0;
  int next = 0;          // where the next picture is stored
  int lastFilter = 0;    // S15 as GetPicture last saw it
};

// A picture handed out by the cache: the soft image stays owned by the cache.
struct PictureRef {
  int image = -1;  // -1 when the picture could not be loaded
  int width = 0;
  int height = 0;
  bool ok() const { return image >= 0; }
};

// The picture of that name, decoded once and then served from the cache (never cached while
// the colour filter is on). The empty name releases every cached picture and returns none.
PictureRef GetPicture(Engine& engine, const std::string& name);

// Empties the cache; with reloadWindow also reloads the message window's pictures and the
// rule picture, which live outside the cache.
void FlushPictureCache(Engine& engine, bool reloadWindow);

// Applies the colour filter value to BGRA pixels (alpha untouched).
void TintPixels(unsigned char* bgra, size_t pixelCount, int filter);

}  // namespace tova
