// The frame dispatcher: one frame of engine work, the reduced frame of blocking effects, and
// the reset back to plain story play.
#pragma once

namespace tova {

struct Engine;

// The interpreter may run further commands in a frame until this long after the frame start.
constexpr int kScriptSliceMs = 10;

// One frame of engine work; called once per pass of the main loop. A frame whose input was
// taken runs no game logic, except when that input ended the story's click wait: then the
// script's slice runs in the same frame (if the slice's time allows), so the next line shows
// with the click rather than a frame later.
void RunFrame(Engine& engine);

// The frame used while a blocking effect runs its own loop: window events, input (a dropped file
// waits), audio, composition, lag measure and present, but no script. Returns lagFrames. When
// the window was closed it sets quitRequested and presents nothing: the effect's loop ends.
int RunFrameLite(Engine& engine);

// Ends any system screen, choice, click map, map screen, viewer or recollection and returns to
// story play.
void ResetPresentation(Engine& engine);

}  // namespace tova
