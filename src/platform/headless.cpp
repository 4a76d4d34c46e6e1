/*
 * Runs the engine without a window or device: a clock derived from the frame counter, scripted
 * input applied as each frame begins, recorded window requests, PNG captures and a sound sink that
 * pulls the mixer up to the clock. Present drives it all: it finishes the renderer's frame, hands
 * the pixels to the observer and captures, advances frame_, resets the in-frame offset, pulls
 * sound and applies the next frame's events. NowMs, Now, OpenAudio and PullAudio all take time as
 * the larger of frame start plus offset and lastUs_, so they share one clock.
 */
#include "platform/headless.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/gamepad_map.h"
#include "platform/png.h"
#include "platform/sjis.h"

namespace tova::platform {

// The renderer starts at 640x480 and Init replaces it for another size. A refreshHz of 0 would
// divide by zero in FrameStartUs and a stepUs of 0 would let a loop polling NowMs spin forever, so
// both are clamped.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : options_(std::move(options)), renderer_(std::make_unique<Renderer>(640, 480)) {
  if (options_.refreshHz <= 0) options_.refreshHz = 60;
  if (options_.stepUs <= 0) options_.stepUs = 1;
}

HeadlessPlatform::~HeadlessPlatform() = default;

bool HeadlessPlatform::Init(const WindowSetup& setup) {
  if (setup.width <= 0 || setup.height <= 0) return false;
  if (renderer_->screenWidth() != setup.width || renderer_->screenHeight() != setup.height) {
    renderer_ = std::make_unique<Renderer>(setup.width, setup.height);
  }
  window_.initialised = true;
  window_.ended = false;
  window_.width = setup.width;
  window_.height = setup.height;
  window_.title = setup.title;
  window_.windowSizing = setup.windowSizing;
  window_.scale = setup.scale;
  BeginFrame();
  return true;
}

void HeadlessPlatform::End() { window_.ended = true; }

void HeadlessPlatform::SetScreenMode(ScreenMode mode) {
  // With a size set, full screen needs a display mode of that width and height (the rate is
  // ignored), else it falls back to a window: 1024x768 with the default modes gives Window. With
  // no size set it is taken as is.
  if (mode == ScreenMode::FullScreen && window_.fullScreenWidth > 0) {
    bool offered = std::any_of(options_.displayModes.begin(), options_.displayModes.end(), [&](const DisplayMode& m) {
      return m.width == window_.fullScreenWidth && m.height == window_.fullScreenHeight;
    });
    if (!offered) mode = ScreenMode::Window;  // the display refuses the mode
  }
  window_.mode = mode;
}

// Either dimension below 1 clears both to 0, which SetScreenMode reads as no size set.
void HeadlessPlatform::SetFullScreenSize(int width, int height) {
  bool valid = width > 0 && height > 0;
  window_.fullScreenWidth = valid ? width : 0;
  window_.fullScreenHeight = valid ? height : 0;
}

std::vector<std::string> HeadlessPlatform::TakeDroppedFiles() {
  std::vector<std::string> files;
  files.swap(dropped_);
  return files;
}

bool HeadlessPlatform::ChooseMenuItem(const std::string& sjisText) {
  // As in the SDL window: the strip shows in a window and a maximised window, not in full screen.
  if (window_.mode == ScreenMode::FullScreen) return false;
  return menu().Choose(sjisText);
}

void HeadlessPlatform::SetInputEvents(std::vector<InputEvent> events) {
  events_ = std::move(events);
  // Restarting at 0 lets BeginFrame apply at once every event whose frame has already begun;
  // before Init nothing applies until Init calls BeginFrame.
  nextEvent_ = 0;
  if (window_.initialised) BeginFrame();  // catch up with frames already begun
}

void HeadlessPlatform::ApplyEvent(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::Move: input_.MoveTo(event.x, event.y); break;
    case InputEventKind::Press: input_.ButtonDown(event.button); break;
    case InputEventKind::Release: input_.ButtonUp(event.button); break;
    case InputEventKind::Wheel: input_.AddWheel(event.wheel); break;
    case InputEventKind::KeyDown: input_.KeyDown(event.key); break;
    case InputEventKind::KeyUp: input_.KeyUp(event.key); break;
    case InputEventKind::PadDown: ApplyPadButton(input_, event.padButton, true); break;
    case InputEventKind::PadUp: ApplyPadButton(input_, event.padButton, false); break;
    case InputEventKind::Drop: dropped_.push_back(event.text); break;
    case InputEventKind::Text: AddTypedText(event.text); break;
    case InputEventKind::Compose: SetComposition(event.text); break;
    case InputEventKind::Close: AddCloseRequest(); break;
    case InputEventKind::Menu:
      // A failed menu choice does not stop the script; it is only noted, with the text in UTF-8.
      if (!ChooseMenuItem(event.text)) {
        eventNotes_.push_back("frame " + std::to_string(event.frame) + ": menu item \"" + SjisToUtf8(event.text) +
                              "\" is not in the menu or is greyed");
      }
      break;
  }
}

// Applies the events of every frame up to the current one.
void HeadlessPlatform::BeginFrame() {
  // Stops at the first event of a later frame, so events_ must be sorted by frame; within a frame
  // events apply in script order.
  while (nextEvent_ < events_.size() && events_[nextEvent_].frame <= frame_) {
    ApplyEvent(events_[nextEvent_]);
    ++nextEvent_;
  }
}

