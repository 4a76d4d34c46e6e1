/*
 * Maps the game's Shift-JIS font names onto installed fonts through fontconfig and draws glyphs
 * with FreeType. ResolveFace tries the alias table, then the name as a family, then the fallback
 * alias, then fontconfig's Japanese match, and sets exactName only for the first two.
 * FontFace::Open loads the resolved face at a pixel size, computes its ascent and opens a CP932 to
 * UTF-32LE converter. Each Render converts a Shift-JIS code, rasterises it and copies it into a
 * buffer the face owns.
 */
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/sjis.h"

namespace tova::platform {

namespace {

// The standard face names and the installed families they stand for, best first. The name is
// "installed" when one of its families is.
struct FaceAlias {
  const char* name;  // UTF-8
  // Families are tried in order; a nullptr entry ends the list early.
  std::array<const char*, 4> families;
};

constexpr FaceAlias kAliases[] = {
    {"ＭＳ 明朝", {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP", nullptr}},
    {"ＭＳ ゴシック", {"IPAGothic", "IPAexGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}},
    {"メイリオ", {"Noto Sans CJK JP", nullptr, nullptr, nullptr}},
};
// Used when the requested name finds nothing. It must equal one kAliases name byte for byte for
// FindAlias to find it.
constexpr const char* kFallbackAlias = "ＭＳ ゴシック";

const FaceAlias* FindAlias(const std::string& utf8Name) {
  for (const FaceAlias& alias : kAliases) {
    if (utf8Name == alias.name) return &alias;
  }
  return nullptr;
}

// Owns a fontconfig pattern, object set or font set.
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;
using FontSetPtr = std::unique_ptr<FcFontSet, FontSetDeleter>;

std::optional<FaceLocation> LocationOf(FcPattern* font, bool bold) {
  FcChar8* file = nullptr;
  // A font without a file path cannot be opened. Index and weight keep their defaults (0, regular)
  // when absent.
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  FaceLocation location;
  location.file = reinterpret_cast<const char*>(file);
  location.index = index;
  // Bold is faked only when bold was asked for and the face is lighter than demibold, as when a
  // family has only a regular face.
  location.synthesiseBold = bold && weight < FC_WEIGHT_DEMIBOLD;
  return location;
}

// The installed outline font of one family (any of its names) whose weight is nearest to the
// wanted one, upright faces first.
std::optional<FaceLocation> FindFamily(const std::string& utf8Family, bool bold) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Family.c_str()));
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  ObjectSetPtr objects(FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr));
  // Lists every outline face of the family with just file, index, weight and slant; an empty set
  // leaves best null and gives nullopt.
  FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  if (!fonts) return std::nullopt;
  const int wanted = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  FcPattern* best = nullptr;
  std::string bestFile;
  int bestScore = 0;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    FcChar8* file = nullptr;
    FcPatternGetString(font, FC_FILE, 0, &file);
    std::string name = file ? reinterpret_cast<const char*>(file) : "";
    // Example for bold (200): a regular face (80) scores 120, a bold face 0 and a bold italic face
    // 1000, so upright faces rank ahead of slanted ones.
    int score = std::abs(weight - wanted) + (slant != FC_SLANT_ROMAN ? 1000 : 0);
    // Ties go to the first file name so the choice does not depend on cache order.
    if (!best || score < bestScore || (score == bestScore && name < bestFile)) {
      best = font;
      bestScore = score;
      bestFile = name;
    }
  }
  if (!best) return std::nullopt;
  return LocationOf(best, bold);
}

std::optional<FaceLocation> FindAliasFace(const FaceAlias& alias, bool bold) {
  for (const char* family : alias.families) {
    // The first family that yields any face wins, even when a later family would match the weight
    // better.
    if (!family) break;
    if (auto found = FindFamily(family, bold)) return found;
  }
  return std::nullopt;
}

// fontconfig's own choice for Japanese text under a name.
std::optional<FaceLocation> BestJapaneseFace(const std::string& utf8Name, bool bold) {
  PatternPtr pattern(FcPatternCreate());
  // An empty name leaves the family unset, so fontconfig chooses by language and weight alone.
  if (!utf8Name.empty()) {
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Name.c_str()));
  }
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return std::nullopt;
  return LocationOf(match.get(), bold);
}

