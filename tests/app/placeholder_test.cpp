/*
 * Checks that a Japanese string converts to Shift JIS and back unchanged.
 */
#include <gtest/gtest.h>
#include "platform/sjis.h"
TEST(Sjis, RoundTrip) {
  auto s = tova::platform::Utf8ToSjis("終了");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->size(), 4u);
  EXPECT_EQ(tova::platform::SjisToUtf8(*s), "終了");
}