void HeadlessPlatform::CaptureFrameTo(int frame, const std::string& path) { captures_[frame].push_back(path); }

std::optional<std::vector<uint8_t>> HeadlessPlatform::EncodeBackBuffer() {
  return EncodePng(renderer_->screenWidth(), renderer_->screenHeight(), renderer_->BackBufferPixels(), false);
}

void HeadlessPlatform::Present() {
  renderer_->FinishFrame();
  const uint8_t* pixels = renderer_->BackBufferPixels();
  int width = renderer_->screenWidth();
  int height = renderer_->screenHeight();
  if (observer_) observer_(frame_, pixels, width, height);
  auto wanted = captures_.find(frame_);
  if (wanted != captures_.end()) {
    for (const std::string& path : wanted->second) {
      if (!WritePngFile(path, width, height, pixels, false)) {
        failedCaptures_.push_back("frame " + std::to_string(frame_) + ": " + path);
      }
    }
    captures_.erase(wanted);
  }
  // The frame advances and the offset resets first, so PullAudio mixes up to the new frame's start
  // and BeginFrame applies that frame's events.
  frame_ += 1;
  offsetUs_ = 0;
  PullAudio();
  BeginFrame();
}

// Truncating division: at 60 Hz frame 1 starts at 16666 and frame 3 at 50000 microseconds.
int64_t HeadlessPlatform::FrameStartUs(int frame) const {
  return static_cast<int64_t>(frame) * 1000000 / options_.refreshHz;
}

int64_t HeadlessPlatform::NowMs() {
  // The maximum with lastUs_ holds the clock when the last frame ran past this one's start:
  // SleepMs(20) in frame 0 at 60 Hz reaches 20000, beyond frame 1's 16666. The step is added
  // after, so a frame's first call returns its start.
  int64_t now = std::max(FrameStartUs(frame_) + offsetUs_, lastUs_);
  lastUs_ = now;
  offsetUs_ += options_.stepUs;
  return now / 1000;
}

void HeadlessPlatform::SleepMs(int ms) {
  if (ms > 0) offsetUs_ += static_cast<int64_t>(ms) * 1000;
  PullAudio();
}

bool HeadlessPlatform::OpenAudio() {
  if (!audioOpen_) {
    audioOpen_ = true;
    // The sink starts at the current clock in output frames, so nothing is mixed for the time
    // before opening; reopening after CloseAudio anchors it anew.
    audioFrames_ = std::max(FrameStartUs(frame_) + offsetUs_, lastUs_) * AudioMixer::kOutputRate / 1000000;
    const int block = options_.audioBlockFrames > 0 ? options_.audioBlockFrames : 1024;
    audioBlock_.assign(static_cast<size_t>(block) * AudioMixer::kOutputChannels, 0);
  }
  return true;
}

void HeadlessPlatform::PullAudio() {
  if (!audioOpen_) return;
  const int64_t nowUs = std::max(FrameStartUs(frame_) + offsetUs_, lastUs_);
  const int64_t target = nowUs * AudioMixer::kOutputRate / 1000000;
  const int blockFrames = static_cast<int>(audioBlock_.size() / AudioMixer::kOutputChannels);
  const bool wholeBlocks = options_.audioBlockFrames > 0;
  // With whole blocks a block is mixed once the clock reaches its start, so the sink may run up to
  // a block ahead: from 0 with target 1500 and N 1024 it mixes twice and ends at 2048. Otherwise
  // chunks of at most a block are mixed until the target is met exactly: 1024, then 476.
  while (wholeBlocks ? audioFrames_ <= target : audioFrames_ < target) {
    const int frames = wholeBlocks ? blockFrames : static_cast<int>(std::min<int64_t>(target - audioFrames_, blockFrames));
    audio().Mix(audioBlock_.data(), frames);
    if (audioObserver_) audioObserver_(audioFrames_, audioBlock_.data(), frames);
    audioFrames_ += frames;
  }
}

// Reads the same clock as NowMs without moving it on and adds its whole seconds to startTime; the
// weekday comes from gmtime_r, so the one in startTime is ignored.
LocalTime HeadlessPlatform::Now() {
  const LocalTime& start = options_.startTime;
  std::tm base{};
  base.tm_year = start.year - 1900;
  base.tm_mon = start.month - 1;
  base.tm_mday = start.day;
  base.tm_hour = start.hour;
  base.tm_min = start.minute;
  base.tm_sec = start.second;
  // Worked out in UTC, so the result does not depend on the machine's time zone.
  std::time_t seconds = timegm(&base) + std::max(FrameStartUs(frame_) + offsetUs_, lastUs_) / 1000000;
  std::tm now{};
  gmtime_r(&seconds, &now);
  return LocalTime{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec, now.tm_wday};
}

void HeadlessPlatform::SetWindowIcon(int width, int height, const uint8_t* bgra) {
  if (width <= 0 || height <= 0 || bgra == nullptr) return;
  window_.iconWidth = width;
  window_.iconHeight = height;
  window_.icon.assign(bgra, bgra + static_cast<size_t>(width) * height * 4);
}

void HeadlessPlatform::ShowMessageBox(const std::string& title, const std::string& text) {
  messageBoxes_.emplace_back(title, text);
  std::fprintf(stderr, "%s: %s\n", SjisToUtf8(title).c_str(), SjisToUtf8(text).c_str());
}

}  // namespace tova::platform
