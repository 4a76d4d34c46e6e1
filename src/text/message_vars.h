// The script variables the message text and window read and write (class S and G numbers).
#pragma once
#include <cstdint>

#include "app/engine.h"

namespace tova {

namespace svar {
constexpr int kSaveControl = 0;      // S0: which saves are allowed
constexpr int kPlayContext = 1;      // S1
constexpr int kWindowShown = 14;     // S14: the message window counts as shown
constexpr int kRefreshHz = 16;       // S16: display refresh rate
constexpr int kAutoPreset = 20;      // S20: auto mode forced by the script
constexpr int kTextColour0 = 30;     // S30..S37: text colours
constexpr int kBgView = 150;         // S150..S158: wide background view
constexpr int kEndTextX = 182;       // S182, S183: end of the text, for the click-wait icon
constexpr int kEndTextY = 183;
constexpr int kWindowX = 184;        // S184, S185
constexpr int kWindowY = 185;
constexpr int kTextOffsetX = 186;    // S186, S187
constexpr int kTextOffsetY = 187;
constexpr int kTextWidth = 188;      // S188, S189
constexpr int kTextHeight = 189;
constexpr int kCharsPerLine = 190;   // S190: full-width characters
constexpr int kLines = 191;          // S191
constexpr int kPitchX = 192;         // S192: pixels per full-width character
constexpr int kPitchY = 193;         // S193: line pitch
constexpr int kPlateX = 194;         // S194, S195: name plate offset
constexpr int kPlateY = 195;
constexpr int kWindowMode = 803;     // S803: 0 normal, 1 full-screen text, 2 custom
constexpr int kLineRead = 809;       // S809: the current line was read before
}  // namespace svar

namespace gvar {
constexpr int kWindowTintB = 46;     // G46..G48: window tint
constexpr int kWindowTintG = 47;
constexpr int kWindowTintR = 48;
constexpr int kWindowTintOn = 49;
constexpr int kBold = 52;
constexpr int kReadColour = 54;
constexpr int kWheelBacklog = 56;
constexpr int kTextSpeed = 58;
constexpr int kInstantText = 61;
constexpr int kClickKeepsVoice = 63;
constexpr int kSkipKind = 65;
constexpr int kWindowOpacity = 67;
constexpr int kAutoSpeed = 69;
}  // namespace gvar

inline int32_t& SVar(Engine& engine, int n) { return engine.vars.s[n]; }
inline int32_t SVar(const Engine& engine, int n) { return engine.vars.s[n]; }
inline int32_t& GVar(Engine& engine, int n) { return engine.vars.g[n]; }
inline int32_t GVar(const Engine& engine, int n) { return engine.vars.g[n]; }

}  // namespace tova
