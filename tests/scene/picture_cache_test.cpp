// The picture cache (wrap, budget, colour filter) and the aged graphic caches.
#include "scene/graphic_caches.h"
#include "scene/picture_cache.h"
#include "scene_fixture.h"

namespace tova::test {
namespace {

std::string Name(int i) { return "P" + std::to_string(i); }

class PictureCacheTest : public SceneTest {
 protected:
  void AddMany(int count, int side = 4) {
    for (int i = 0; i < count; ++i) AddPicture(Name(i), {side, side, static_cast<uint8_t>(i), 0, 0, 255});
  }
  PictureCache& cache() { return engine().scene.pictures; }
};

TEST_F(PictureCacheTest, RepeatedNameIsDecodedOnce) {
  AddMany(1);
  const PictureRef first = GetPicture(engine(), "p0");
  const PictureRef second = GetPicture(engine(), "P0");
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.image, second.image);
  EXPECT_EQ(loads("P0"), 1);
  EXPECT_FALSE(GetPicture(engine(), "MISSING").ok());
  EXPECT_EQ(cache().count, 1);
}

TEST_F(PictureCacheTest, FiftiethEntryWrapsTheNextIndex) {
  AddMany(60);
  for (int i = 0; i < 49; ++i) GetPicture(engine(), Name(i));
  EXPECT_EQ(cache().count, 49);
  EXPECT_EQ(cache().next, 49);
  GetPicture(engine(), Name(49));
  EXPECT_EQ(cache().entries[49].name, "P49");
  EXPECT_EQ(cache().next, 0);
  EXPECT_EQ(cache().count, 49);
  // From now on each new picture replaces entries 0, 1, 2 ... though the budget is far away.
  for (int i = 50; i < 53; ++i) {
    GetPicture(engine(), Name(i));
    EXPECT_EQ(cache().entries[i - 50].name, Name(i));
    EXPECT_EQ(cache().next, i - 49);
    EXPECT_EQ(cache().count, 49);
  }
  EXPECT_EQ(cache().entries[3].name, "P3");
  EXPECT_EQ(renderer().SoftImageCount(), 50);  // nothing leaked by the replacements
}

TEST_F(PictureCacheTest, BudgetEvictsFromTheNextIndexAndKeepsOrder) {
  // Each 1024 x 1024 picture is 4096 KB: the 10th makes 40960 KB > 40000, so the 11th lookup
  // evicts entry `next` (wrapped to 0 at the count) before loading.
  AddMany(12, 1024);
  for (int i = 0; i < 10; ++i) GetPicture(engine(), Name(i));
  EXPECT_EQ(cache().totalKb, 40960);
  GetPicture(engine(), Name(10));
  EXPECT_EQ(cache().count, 10);
  EXPECT_EQ(cache().entries[0].name, "P1");  // P0 was evicted and the rest shifted down
  EXPECT_EQ(cache().entries[9].name, "P10");
  EXPECT_EQ(cache().totalKb, 40960);
  engine().vars.g[64] = 1;  // memory saving: 20000 KB
  GetPicture(engine(), Name(11));
  EXPECT_LE(cache().totalKb - 4096, 20000);
}

TEST_F(PictureCacheTest, PictureLargerThanTheBudgetDoesNotStall) {
  AddPicture("HUGE", {4000, 3000, 1, 2, 3, 255});  // 46875 KB alone
  AddMany(2);
  EXPECT_TRUE(GetPicture(engine(), "HUGE").ok());
  EXPECT_TRUE(GetPicture(engine(), Name(0)).ok());
  EXPECT_TRUE(GetPicture(engine(), Name(1)).ok());
  EXPECT_LE(cache().count, 2);
}

TEST_F(PictureCacheTest, ColourFilterChangeFlushesEveryCache) {
  AddMany(3);
  GetPicture(engine(), Name(0));
  const int body = BodyCache(engine(), Name(1));
  const int part = PartCache(engine(), Name(2));
  ASSERT_GE(body, 0);
  ASSERT_GE(part, 0);
  S(svar::kColourFilter) = (1 << 24) | 0x808080;
  GetPicture(engine(), Name(0));
  EXPECT_TRUE(engine().scene.caches.bodies[body].name.empty());
  EXPECT_EQ(engine().scene.caches.bodies[body].graphic, -1);
  EXPECT_TRUE(engine().scene.caches.parts[part].name.empty());
  EXPECT_EQ(cache().entries[0].name, "$$$$$");
  // While the filter is on nothing is found by name: every request decodes again.
  GetPicture(engine(), Name(0));
  EXPECT_EQ(loads(Name(0)), 3);
}

TEST_F(PictureCacheTest, TintModes) {
  struct Case {
    int filter;
    uint8_t b, g, r;
  };
  // Source pixel B 30, G 60, R 90 (grey 60); multipliers B 128, G 64, R 255.
  const int multipliers = (255 << 16) | (64 << 8) | 128;
  const Case cases[] = {
      {(0 << 24) | multipliers, (60 * 128) >> 8, (60 * 64) >> 8, (60 * 255) >> 8},
      {(1 << 24) | multipliers, (30 * 128) >> 8, (60 * 64) >> 8, (90 * 255) >> 8},
      {(2 << 24) | multipliers, 30, 60, 90},
      {(7 << 24) | multipliers, 30, 60, 90},
  };
  for (const Case& c : cases) {
    uint8_t pixel[4] = {30, 60, 90, 77};
    TintPixels(pixel, 1, c.filter);
    EXPECT_EQ(pixel[0], c.b) << std::hex << c.filter;
    EXPECT_EQ(pixel[1], c.g);
    EXPECT_EQ(pixel[2], c.r);
    EXPECT_EQ(pixel[3], 77);
  }
}

TEST_F(PictureCacheTest, BodyNotUsedIsReleasedByTheTenthLookup) {
  AddMany(12);
  const int first = BodyCache(engine(), Name(0));
  ASSERT_GE(first, 0);
  for (int i = 1; i <= 9; ++i) {
    BodyCache(engine(), Name(i));
    EXPECT_EQ(engine().scene.caches.bodies[first].name, "P0") << "still there after " << i << " lookups";
  }
  BodyCache(engine(), Name(10));
  // Released, and its entry (now the first free one) taken by the new name.
  for (const GraphicCacheEntry& entry : engine().scene.caches.bodies) EXPECT_NE(entry.name, "P0");
  EXPECT_EQ(engine().scene.caches.bodies[first].name, "P10");
  EXPECT_EQ(renderer().GraphicCount(), 10);
}

TEST_F(PictureCacheTest, BodyCacheHitRefreshesAndMissTakesTheYoungest) {
  AddMany(4);
  const int a = BodyCache(engine(), Name(0));
  const int b = BodyCache(engine(), Name(1));
  EXPECT_NE(a, b);
  EXPECT_EQ(BodyCache(engine(), Name(0)), a);
  EXPECT_EQ(engine().scene.caches.bodies[a].age, kBodyAge);
  EXPECT_EQ(engine().scene.caches.bodies[b].age, kBodyAge - 1);
  // A failed load changes no entry.
  EXPECT_EQ(BodyCache(engine(), "NOPE"), -1);
  EXPECT_EQ(engine().scene.caches.bodies[a].name, "P0");
}

TEST_F(PictureCacheTest, FullPartCacheIsADesignErrorEvenForACachedName) {
  AddMany(41);
  for (int i = 0; i < kPartCacheEntries; ++i) ASSERT_GE(PartCache(engine(), Name(i)), 0);
  // Keep every entry alive, as drawing would.
  for (GraphicCacheEntry& entry : engine().scene.caches.parts) entry.age = 8;
  EXPECT_EQ(PartCache(engine(), Name(40)), -1);
  EXPECT_EQ(PartCache(engine(), Name(3)), -1);
  ASSERT_EQ(errors().size(), 2u);
  EXPECT_NE(errors()[0].find("エンジンの設計ミス"), std::string::npos);
}

TEST_F(PictureCacheTest, BackgroundPartCacheHasFiveEntries) {
  AddMany(6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(BgPartCache(engine(), Name(i)), i);
  // The sixth replaces the entry with the smallest age: the first one.
  EXPECT_EQ(BgPartCache(engine(), Name(5)), 0);
  EXPECT_EQ(BgPartCache(engine(), ""), -1);
  for (const GraphicCacheEntry& entry : engine().scene.caches.bgParts) EXPECT_TRUE(entry.name.empty());
}

}  // namespace
}  // namespace tova::test
