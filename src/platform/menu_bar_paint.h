// Paints the window menu bar: the strip of top-level entries and the open drop-down, with their
// texts in an installed Japanese face (IPA Gothic, found through fontconfig, rendered by FreeType).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/menu_bar.h"

namespace tova::platform {

class MenuPainter {
 public:
  MenuPainter();
  ~MenuPainter();
  MenuPainter(const MenuPainter&) = delete;
  MenuPainter& operator=(const MenuPainter&) = delete;

  // Loads the face at a pixel size. False when no face could be loaded: the menu is then drawn
  // without texts, and Measure falls back to 6 points per byte.
  bool LoadFont(int pixelSize);
  bool HasFont() const;

  // Width in points of a Shift-JIS text.
  int Measure(const std::string& sjis);

  // The strip: width x kMenuStripHeight B,G,R,A pixels, pitch width * 4.
  void PaintStrip(const MenuBar& menu, const MenuLayout& layout, uint8_t* bgra, int width);
  // The drop-down: layout.dropDownBox.w x .h pixels, pitch w * 4.
  void PaintDropDown(const MenuBar& menu, const MenuLayout& layout, uint8_t* bgra);

  // Plain texts in UTF-8, for the message box: the width in points, the height of a line, and
  // a text drawn in black with its top-left corner at (x, top) of a width x height buffer.
  int MeasureUtf8(const std::string& utf8);
  int LineHeight() const;
  void PaintUtf8(const std::string& utf8, uint8_t* bgra, int width, int height, int x, int top);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tova::platform