// The name a family shows in the font list: its Japanese name when it has one, else its first.
std::string DisplayName(FcPattern* font) {
  FcChar8* first = nullptr;
  FcPatternGetString(font, FC_FAMILY, 0, &first);
  // FC_FAMILYLANG at index i tags FC_FAMILY at index i, so the loop returns the first family
  // tagged "ja".
  for (int i = 0;; ++i) {
    FcChar8* family = nullptr;
    FcChar8* lang = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, i, &family) != FcResultMatch) break;
    if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
        std::strcmp(reinterpret_cast<const char*>(lang), "ja") == 0) {
      return reinterpret_cast<const char*>(family);
    }
  }
  return first ? reinterpret_cast<const char*>(first) : "";
}

// 0..255 coverage to the 65 grey levels of an outline bitmap, rounded.
constexpr std::array<uint8_t, 256> MakeGreyLevels() {
  std::array<uint8_t, 256> table{};
  // (v * 64 + 127) / 255 maps 255 to 64, 128 to 32 and 0 to 0.
  for (int v = 0; v < 256; ++v) table[v] = static_cast<uint8_t>((v * 64 + 127) / 255);
  return table;
}
constexpr std::array<uint8_t, 256> kGreyLevels = MakeGreyLevels();

}  // namespace

std::vector<std::string> InstalledJapaneseFonts() {
  std::vector<std::string> names;
  for (const FaceAlias& alias : kAliases) {
    // An alias is listed when its regular weight resolves, under its own name rather than the
    // family's.
    if (FindAliasFace(alias, false)) {
      if (auto sjis = Utf8ToSjis(alias.name)) names.push_back(*sjis);
    }
  }
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, nullptr));
  FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    std::string name = DisplayName(fonts->fonts[i]);
    if (name.empty()) continue;
    // Names with no Shift-JIS form are left out; the list holds Shift-JIS names, like those
    // ResolveFace takes.
    if (auto sjis = Utf8ToSjis(name)) names.push_back(*sjis);
  }
  std::sort(names.begin(), names.end());
  // Sorting by Shift-JIS bytes and dropping repeats removes families listed once per face and
  // aliases that coincide with an installed family's name.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::optional<FaceLocation> ResolveFace(const std::string& sjisName, bool bold) {
  const std::string utf8 = SjisToUtf8(sjisName);
  std::optional<FaceLocation> found;
  if (const FaceAlias* alias = FindAlias(utf8)) {
    found = FindAliasFace(*alias, bold);
  } else if (!utf8.empty()) {
    found = FindFamily(utf8, bold);
  }
  if (found) {
    // Marks that the requested name itself was found; the fallbacks below do not set it.
    found->exactName = true;
    return found;
  }
  if (const FaceAlias* fallback = FindAlias(kFallbackAlias)) found = FindAliasFace(*fallback, bold);
  // Last resort: fontconfig's own closest match for Japanese text.
  if (!found) found = BestJapaneseFace(utf8, bold);
  return found;
}

