#include "platform/renderer.h"

namespace tova::platform {

Renderer::Renderer(int screenWidth, int screenHeight)
    : width_(screenWidth), height_(screenHeight), backBuffer_(static_cast<size_t>(screenWidth) * screenHeight * 4) {}

const uint8_t* Renderer::BackBufferPixels() { return backBuffer_.data(); }
bool Renderer::FinishFrame() { return true; }

}  // namespace tova::platform
