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

// With a working vertical sync the present itself waited for the display, and nothing more is
// needed. Otherwise (no sync, or a sync that returns at once, as on a virtual display) the loop
// sleeps to the next refresh; a frame with nothing new to show always does.
void SdlPlatform::Pace(bool presented) {
  int64_t now = NowUs();
  if (presented && vsync_) {
    if (!sleptSincePresent_ && lastPresentUs_ >= 0) vsyncProbe_.AddGap(now - lastPresentUs_, pacer_.periodUs());
    lastPresentUs_ = now;
    sleptSincePresent_ = false;
    if (vsyncProbe_.Effective()) {
      pacer_.Resync(now);
      return;
    }
    vsync_ = false;
    SDL_RenderSetVSync(sdlRenderer_, 0);
  }
  int64_t sleep = pacer_.EndFrame(now);
  if (sleep > 0) {
    SleepUs(sleep);
    sleptSincePresent_ = true;
  }
}

}  // namespace tova::platform
