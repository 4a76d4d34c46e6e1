// The small aged caches of drawable graphics: character bodies, character parts, background
// parts; and the copy cache of the wide background. Each entry keeps the soft image its graphic
// was made from (owned by the picture cache, except where noted) so graphics can be re-made.
#pragma once
#include <string>

namespace tova {

struct Engine;

constexpr int kBodyCacheEntries = 40;
constexpr int kPartCacheEntries = 40;
constexpr int kBgPartCacheEntries = 5;
constexpr int kWideBgCacheEntries = 4;

constexpr int kBodyAge = 10;
constexpr int kPartAge = 39;
constexpr int kBgPartAge = 10;

struct GraphicCacheEntry {
  std::string name;
  int graphic = -1;
  int image = -1;
  int width = 0;
  int height = 0;
  int x = 0;  // part offsets (parts and background parts only; shared by every user)
  int y = 0;
  int age = 0;
};

struct WideBgEntry {
  std::string name;
  int image = -1;  // a private copy, owned by this cache
  int width = 0;
  int height = 0;
};

struct GraphicCaches {
  GraphicCacheEntry bodies[kBodyCacheEntries];
  GraphicCacheEntry parts[kPartCacheEntries];
  GraphicCacheEntry bgParts[kBgPartCacheEntries];
  WideBgEntry wide[kWideBgCacheEntries];
  int wideNext = 0;
};

// Look-ups by name; each returns the entry index or -1. The empty name clears the cache.
int BodyCache(Engine& engine, const std::string& name);
int PartCache(Engine& engine, const std::string& name);
int BgPartCache(Engine& engine, const std::string& name);

// Empties the wide-background cache (its private copies deleted).
void ClearWideBgCache(Engine& engine);

}  // namespace tova
