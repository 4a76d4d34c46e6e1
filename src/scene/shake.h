// The screen shake: the scene layers move by an offset that swings and decays over a number
// of counts of three frames each. While it runs, presentationLock 1 holds the script.
#pragma once

namespace tova {

struct Engine;

// SHAKE: kind operand 0 horizontal, 1 vertical, 2 both at random; amplitude in pixels (0 means
// 10); timeMs 0 means 80. The shake lasts timeMs / 10 counts (timeMs / 20 in skip mode), at least 2.
void StartShake(Engine& engine, int kindOperand, int amplitude, int timeMs);
// One composed scene frame: sets SceneState::shakeX / shakeY and counts the shake down.
void ShakeStep(Engine& engine);

}  // namespace tova
