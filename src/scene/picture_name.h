// The names under which the scene and the message window look their pictures up: the game's
// picture-name hook (SceneCalls::pictureName) sees every background, line-up character and face
// name first; without one the name is only upper-cased.
#pragma once
#include <string>

namespace tova {

struct Engine;

// What a looked-up name stands for.
constexpr int kPictureKindBackground = 1;
constexpr int kPictureKindLineup = 2;
constexpr int kPictureKindFace = 3;

std::string PictureName(Engine& engine, int kind, const std::string& name);

}  // namespace tova
