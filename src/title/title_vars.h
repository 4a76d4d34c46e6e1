// The story variables and global flags this game's map screen and dictionary use, by name.
#pragma once

namespace tova::title_var {

// V variables (saved with each game).
constexpr int kDictionaryNew = 100;  // DICT n: 1 when entry n was known already, 2 when it is new
constexpr int kMapThirdOpen = 200;   // destination c may be chosen; set once a and b were visited 5 times
constexpr int kMapVisitsA = 201;     // visits of a, b and c: also their progress marks
constexpr int kMapVisitsB = 202;
constexpr int kMapVisitsC = 203;
constexpr int kMapChoice = 204;      // the destination chosen last: 1 a, 2 b, 3 c

// E flags (global): entry n of the dictionary is unlocked while E(kDictionaryFlags + n) is set.
constexpr int kDictionaryFlags = 500;
constexpr int kMaxDictionaryEntry = 499;  // the last entry whose flag exists

}  // namespace tova::title_var
