// What each read of the input devices shows for a sequence of press and release events: a tap
// between two reads shows once, and a second tap right after shows as a second press.
#include <gtest/gtest.h>

#include <string>

#include "platform/input_state.h"

namespace tova::platform {
namespace {

// Events: 'd' down, 'u' up, '|' a read. Expected: one character per read, '1' held, '0' not.
struct Case {
  const char* name;
  const char* events;
  const char* reads;
};

const Case kCases[] = {
    {"a tap between reads shows once", "du||", "10"},
    {"a hold shows until released", "d|||u|", "1110"},
    {"two taps in successive frames are two presses", "du|du||", "101"},
    {"three taps in successive frames are three presses, one read apart", "du|du|du|||", "10101"},
    {"held, then released and pressed again before the next read", "d|ud||u|", "1010"},
    {"a press after a tap shown held, still down", "du|d|||u|", "10110"},
    {"a release and nothing else", "d|u|", "10"},
};

std::string Reads(const char* events, bool keys) {
  InputState input;
  std::string shown;
  constexpr int kKey = 0x1C;  // Return
  for (const char* e = events; *e != '\0'; ++e) {
    if (*e == 'd') keys ? input.KeyDown(kKey) : input.ButtonDown(kMouseLeft);
    if (*e == 'u') keys ? input.KeyUp(kKey) : input.ButtonUp(kMouseLeft);
    if (*e == '|') {
      InputSnapshot snapshot;
      input.Read(snapshot);
      shown += (keys ? snapshot.keys[kKey] != 0 : (snapshot.buttons & kMouseLeft) != 0) ? '1' : '0';
    }
  }
  return shown;
}

TEST(InputState, EachReadShowsPressesInTheOrderTheyCame) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reads(c.events, false), c.reads) << "buttons";
    EXPECT_EQ(Reads(c.events, true), c.reads) << "keys";
  }
}

}  // namespace
}  // namespace tova::platform