struct FontFace::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // (iconv_t)-1 is iconv_open's failure value and marks a converter not yet opened, so the
  // destructor closes only a real one.
  iconv_t toUnicode = reinterpret_cast<iconv_t>(-1);
  bool synthesiseBold = false;
  std::vector<uint8_t> buffer;

  ~Impl() {
    if (toUnicode != reinterpret_cast<iconv_t>(-1)) iconv_close(toUnicode);
    // The face is released before the library it was created from, as FreeType requires.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // Unicode code point of a Shift-JIS code; 0 when it has none.
  uint32_t CodePoint(uint32_t sjisCode) {
    char in[2];
    size_t inLength = 0;
    // Control codes below 0x20 have no glyph. Single-byte codes are passed as one byte and
    // two-byte codes as lead then trail byte. Anything above 0xFFFF is refused.
    if (sjisCode < 0x20) return 0;
    if (sjisCode < 0x100) {
      in[inLength++] = static_cast<char>(sjisCode);
    } else if (sjisCode <= 0xFFFF) {
      in[inLength++] = static_cast<char>(sjisCode >> 8);
      in[inLength++] = static_cast<char>(sjisCode & 0xFF);
    } else {
      return 0;
    }
    uint8_t out[8];
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    size_t inLeft = inLength, outLeft = sizeof out;
    // Anything but exactly one 4-byte UTF-32 unit is refused. The shift state is then reset so a
    // failed code cannot disturb the next conversion.
    if (iconv(toUnicode, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
        sizeof out - outLeft != 4) {
      iconv(toUnicode, nullptr, nullptr, nullptr, nullptr);
      return 0;
    }
    // Little-endian assembly of the UTF-32LE bytes: 0x41 converts to 41 00 00 00, giving 0x41.
    return static_cast<uint32_t>(out[0]) | static_cast<uint32_t>(out[1]) << 8 |
           static_cast<uint32_t>(out[2]) << 16 | static_cast<uint32_t>(out[3]) << 24;
  }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::string& sjisName, int pixelSize, bool bold) {
  // Each failing step returns nullptr; the partly built Impl is destroyed with whatever it already
  // holds.
  if (pixelSize < 1) return nullptr;
  std::optional<FaceLocation> location = ResolveFace(sjisName, bold);
  if (!location) return nullptr;
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library) != 0) return nullptr;
  if (FT_New_Face(impl->library, location->file.c_str(), location->index, &impl->face) != 0) return nullptr;
  // Needed because Render looks glyphs up by the Unicode code point CodePoint produces.
  if (FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE) != 0) return nullptr;
  if (FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return nullptr;
  impl->toUnicode = iconv_open("UTF-32LE", "CP932");
  if (impl->toUnicode == reinterpret_cast<iconv_t>(-1)) return nullptr;
  impl->synthesiseBold = location->synthesiseBold;

  // The ascent of the face as Windows text metrics report it: the OS/2 table's Windows ascent.
  FT_Face face = impl->face;
  long ascentUnits = face->ascender;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // The OS/2 value is used only when the table exists, its version is not 0xFFFF and its Windows
  // ascent is positive; otherwise the face's ascender stays.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent > 0) ascentUnits = os2->usWinAscent;
  const long unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;

  std::unique_ptr<FontFace> result(new FontFace(std::move(impl)));
  result->location_ = *location;
  // Rounded to the nearest pixel: a Windows ascent of 880 in a 1000-unit em at 16 pixels gives
  // (14080 + 500) / 1000 = 14.
  result->ascent_ = static_cast<int>((ascentUnits * pixelSize + unitsPerEm / 2) / unitsPerEm);
  return result;
}

bool FontFace::RenderOutline(uint32_t sjisCode, GlyphImage& out) { return Render(sjisCode, true, out); }
bool FontFace::RenderPlain(uint32_t sjisCode, GlyphImage& out) { return Render(sjisCode, false, out); }

bool FontFace::Render(uint32_t sjisCode, bool outline, GlyphImage& out) {
  out = GlyphImage{};
  const uint32_t codePoint = impl_->CodePoint(sjisCode);
  if (codePoint == 0) return false;
  FT_Face face = impl_->face;
  const FT_UInt glyph = FT_Get_Char_Index(face, codePoint);
  // Glyph index 0 is the face's missing-glyph slot and is treated as not drawable.
  if (glyph == 0) return false;
  // Outlines are rendered as drawn (no hinting); plain text output is hinted for crisp stems.
  const FT_Int32 flags = FT_LOAD_NO_BITMAP | (outline ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT);
  if (FT_Load_Glyph(face, glyph, flags) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  // Embedded bitmaps are skipped by FT_LOAD_NO_BITMAP, and any slot that is not an outline is
  // refused, so emboldening and grey rendering always apply.
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  if (impl_->synthesiseBold) FT_GlyphSlot_Embolden(slot);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  // Non-grey output is refused only when the bitmap has pixels; an empty bitmap, as for a space,
  // passes with zero size.
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows > 0 && bitmap.width > 0) return false;

  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  // Outline rows are padded to a multiple of four bytes (width 13 gives pitch 16); plain rows are
  // packed at their width.
  const int pitch = outline ? (width + 3) & ~3 : width;
  impl_->buffer.assign(static_cast<size_t>(pitch) * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    uint8_t* dst = impl_->buffer.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    if (outline) {
      // Outline pixels are requantised to 0..64 through kGreyLevels; plain pixels keep FreeType's
      // 0..255.
      for (int x = 0; x < width; ++x) dst[x] = kGreyLevels[src[x]];
    } else {
      std::memcpy(dst, src, static_cast<size_t>(width));
    }
  }
  out.width = width;
  out.height = height;
  out.pitch = pitch;
  out.originX = slot->bitmap_left;
  out.originY = slot->bitmap_top;
  // Points into impl_->buffer, so the image is valid only until the next Render on this face or
  // its destruction.
  out.pixels = impl_->buffer.data();
  return true;
}

}  // namespace tova::platform
