// Movie playback: the movie file is taken out of the movie archive, decoded frame by frame by
// the platform's movie player at the time of the frame clock, and drawn over the whole screen.
// Its sound starts in the mixer at the same moment and plays at the output's rate, so pictures
// and sound keep time; a movie without sound plays silently, and one whose sound is in a codec
// outside the allowed list plays silently with a report.
#include "scene/effect_movie.h"

#include <cstring>

#include "app/engine.h"
#include "archive/temp_media.h"
#include "platform/files.h"
#include "platform/audio_source.h"
#include "platform/movie.h"
#include "platform/movie_sound.h"
#include "scene/scene_pictures.h"
#include "script/script_error.h"

namespace tova {

namespace {

constexpr int kStopWaitMs = 100;  // a stopped movie is given this long before its file goes

void ReleaseMovie(Engine& engine) {
  MovieState& m = engine.scene.movie;
  if (m.player && engine.scene.calls.stopMovieSound != nullptr) engine.scene.calls.stopMovieSound(engine);
  DropGraphic(engine, m.graphic);
  DropSoftImage(engine, m.image);
  m.player.reset();
}

// Copies the player's current frame into the movie graphic.
void ShowFrame(Engine& engine) {
  MovieState& m = engine.scene.movie;
  platform::Renderer& renderer = engine.platform->renderer();
  const std::vector<uint8_t>& frame = m.player->Frame();
  uint8_t* pixels = renderer.SoftImagePixels(m.image);
  int w = 0, h = 0;
  if (pixels == nullptr || !renderer.SoftImageSize(m.image, w, h)) return;
  const size_t bytes = static_cast<size_t>(w) * h * 4;
  if (frame.size() != bytes) return;
  std::memcpy(pixels, frame.data(), bytes);
  renderer.UpdateGraphic(m.graphic, m.image);
}

}  // namespace

bool StartMovie(Engine& engine, const std::string& name) {
  ReleaseMovie(engine);
  const std::string path = ExtractMovie(engine.archives, name, kMediaMovie);
  if (path.empty()) return false;
  std::optional<platform::Bytes> bytes = platform::ReadWholeFile(path);
  const int w = engine.state.screenWidth, h = engine.state.screenHeight;
  std::unique_ptr<platform::MoviePlayer> player;
  std::shared_ptr<const std::vector<uint8_t>> shared;
  if (bytes) {
    shared = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
    player = platform::MoviePlayer::Open(shared, w, h);
  }
  MovieState& m = engine.scene.movie;
  platform::Renderer& renderer = engine.platform->renderer();
  if (player) {
    m.image = renderer.CreateSoftImage(w, h, false);
    m.graphic = renderer.MakeGraphic(m.image);
  }
  if (!player || m.graphic < 0) {
    ReleaseMovie(engine);
    RemoveTempMedia(engine.archives);
    return false;
  }
  m.player = std::move(player);
  platform::MovieSound sound = platform::OpenMovieSound(shared);
  if (sound.kind == platform::MovieSoundKind::kRefused) {
    ReportScriptError(engine, kScriptErrorRun, "ANIM: ", name, " の音声 (" + sound.codec + ") は再生できない");
  }
  if (sound.source && engine.scene.calls.playMovieSound != nullptr) {
    engine.scene.calls.playMovieSound(engine, std::move(sound.source));
  }
  m.startMs = engine.platform->NowMs();
  engine.state.presentationLock = PresentationLock::kUnskippable;
  return true;
}

bool DrawMovie(Engine& engine) {
  MovieState& m = engine.scene.movie;
  if (m.graphic < 0) return false;
  platform::Renderer& renderer = engine.platform->renderer();
  const int decoded = m.player ? m.player->framesDecoded() : 0;
  if (!m.player || !m.player->Advance(engine.platform->NowMs() - m.startMs)) {
    ReleaseMovie(engine);
    engine.state.presentationLock = PresentationLock::kNone;
    RemoveTempMedia(engine.archives);
    return true;
  }
  if (m.player->framesDecoded() != decoded) ShowFrame(engine);
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  renderer.DrawStretched(m.graphic, 0, 0, engine.state.screenWidth, engine.state.screenHeight, false);
  return true;
}

void StopMovie(Engine& engine) {
  if (engine.scene.movie.graphic < 0) return;
  engine.platform->SleepMs(kStopWaitMs);
  ReleaseMovie(engine);
  engine.state.presentationLock = PresentationLock::kNone;
  RemoveTempMedia(engine.archives);
}

}  // namespace tova
