// The music stream inside the engine: the sound channels call it through engine.sound.stream
// when the music comes from "tv_bgm.tva" in the engine's own format.
#pragma once

namespace tova {

struct Engine;

// Installs the stream's calls (device, start "M%02d", stop, fade, per-frame service, volume,
// pause and resume) into the sound channels. Call before InitSound.
void InstallMusicStream(Engine& engine);

}  // namespace tova
