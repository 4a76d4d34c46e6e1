// The scene objects' fields in the S variables, eight per object from S200.
#pragma once
#include "app/engine.h"
#include "script/system_vars.h"

namespace tova {

// Object fields, eight per object.
constexpr int kObjectLayer = 0;  // 0 none, 1 below the characters, 2 above them, 3 above the window
constexpr int kObjectX = 1;
constexpr int kObjectY = 2;
constexpr int kObjectAlpha = 3;
inline int& ObjectField(Engine& engine, int object, int field) {
  return SVar(engine, svar::kObjects + object * 8 + field);
}

}  // namespace tova
