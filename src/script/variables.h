// The script variables: nine numbered classes in fixed arrays, plus the fourteen texts.
// Ids: V 0..9999, B 10000..39999, F 40000..49999, E 50000..50999, D 51000..51999,
// R 52000..52999, S 53000..53999, L 54000..54999, G 55000..55099.
#pragma once
#include <bitset>
#include <cstdint>
#include <string>

namespace tova {

struct Variables {
  int16_t v[10000]{};
  uint8_t b[30000]{};        // B20000..B29999 are global
  std::bitset<10000> f;
  std::bitset<1000> e;        // global
  int32_t d[1000]{};
  int32_t r[1000]{};
  int32_t s[1000]{};          // the story's system and scene variables
  int16_t l[1000]{};
  int32_t g[100]{};           // the player's settings and global counters
  // 0..3 character names, 4..8 free, 9 chapter title, 10..13 default names (Shift-JIS).
  std::string strings[14];
};

// Variable id bases.
constexpr int kVarV = 0;
constexpr int kVarB = 10000;
constexpr int kVarF = 40000;
constexpr int kVarE = 50000;
constexpr int kVarD = 51000;
constexpr int kVarR = 52000;
constexpr int kVarS = 53000;
constexpr int kVarL = 54000;
constexpr int kVarG = 55000;
constexpr int kVarLiteral = 55100;  // operand ids from here on are literal numbers

}  // namespace tova
