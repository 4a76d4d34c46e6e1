// Presenting in the SDL backend: upload the back buffer when it changed, draw the window when
// anything on it changed, and pace the loop to the display's refresh.
#include "platform/platform_sdl.h"

namespace tova::platform {

namespace {

// Makes (or remakes at a new size) a streaming texture for B,G,R,A pixels.
SDL_Texture* SizedTexture(SDL_Renderer* renderer, SDL_Texture* texture, Point& size, Point wanted) {
  if (texture != nullptr && size.x == wanted.x && size.y == wanted.y) return texture;
  if (texture != nullptr) SDL_DestroyTexture(texture);
  size = wanted;
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, wanted.x, wanted.y);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return texture;
}

}  // namespace

void SdlPlatform::Present() {
  PullSilentClock();
  if (window_ == nullptr) return;
  if (renderer_->FinishFrame()) {
    SDL_UpdateTexture(gameTexture_, nullptr, renderer_->BackBufferPixels(), gameWidth_ * 4);
    Redraw(1);
  }
  if (MenuShown() && (menu().version() != paintedMenuVersion_ || stripTextureSize_.x != ClientSize().x)) {
    PaintMenu();
    Redraw(1);
  }
  if (noticeTexture_ != nullptr) Redraw(1);  // keeps the notice shown, then takes it away
  bool presented = false;
  if (framesToDraw_ > 0 && !hidden_) {
    Draw();
    framesToDraw_ -= 1;
    presented = true;
  }
  Pace(presented);
}

// Paints the strip and the open drop-down into their textures.
void SdlPlatform::PaintMenu() {
  paintedMenuVersion_ = menu().version();
  MenuLayout layout = menu().Layout();
  int width = ClientSize().x;
  stripTexture_ = SizedTexture(sdlRenderer_, stripTexture_, stripTextureSize_, Point{width, kMenuStripHeight});
  if (stripTexture_ != nullptr) {
    paintBuffer_.assign(static_cast<size_t>(width) * kMenuStripHeight * 4, 0);
    painter_.PaintStrip(menu(), layout, paintBuffer_.data(), width);
    SDL_UpdateTexture(stripTexture_, nullptr, paintBuffer_.data(), width * 4);
  }
  if (layout.dropDown.empty()) return;
  Point size{layout.dropDownBox.w, layout.dropDownBox.h};
  dropDownTexture_ = SizedTexture(sdlRenderer_, dropDownTexture_, dropDownTextureSize_, size);
  if (dropDownTexture_ == nullptr) return;
  paintBuffer_.assign(static_cast<size_t>(size.x) * size.y * 4, 0);
  painter_.PaintDropDown(menu(), layout, paintBuffer_.data());
  SDL_UpdateTexture(dropDownTexture_, nullptr, paintBuffer_.data(), size.x * 4);
}

void SdlPlatform::Draw() {
  // Window points to output pixels (they differ on a high-density display).
  Point client = ClientSize();
  int outputW = client.x, outputH = client.y;
  SDL_GetRendererOutputSize(sdlRenderer_, &outputW, &outputH);
  auto toOutput = [&](const Rect& r) {
    return SDL_Rect{r.x * outputW / client.x, r.y * outputH / client.y, r.w * outputW / client.x,
                    r.h * outputH / client.y};
  };

  SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
  SDL_RenderClear(sdlRenderer_);
  SDL_Rect view = toOutput(GameView());
  SDL_RenderCopy(sdlRenderer_, gameTexture_, nullptr, &view);
  if (MenuShown() && stripTexture_ != nullptr) {
    SDL_Rect strip = toOutput(Rect{0, 0, stripTextureSize_.x, kMenuStripHeight});
    SDL_RenderCopy(sdlRenderer_, stripTexture_, nullptr, &strip);
    MenuLayout layout = menu().Layout();
    if (!layout.dropDown.empty() && dropDownTexture_ != nullptr) {
      SDL_Rect box = toOutput(layout.dropDownBox);
      SDL_RenderCopy(sdlRenderer_, dropDownTexture_, nullptr, &box);
    }
  }
  DrawNotice(Rect{view.x, view.y, view.w, view.h});
  SDL_RenderPresent(sdlRenderer_);
}

// Frames are paced by the clock from the very first one: each frame has its time slot, one
// display period after the last, and the loop sleeps to it, so that effects counted in frames
// last their time whatever the present does. A present held back by a working vertical sync
// simply arrives at (or after) its slot, and then nothing is slept. Presents are watched for a
// sync that returns at once (a virtual display), which is then switched off.
void SdlPlatform::Pace(bool presented) {
  int64_t now = NowUs();
  if (presented && vsync_) {
    if (!sleptSincePresent_ && lastPresentUs_ >= 0) vsyncProbe_.AddGap(now - lastPresentUs_, pacer_.periodUs());
    lastPresentUs_ = now;
    sleptSincePresent_ = false;
    if (!vsyncProbe_.Effective()) {
      vsync_ = false;
      SDL_RenderSetVSync(sdlRenderer_, 0);
    }
  }
  const int64_t sleep = pacer_.EndFrame(now);
  if (sleep > 0) {
    WaitForFrame(now + sleep);
    sleptSincePresent_ = true;
  }
}

namespace {

// What a player does to the game: these end the wait for the next frame early.
bool WakesTheLoop(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_DROPFILE:
      return true;
    case SDL_WINDOWEVENT:
      return event.window.event == SDL_WINDOWEVENT_CLOSE;
    default:
      return false;
  }
}

}  // namespace

bool SdlPlatform::TakeWakingEvents() {
  // One batch, as in ProcessMessages: a window close comes with its quit.
  closeSeenThisPass_ = false;
  bool wake = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    HandleEvent(event);
    wake = wake || WakesTheLoop(event);
  }
  return wake;
}

void SdlPlatform::WaitForFrame(int64_t untilUs) {
  // A frame may start early only when the schedule is not already ahead of the clock by more
  // than one frame, so that a stream of presses cannot make frames come faster.
  const bool mayWake = window_ != nullptr && pacer_.MayStartEarly(NowUs());
  for (;;) {
    const int64_t left = untilUs - NowUs();
    if (left <= 0) return;
    if (mayWake && TakeWakingEvents()) return;
    if (!mayWake || clock_.sleepUs || left < 1000) {
      SleepUs(left);
      return;
    }
    // Returns when an event comes in (it stays queued for the next look) or the time is up.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(left / 1000));
  }
}

}  // namespace tova::platform
