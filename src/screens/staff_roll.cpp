/*
 * Runs the credits screen: script lines become pictures that rise one pixel per iteration from y
 * 600, fading in, and fading out below y 128, over two cross-fading backdrops. HandleRollMode
 * calls Start or End, and the installed calls route message lines, pauses and background changes
 * to AddLine, Pause and SetBackground. Frame lets the script step while ready_ is set (AddLine
 * clears it; Iterate sets it after the interval), then iterates. After End, Draw fades everything
 * over 256 draws and Finish returns to story mode.
 */
#include "screens/staff_roll.h"

#include <algorithm>

#include "app/engine.h"
#include "audio/sound.h"
#include "scene/scene_layers.h"
#include "text/draw_string.h"
#include "text/window_pictures.h"

namespace tova {

namespace {

constexpr int kFirstLineY = 600;   // where a credit line starts, whatever the screen height
constexpr int kFadeLowY = 128;     // below this y a line fades out as it rises
constexpr int kSpeedUp = 30;       // iterations per frame once a cleared game's player clicks
constexpr int kEndFrames = 256;    // the fade after ROLLMODE 0
constexpr int kEndMusicFade = 4;

StaffRollScreen* Roll(Engine& engine) {
  return static_cast<StaffRollScreen*>(ModeScreenOf(engine, kModeStaffRoll));
}

// Empties the screen's layers the roll drew over: black, no characters, overlay or objects.
void ResetSceneLayers(Engine& engine) {
  ClearCharacters(engine, -1);
  SetOverlay(engine, "OFF", -1);
  DeleteObject(engine, -1);
  tova::SetBackground(engine, "S000", -1);
}

}  // namespace

void StaffRollScreen::Start(Engine& engine, int centreX, int intervalMs, int lineHeight) {
  ReleaseAll(engine);
  centreX_ = centreX;
  intervalMs_ = intervalMs;
  // A height of 0 or less falls back to 40. The slots cover the screen plus 10: a 600-high screen
  // with 40-pixel lines gets 25.
  lineHeight_ = lineHeight > 0 ? lineHeight : 40;
  lines_.assign(static_cast<size_t>(engine.state.screenHeight / lineHeight_ + 10), Line{});
  nextSlot_ = 0;
  currentLayer_ = 0;
  elapsed_ = 0;
  ready_ = true;
  speedUp_ = paused_ = false;
  ending_ = 0;
  engine.state.gameMode = kModeStaffRoll;
  SVar(engine, svar::kMusicOnce) = 1;
}

void StaffRollScreen::AddLine(Engine& engine, const std::string& text) {
  // Ignored after End, and before any Start has sized lines_. Clearing ready_ holds the script
  // until the interval passes.
  if (ending_ != 0 || lines_.empty()) return;
  ready_ = false;
  nextSlot_ = NextFreeSlot();
  Line& line = lines_[static_cast<size_t>(nextSlot_)];
  line = Line{};
  if (text.empty()) return;  // a blank line: the slot's time passes with nothing in it
  // Sizes of 2 or less fall back to 24. The width is estimated from the byte count at half the
  // font size plus 20: 10 bytes at size 24 give 140, centred at centreX_ - 70.
  const int fontSize = engine.config.messageFontSize > 2 ? engine.config.messageFontSize : 24;
  const int width = static_cast<int>(text.size()) * fontSize / 2 + 20;
  line.picture = MakeFilledPicture(engine, width, lineHeight_, 0, 0, 0, 0);
  const auto colour = static_cast<uint32_t>(SVar(engine, svar::kTextColour0));
  DrawStringSized(engine, text, 0, 0, line.picture.image, colour, fontSize - 2, fontSize);
  RemakeGraphic(engine, line.picture);
  line.x = centreX_ - width / 2;
  line.y = kFirstLineY;
  // The starting opacity of 1 rises by 2 per iteration and reaches 255 after 127 iterations.
  line.opacity = 1;
}

// The slots are taken in turn, but never one whose line is still on the screen: when lines come
// faster than they leave the top (a short interval, a tall line height), the roll gets one more.
int StaffRollScreen::NextFreeSlot() {
  const int count = static_cast<int>(lines_.size());
  // Searches from the slot after nextSlot_, wrapping round and checking nextSlot_ itself last:
  // with 25 slots and nextSlot_ 24, it tries 0 to 24.
  for (int step = 1; step <= count; ++step) {
    const int slot = (nextSlot_ + step) % count;
    if (lines_[static_cast<size_t>(slot)].picture.graphic < 0) return slot;
  }
  lines_.insert(lines_.begin() + nextSlot_ + 1, Line{});
  return nextSlot_ + 1;
}

void StaffRollScreen::SetBackground(Engine& engine, const std::string& name) {
  // The two layers alternate: the new picture replaces the one shown two changes ago and starts
  // invisible. Iterate then raises it by 1 and lowers the other by 1, a 255-iteration cross-fade.
  currentLayer_ = 1 - currentLayer_;
  Backdrop& layer = layers_[currentLayer_];
  ReleaseWindowPicture(engine, layer.picture);
  layer.picture = LoadWindowPicture(engine, name);
  layer.opacity = 0;
}

void StaffRollScreen::End(Engine& engine) {
  if (ending_ != 0) return;
  ending_ = 1;
  // What is shown stays until the fade ends; the lines' working images go now.
  for (Line& line : lines_) {
    line.picture.image >= 0 ? (void)engine.platform->renderer().DeleteSoftImage(line.picture.image) : (void)0;
    line.picture.image = -1;
  }
  FadeOutBgm(engine, kEndMusicFade);
}

void StaffRollScreen::Iterate(Engine& engine) {
  // elapsed_ counts tenths of a millisecond. At 60 Hz each iteration adds 166, so a 2000 ms
  // interval (threshold 20000) lets the next line in after 121 iterations. A rate below 1 counts
  // as 1.
  const int rate = std::max(1, SVar(engine, svar::kRefreshHz));
  elapsed_ += 10000 / rate;
  const bool moving = !paused_ && ending_ == 0;
  for (Line& line : lines_) {
    if (line.picture.graphic < 0) continue;
    if (moving) line.y -= 1;
    if (line.opacity < 255) line.opacity = std::min(255, line.opacity + 2);
    // Below y 128 the fade-out overrides the fade-in: y 127 gives 254, y 1 gives 2, and a line
    // reaching 0 is released.
    if (line.y < kFadeLowY) line.opacity = 2 * line.y;
    if (line.y < 1) {
      ReleaseWindowPicture(engine, line.picture);
      line = Line{};
    }
  }
  Backdrop& current = layers_[currentLayer_];
  Backdrop& other = layers_[1 - currentLayer_];
  current.opacity = std::min(255, current.opacity + 1);
  other.opacity = std::max(0, other.opacity - 1);
  if (elapsed_ > intervalMs_ * 10) {
    ready_ = true;
    elapsed_ = 0;
  }
}

void StaffRollScreen::Frame(Engine& engine) {
  if (ready_ && ending_ == 0) engine.calls.stepScript(engine);
  // The script step may have ended the roll or left the mode; in that case nothing moves.
  if (engine.state.gameMode != kModeStaffRoll) return;
  // After a cleared game's click, each frame runs 30 iterations; otherwise it runs one plus the
  // frames the engine lagged.
  const int iterations = speedUp_ && ending_ == 0 ? kSpeedUp : 1 + engine.state.lagFrames;
  for (int i = 0; i < iterations; ++i) Iterate(engine);
  if (ending_ != 0) ready_ = false;
}

bool StaffRollScreen::Press(Engine& engine, int) {
  if (engine.vars.e[eflag::kGameCleared]) speedUp_ = true;
  return true;
}

void StaffRollScreen::Draw(Engine& engine) {
  platform::Renderer& renderer = engine.platform->renderer();
  // After End, every opacity is scaled by (256 - ending_) / 256, so each draw fades a step
  // further, and Finish runs when ending_ reaches 256.
  const int fade = ending_ != 0 ? kEndFrames - ending_ : kEndFrames;
  const int ox = engine.state.letterboxX;
  const int oy = engine.state.letterboxY;
  auto draw = [&](const WindowPicture& picture, int x, int y, int opacity) {
    if (picture.graphic < 0) return;
    renderer.SetBlendMode(platform::BlendMode::Alpha, opacity * fade / kEndFrames);
    renderer.DrawGraphic(picture.graphic, ox + x, oy + y, true);
  };
  for (const Backdrop& layer : layers_) draw(layer.picture, 0, 0, layer.opacity);
  for (const Line& line : lines_) draw(line.picture, line.x, line.y, line.opacity);
  renderer.SetBlendMode(platform::BlendMode::Alpha, 255);
  if (ending_ == 0) return;
  ending_ += 1;
  if (ending_ >= kEndFrames) Finish(engine);
}

void StaffRollScreen::Finish(Engine& engine) {
  ReleaseAll(engine);
  ending_ = 0;
  ready_ = false;
  engine.state.gameMode = kModeStory;
  SVar(engine, svar::kMusicOnce) = 0;
  engine.state.waitState = kWaitNone;
  ResetSceneLayers(engine);
}

void StaffRollScreen::Close(Engine& engine) {
  // Unlike Finish, this leaves the game mode, the music setting and the scene alone.
  ReleaseAll(engine);
  ending_ = 0;
  ready_ = false;
}

void StaffRollScreen::ReleaseAll(Engine& engine) {
  for (Line& line : lines_) {
    ReleaseWindowPicture(engine, line.picture);
    line = Line{};
  }
  for (Backdrop& layer : layers_) {
    ReleaseWindowPicture(engine, layer.picture);
    layer.opacity = 0;
  }
}

void StaffRollScreen::RebuildGraphics(Engine& engine) {
  for (Line& line : lines_) {
    // Graphic handles are dropped and remade only from kept images; a slot without an image stays
    // empty.
    line.picture.graphic = -1;
    if (line.picture.image >= 0) RemakeGraphic(engine, line.picture);
  }
  for (Backdrop& layer : layers_) {
    layer.picture.graphic = -1;
    if (layer.picture.image >= 0) RemakeGraphic(engine, layer.picture);
  }
}

StepEnd HandleRollMode(Engine& engine, Record& rec) {
  const int mode = rec.Byte();
  const int centreX = rec.SWord();
  const int interval = rec.SWord();
  const int lineHeight = rec.Byte();  // the compiler writes the interval's low byte (40 for 0)
  StopVoice(engine);
  StaffRollScreen* roll = Roll(engine);
  // Without a roll screen, the error is reported and the script carries on.
  if (roll == nullptr) {
    ReportScreenMissing(engine, "staff roll");
    return StepEnd::kContinue;
  }
  // A zero mode ends only a roll that is running; otherwise only the voice stops and the step
  // ends.
  if (mode != 0) {
    roll->Start(engine, centreX, interval, lineHeight);
  } else if (engine.state.gameMode == kModeStaffRoll) {
    roll->End(engine);
  }
  return StepEnd::kStop;
}

void InstallStaffRollCalls(Engine& engine) {
  engine.script.calls.staffRollLine = [](Engine& e, const std::string& text) {
    // Each call does nothing when no roll screen is registered.
    if (StaffRollScreen* roll = Roll(e)) roll->AddLine(e, text);
  };
  engine.script.calls.pauseStaffRoll = [](Engine& e) {
    if (StaffRollScreen* roll = Roll(e)) roll->Pause();
  };
  engine.scene.calls.setStaffRollBackground = [](Engine& e, const std::string& name) {
    if (StaffRollScreen* roll = Roll(e)) roll->SetBackground(e, name);
  };
}

}  // namespace tova
