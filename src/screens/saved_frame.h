// What a saved game shows beyond its variables: the scene's pictures, the scrolled view, the
// window's look and face, the page and its speaker, the music and the loop effect. One record,
// taken from the engine when a game is saved and shown again when it is loaded, and one list of
// its fields that both writes it into a slot header and reads it back, so that a load cannot
// show something the save did not keep.
#pragma once
#include <string>
#include <vector>

#include "scene/scroll.h"
#include "screens/save_format.h"

namespace tova {

struct Engine;

struct SavedFrame {
  std::string background;
  std::string secondLayer;
  std::string sprites[kHeaderCharSlots];
  std::string objects[kHeaderObjects];
  ScrollView scroll;  // whose last view stands in for the background (empty name: none)
  // The window picture CHG_TW named (the window mode itself is S803) and the face beside the
  // text (empty: none).
  struct Look {
    std::string customWindow;
    std::string face;
  } look;
  std::vector<std::string> page;  // the page's source lines, oldest first
  std::string speaker;
  std::string lastVoice;
  std::string loopEffect;         // the music is S808
};

// The frame the engine shows now.
SavedFrame CaptureFrame(Engine& engine);
// Shows a frame again once the variables (window mode, sprite count, music, colours) and the
// interpreter are back: the scene, the window's mode and face, the page, the name plate and the
// sounds.
void ShowFrame(Engine& engine, const SavedFrame& frame);

// The frame into the header's strings, and back. A header written before a field carried more
// (the scroll's direction, the face) reads as that field's plain value.
void WriteFrame(const SavedFrame& frame, SlotHeader& header);
SavedFrame ReadFrame(const SlotHeader& header);

}  // namespace tova
