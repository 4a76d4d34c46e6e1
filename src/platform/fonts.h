// Installed fonts and glyph rasterising (fontconfig + FreeType). Font names are Shift-JIS, as the
// engine knows them. The three standard Japanese face names of the original platform stand for
// installed free faces:
//   "ＭＳ 明朝"    -> IPA Mincho (IPAex Mincho, Noto Serif CJK JP when that is missing)
//   "ＭＳ ゴシック" -> IPA Gothic (IPAex Gothic, Noto Sans Mono CJK JP, Noto Sans CJK JP)
//   "メイリオ"     -> Noto Sans CJK JP
// Any other name is looked up as an installed family name.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tova::platform {

// Names of the installed faces that cover Japanese, sorted by their bytes, without repeats: the
// standard names above whose face is installed, and every other such family under its Japanese
// name when it has one (else its first name). Names with no Shift-JIS form are left out.
std::vector<std::string> InstalledJapaneseFonts();

// Where a face name leads: the font file, the face index inside it, and whether bold has to be
// synthesised because the file holds no bold weight.
struct FaceLocation {
  std::string file;
  int index = 0;
  bool synthesiseBold = false;
  bool exactName = false;  // false when the name matched nothing and a fallback face was taken
};

// Resolves a Shift-JIS face name. A name that matches no installed family falls back to the
// face of "ＭＳ ゴシック", then to fontconfig's best Japanese face. Empty when no face exists.
std::optional<FaceLocation> ResolveFace(const std::string& sjisName, bool bold);

// One rendered glyph, placed relative to the pen on the baseline. Pixels stay valid until the
// next render on the same face.
struct GlyphImage {
  int width = 0;   // black box size in pixels
  int height = 0;
  int pitch = 0;   // bytes per row
  int originX = 0; // left edge of the black box, right of the pen
  int originY = 0; // top edge of the black box, above the baseline
  const uint8_t* pixels = nullptr;
};

// One face at one pixel size, ready to render Shift-JIS characters.
class FontFace {
 public:
  // Opens the face the name stands for with an em height of pixelSize pixels. Null when no face
  // can be opened or the size is below 1.
  static std::unique_ptr<FontFace> Open(const std::string& sjisName, int pixelSize, bool bold);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // The font's ascent in pixels (the Windows ascent of the face, rounded), as text metrics give it.
  int Ascent() const { return ascent_; }
  const FaceLocation& Location() const { return location_; }

  // Glyph outline in 65 grey levels: values 0..64, rows padded to a multiple of 4 bytes, no
  // hinting. False when the code is not a character, the face has no glyph for it or rendering
  // fails. A glyph with an empty black box (a space) succeeds with width and height 0.
  bool RenderOutline(uint32_t sjisCode, GlyphImage& out);

  // Plain text output of one character: hinted, coverage 0..255 per pixel. Same results as
  // RenderOutline otherwise.
  bool RenderPlain(uint32_t sjisCode, GlyphImage& out);

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  bool Render(uint32_t sjisCode, bool outline, GlyphImage& out);

  std::unique_ptr<Impl> impl_;
  FaceLocation location_;
  int ascent_ = 0;
};

}  // namespace tova::platform
