// The system variables the save data reads and writes (class S numbers).
#pragma once
#include "text/message_vars.h"

namespace tova::svar {

constexpr int kNamesChanged = 6;       // S6: kept across a load
constexpr int kSavedGameMode = 805;    // S805, S806: copies made when a slot is written
constexpr int kSavedWaitState = 806;
constexpr int kSpriteCount = 807;      // S807: the line-up count, -1 free placement

}  // namespace tova::svar
