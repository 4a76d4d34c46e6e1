// The state of scene transitions, the rule (mask) picture and the screen shake.
#pragma once
#include <string>

namespace tova {

// Transition types with a meaning of their own.
constexpr int kTransitionNone = 0;
constexpr int kTransitionQuick = 4;         // no transition: only ends a chain of captures
constexpr int kTransitionRuleFade = 126;    // MFADE: the rule picture over a time
constexpr int kTransitionTimedFade = 127;   // a cross-fade over a time

struct TransitionState {
  int type = kTransitionNone;  // 0 = none running
  int counter = 0;             // a level (falling types) or a progress (rising types)
  int total = 0;               // the time of the timed fades
  int snapshot = -1;           // graphic of the screen before the change

  std::string ruleName;        // the rule picture MASK or MFADE named (empty: none)
  int ruleImage = -1;          // rule soft image: the rule picture, or a mask from BuildMask
  int ruleGraphic = -1;        // rule graphic drawn through
  bool ruleGraphicOfImage = false;  // the rule graphic was made from the current rule image
};

// Shake kinds.
constexpr int kShakeNone = 0;
constexpr int kShakeHorizontal = 1;
constexpr int kShakeVertical = 2;
constexpr int kShakeBoth = 3;

struct ShakeState {
  int kind = kShakeNone;
  int amplitude = 0;  // pixels
  int count = 0;      // counts left
  int total = 0;
  int tick = 0;       // 0, 1, 2 within a count
};

}  // namespace tova
