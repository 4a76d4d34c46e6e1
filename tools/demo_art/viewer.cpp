// The viewer's pictures, laid out as demo/scripts/_VIEW.S places the views: the page
// backgrounds of the gallery and scene list ("vw_base") and of the music room ("vw_music"), their
// lit sheets ("vw_lit", "vw_music_lit") from which the engine cuts the hovered slot or button, the
// locked plate "vw_lock", the music plate "vw_note" and the plate "vw_note_on" of the piece that plays, the digit strip "vw_num" of the completion
// counter, and a thumbnail of each background the gallery lists ("vw_th_*"), the evening park's
// made from the park with its parts where _bgset.S's "#PARK_EVENING" puts them.
#include <algorithm>
#include <string>
#include <vector>

#include "art.h"
#include "shapes.h"
#include "text.h"

namespace demo_art {

namespace {

// The layout of _VIEW.S at 1280 x 720.
constexpr int kThumbW = 320, kThumbH = 180;
// Six gallery slots of 320 × 180, the thumbnail size, so a thumbnail fills its slot. They sit in
// two rows of three with 80-pixel gaps.
constexpr Box kSlots[6] = {{80, 110, 400, 290},  {480, 110, 800, 290},  {880, 110, 1200, 290},
                           {80, 350, 400, 530},  {480, 350, 800, 530},  {880, 350, 1200, 530}};
// The music room's two slots, also 320 × 180.
constexpr Box kMusicSlots[2] = {{240, 200, 560, 380}, {720, 200, 1040, 380}};
// The view buttons are 160 × 60 along the bottom, sharing the row y 630..690.
constexpr Box kGalleryButton{40, 630, 200, 690};
constexpr Box kScenesButton{220, 630, 380, 690};
constexpr Box kMusicButton{400, 630, 560, 690};
constexpr Box kExitButton{1080, 630, 1240, 690};
// The music controls are 100 × 70 in a row at y 450..520.
constexpr Box kPrevButton{400, 450, 500, 520};
constexpr Box kPlayButton{520, 450, 620, 520};
constexpr Box kPauseButton{660, 450, 760, 520};
constexpr Box kNextButton{780, 450, 880, 520};
// One digit cell. DigitStrip stacks ten of them into a 24 × 320 canvas.
constexpr int kDigitW = 24, kDigitH = 32;

// Three RGB colours passed to Hex: fill for the button body, rim for its outer band, ink for icons
// and words.
struct Tone {
  uint32_t fill, rim, ink;
};
constexpr Tone kPlain{0x263556, 0x8FA6D8, 0xC8D6F6};
constexpr Tone kLit{0xF0B04A, 0xFFF0C8, 0xFFFFFF};

// A negative d grows the box, as Well and Rim use it.
Box Inset(const Box& b, double d) { return {b.x0 + d, b.y0 + d, b.x1 - d, b.y1 - d}; }
Point Centre(const Box& b) { return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}; }

void Button(Canvas& c, const Box& b, const Tone& tone, const Shape& icon) {
  // The rim is filled at inset 2 and the body at inset 5 over it, leaving a 3-pixel rim band
  // before the icon goes on top.
  c.Fill(RoundedBox(Inset(b, 2), 12), b, Hex(tone.rim, 0.9));
  c.Fill(RoundedBox(Inset(b, 5), 10), b, Hex(tone.fill));
  c.Fill(icon, b, Hex(tone.ink));
}

// Icons, centred on p.
Shape PictureIcon(Point p) {
  // The outer box minus the inner one leaves a 4-pixel picture frame, 52 × 36.
  const Shape frame = Subtract(RoundedBox({p.x - 26, p.y - 18, p.x + 26, p.y + 18}, 3),
                               RoundedBox({p.x - 22, p.y - 14, p.x + 22, p.y + 14}, 2));
  const Shape hill = Polygon({{p.x - 20, p.y + 13}, {p.x - 6, p.y - 4}, {p.x + 4, p.y + 6}, {p.x + 10, p.y}, {p.x + 20, p.y + 13}});
  return Union(Union(frame, hill), Circle({p.x + 12, p.y - 7}, 4));
}
Shape FilmIcon(Point p) {
  const Shape body = RoundedBox({p.x - 26, p.y - 16, p.x + 26, p.y + 16}, 4);
  // The play triangle is cut out of the film body, so it shows the colour beneath.
  return Subtract(body, Polygon({{p.x - 7, p.y - 9}, {p.x + 10, p.y}, {p.x - 7, p.y + 9}}));
}
// s scales every offset and radius. The music plate uses 2.2 and the playing plate 2.0.
Shape NoteIcon(Point p, double s = 1.0) {
  const Shape head = Ellipse({p.x - 8 * s, p.y + 12 * s}, 9 * s, 7 * s);
  const Shape stem = Capsule({p.x, p.y + 12 * s}, {p.x, p.y - 18 * s}, 2.5 * s);
  const Shape flag = Capsule({p.x, p.y - 18 * s}, {p.x + 12 * s, p.y - 8 * s}, 2.5 * s);
  return Union(Union(head, stem), flag);
}
Shape CrossIcon(Point p) {
  return Union(Capsule({p.x - 14, p.y - 14}, {p.x + 14, p.y + 14}, 4), Capsule({p.x - 14, p.y + 14}, {p.x + 14, p.y - 14}, 4));
}
Shape PlayIcon(Point p) { return Polygon({{p.x - 12, p.y - 16}, {p.x + 16, p.y}, {p.x - 12, p.y + 16}}); }
Shape PauseIcon(Point p) {
  return Union(RoundedBox({p.x - 14, p.y - 16, p.x - 4, p.y + 16}, 2), RoundedBox({p.x + 4, p.y - 16, p.x + 14, p.y + 16}, 2));
}
Shape StepIcon(Point p, bool forward) {
  // d mirrors the x offsets, so the backward icon is the forward one flipped to point left.
  const double d = forward ? 1 : -1;
  return Union(Polygon({{p.x - 16 * d, p.y - 14}, {p.x + 4 * d, p.y}, {p.x - 16 * d, p.y + 14}}),
               Capsule({p.x + 10 * d, p.y - 14}, {p.x + 10 * d, p.y + 14}, 3));
}
Shape PadlockIcon(Point p) {
  const Shape shackle = Subtract(Circle({p.x, p.y - 10}, 18), Circle({p.x, p.y - 10}, 11));
  // The ring is clipped to its upper part by the box ending at p.y, leaving an arch that the body
  // overlaps.
  return Union(Intersect(shackle, RoundedBox({p.x - 20, p.y - 30, p.x + 20, p.y}, 0)), RoundedBox({p.x - 24, p.y - 4, p.x + 24, p.y + 30}, 5));
}

// A view button: its icon on the left, its word on the right.
void WordButton(Canvas& c, const Box& b, const Tone& tone, Shape (*icon)(Point), const char* word) {
  // The icon is centred 40 pixels from the left edge. The word is centred in the rest of the
  // button, from 72 pixels in.
  const Point at{b.x0 + 40, (b.y0 + b.y1) / 2};
  c.Fill(RoundedBox(Inset(b, 2), 12), b, Hex(tone.rim, 0.9));
  c.Fill(RoundedBox(Inset(b, 5), 10), b, Hex(tone.fill));
  c.Fill(icon(at), b, Hex(tone.ink));
  DrawTextIn(c, word, {b.x0 + 72, b.y0, b.x1 - 6, b.y1}, 24, Hex(tone.ink), true);
}

// Wraps NoteIcon to match the Shape (*)(Point) pointer WordButton takes, since a default argument
// is not part of a function pointer's type.
Shape NoteIconAt(Point p) { return NoteIcon(p); }

// The buttons every view shows: the three view switches and the exit.
void ViewButtons(Canvas& c, const Tone& tone) {
  WordButton(c, kGalleryButton, tone, PictureIcon, "画像");
  WordButton(c, kScenesButton, tone, FilmIcon, "回想");
  WordButton(c, kMusicButton, tone, NoteIconAt, "音楽");
  WordButton(c, kExitButton, tone, CrossIcon, "戻る");
}

void Backdrop(Canvas& c, uint32_t top, uint32_t bottom) {
  // A vertical gradient over the whole canvas, then a faint white panel from y 20 to 600 above the
  // button row.
  c.FillAll(Linear({0, 0}, {0, double(c.height())}, {{0, Hex(top)}, {1, Hex(bottom)}}));
  c.Fill(RoundedBox({20, 20, double(c.width() - 20), 600}, 18), {0, 0, double(c.width()), 620}, Hex(0xFFFFFF, 0.05));
}

void Well(Canvas& c, const Box& slot) {
  // A dark shadow 6 pixels larger than the slot on each side, behind where the thumbnail goes.
  c.Fill(RoundedBox(Inset(slot, -6), 8), Inset(slot, -8), Hex(0x05080F, 0.7));
}

void Rim(Canvas& c, const Box& slot) {
  // A band from 7 pixels outside the slot edge to 3 pixels inside it, so the lit rim overlaps the
  // thumbnail's border.
  const Shape ring = Subtract(RoundedBox(Inset(slot, -7), 9), RoundedBox(Inset(slot, 3), 4));
  c.Fill(ring, Inset(slot, -9), Hex(kLit.rim));
}

Canvas GalleryBase(int w, int h) {
  Canvas c(w, h);
  Backdrop(c, 0x182440, 0x0C1224);
  for (const Box& slot : kSlots) Well(c, slot);
  // The counter's place: three digits, then a per-cent sign.
  c.Fill(RoundedBox({1090, 32, 1236, 80}, 10), {1080, 24, 1240, 90}, Hex(0x05080F, 0.6));
  c.Fill(Circle({1204, 46}, 5), {1190, 36, 1216, 56}, Hex(kPlain.ink));
  c.Fill(Circle({1224, 66}, 5), {1210, 56, 1236, 76}, Hex(kPlain.ink));
  c.Fill(Capsule({1224, 42}, {1204, 70}, 2.5), {1196, 36, 1232, 76}, Hex(kPlain.ink));
  ViewButtons(c, kPlain);
  return c;
}

Canvas GalleryLit(int w, int h) {
  // Only the rims and lit buttons are drawn here, over a fresh canvas with no backdrop.
  Canvas c(w, h);
  for (const Box& slot : kSlots) Rim(c, slot);
  ViewButtons(c, kLit);
  return c;
}

void MusicButtons(Canvas& c, const Tone& tone) {
  Button(c, kPrevButton, tone, StepIcon(Centre(kPrevButton), false));
  Button(c, kPlayButton, tone, PlayIcon(Centre(kPlayButton)));
  Button(c, kPauseButton, tone, PauseIcon(Centre(kPauseButton)));
  Button(c, kNextButton, tone, StepIcon(Centre(kNextButton), true));
}

// The music room's pieces in the order of _VIEW.S, numbered as the music archive numbers them.
constexpr const char* kPieceTitles[2] = {"01  川辺の朝", "02  夕暮れの約束"};
constexpr const char* kMusicWords[4] = {"前の曲", "再生・停止", "一時停止", "次の曲"};

Canvas MusicBase(int w, int h) {
  Canvas c(w, h);
  Backdrop(c, 0x28183C, 0x120C20);
  DrawText(c, "音楽鑑賞", 60, 44, 40, Hex(0xF0D8FF), Align::Left, Hex(0x120C20, 0.8), 2, true);
  DrawText(c, "曲を選ぶと流れます。流れている曲には「再生中」の印が付きます", 60, 104, 20, Hex(0xD8C8EC));
  for (int i = 0; i < 2; ++i) {
    const Box& slot = kMusicSlots[i];
    Well(c, slot);
    // Each piece's title is centred in a 40-pixel band 12 pixels below its slot.
    DrawTextIn(c, kPieceTitles[i], {slot.x0, slot.y1 + 12, slot.x1, slot.y1 + 52}, 28, Hex(0xFFF4FF), true);
  }
  MusicButtons(c, kPlain);
  const Box buttons[4] = {kPrevButton, kPlayButton, kPauseButton, kNextButton};
  for (int i = 0; i < 4; ++i) {
    const Box& b = buttons[i];
    // Captions under each control, their boxes widened 20 pixels each side so the longer words
    // fit.
    DrawTextIn(c, kMusicWords[i], {b.x0 - 20, b.y1 + 6, b.x1 + 20, b.y1 + 32}, 18, Hex(0xD8C8EC));
  }
  ViewButtons(c, kPlain);
  return c;
}

// The plate of the piece that plays: lit, with a sounding note and the word "再生中".
Canvas PlayingPlate() {
  Canvas c(kThumbW, kThumbH);
  c.FillAll(Linear({0, 0}, {0, double(kThumbH)}, {{0, Hex(0xF4B860)}, {1, Hex(0xB4602A)}}));
  // A 6-pixel pale frame, inset 3 pixels from the plate's edge.
  const Shape ring = Subtract(RoundedBox({3, 3, kThumbW - 3.0, kThumbH - 3.0}, 6), RoundedBox({9, 9, kThumbW - 9.0, kThumbH - 9.0}, 4));
  c.Fill(ring, {0, 0, double(kThumbW), double(kThumbH)}, Hex(0xFFF6DC));
  c.Fill(NoteIcon({120, 80}, 2.0), {0, 0, double(kThumbW), double(kThumbH)}, Hex(0xFFFFFF));
  // Sound waves leaving the note.
  for (int i = 0; i < 3; ++i) {
    const double r = 26 + 16 * i;
    // Each wave is a 6-pixel annulus of radius r clipped to a wedge opening to the right, with a
    // half-slope of 0.7. r is 26, 42 and 58, and alpha falls 0.9, 0.7, 0.5.
    const Shape arc = Intersect(Subtract(Circle({150, 80}, r + 3), Circle({150, 80}, r - 3)),
                                Polygon({{150, 80}, {150 + 2 * r, 80 - 1.4 * r}, {150 + 2 * r, 80 + 1.4 * r}}));
    c.Fill(arc, {0, 0, double(kThumbW), double(kThumbH)}, Hex(0xFFFFFF, 0.9 - 0.2 * i));
  }
  c.Fill(RoundedBox({96, 134, 224, 168}, 16), {0, 0, double(kThumbW), double(kThumbH)}, Hex(0x5A2410, 0.85));
  DrawTextIn(c, "再生中", {96, 134, 224, 168}, 22, Hex(0xFFF6DC), true);
  return c;
}

Canvas MusicLit(int w, int h) {
  Canvas c(w, h);
  for (const Box& slot : kMusicSlots) Rim(c, slot);
  MusicButtons(c, kLit);
  ViewButtons(c, kLit);
  return c;
}

Canvas Plate(uint32_t top, uint32_t bottom, const Shape& icon, uint32_t ink) {
  Canvas c(kThumbW, kThumbH);
  c.FillAll(Linear({0, 0}, {0, double(kThumbH)}, {{0, Hex(top)}, {1, Hex(bottom)}}));
  c.Fill(icon, {0, 0, double(kThumbW), double(kThumbH)}, Hex(ink));
  return c;
}

// Seven-segment digits 0..9 stacked vertically.
Canvas DigitStrip() {
  // Segment letters: a top, b upper right, c lower right, d bottom, e lower left, f upper left;
  // any other letter (g) takes the default case, the middle bar.
  static const char* const kSegments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
  Canvas c(kDigitW, kDigitH * 10);
  for (int d = 0; d < 10; ++d) {
    const double y = d * kDigitH;
    // Digit d occupies rows d × 32 onward with 4-pixel margins: digit 3 has t 100, m 112, b 124.
    const double l = 5, r = kDigitW - 5, t = y + 4, m = y + kDigitH / 2.0, b = y + kDigitH - 4;
    for (const char* s = kSegments[d]; *s != '\0'; ++s) {
      Point p0, p1;
      switch (*s) {
        case 'a': p0 = {l, t}; p1 = {r, t}; break;
        case 'b': p0 = {r, t}; p1 = {r, m}; break;
        case 'c': p0 = {r, m}; p1 = {r, b}; break;
        case 'd': p0 = {l, b}; p1 = {r, b}; break;
        case 'e': p0 = {l, m}; p1 = {l, b}; break;
        case 'f': p0 = {l, t}; p1 = {l, m}; break;
        default: p0 = {l, m}; p1 = {r, m}; break;
      }
      c.Fill(Capsule(p0, p1, 2.2), {0, y, double(kDigitW), y + kDigitH}, Hex(0xF6E7B8));
    }
  }
  return c;
}

// A thumbnail: the box average of the source's area (x0, y0, w, h) at 320 x 180.
Canvas Thumbnail(const Canvas& source, int x0, int y0, int w, int h) {
  Canvas c(kThumbW, kThumbH);
  // Integer box size per thumbnail pixel: a 1280 × 720 area averages 4 × 4 blocks. With ratios
  // that are not whole numbers, the fraction is dropped and some source pixels are skipped.
  const int bx = std::max(1, w / kThumbW), by = std::max(1, h / kThumbH);
  c.FillAll([&](double x, double y) {
    const int sx = x0 + int(x) * w / kThumbW, sy = y0 + int(y) * h / kThumbH;
    Colour sum{0, 0, 0, 0};
    for (int j = 0; j < by; ++j) {
      for (int i = 0; i < bx; ++i) {
        // Reads are clamped to the source's last row and column, so blocks at the edge repeat edge
        // pixels.
        const Colour p = source.At(std::min(sx + i, source.width() - 1), std::min(sy + j, source.height() - 1));
        sum.r += p.r;
        sum.g += p.g;
        sum.b += p.b;
      }
    }
    const double n = bx * by;
    // Only colour is averaged. The result is always opaque.
    return Colour{sum.r / n, sum.g / n, sum.b / n, 1};
  });
  return c;
}

}  // namespace

// Finds already-made backgrounds in out by name. Any that are absent are simply skipped, with no
// thumbnail and no error.
void AddViewerPictures(std::vector<Picture>& out, int width, int height) {
  struct Source {
    const char* background;
    const char* thumbnail;
  };
  const Source sources[] = {{"bg_meadow", "vw_th_meadow"}, {"bg_park", "vw_th_park"}, {"bg_night", "vw_th_night"},
                            {"bg_room", "vw_th_room"},     {"bg_vista", "vw_th_vista"}};
  // New pictures are collected here and appended only at the end. Pushing into out earlier could
  // reallocate it and leave the references and pointers into it dangling.
  std::vector<Picture> made;
  for (const Source& s : sources) {
    for (const Picture& p : out) {
      if (p.name != s.background) continue;
      // The wide panorama shows its left screenful.
      const int w = std::min(p.canvas.width(), p.canvas.height() * 16 / 9);
      made.push_back({s.thumbnail, Thumbnail(p.canvas, 0, 0, w, w * 9 / 16), false});
    }
  }
  const Picture* park = nullptr;
  const Picture* tree = nullptr;
  const Picture* lamp = nullptr;
  for (const Picture& p : out) {
    if (p.name == "bg_park") park = &p;
    if (p.name == "bgp_tree") tree = &p;
    if (p.name == "bgp_lamp") lamp = &p;
  }
  // The evening thumbnail needs all three pictures; if any is missing it is left out.
  if (park != nullptr && tree != nullptr && lamp != nullptr) {
    Canvas evening = park->canvas;
    evening.Draw(tree->canvas, 820, 90);
    evening.Draw(lamp->canvas, 120, 250);
    // Unlike the others, this one averages the whole composed canvas rather than a 16:9 crop.
    made.push_back({"vw_th_park_evening", Thumbnail(evening, 0, 0, evening.width(), evening.height()), false});
  }
  made.push_back({"vw_base", GalleryBase(width, height), false});
  made.push_back({"vw_lit", GalleryLit(width, height), true});
  made.push_back({"vw_music", MusicBase(width, height), false});
  made.push_back({"vw_music_lit", MusicLit(width, height), true});
  made.push_back({"vw_lock", Plate(0x3A4254, 0x1E2430, PadlockIcon({160, 86}), 0x8C96AA), false});
  made.push_back({"vw_note", Plate(0x4A2E6A, 0x24163A, NoteIcon({166, 86}, 2.2), 0xF0D8FF), false});
  made.push_back({"vw_note_on", PlayingPlate(), false});
  made.push_back({"vw_num", DigitStrip(), true});
  // Moves the made pictures into out only after every lookup into out is finished.
  for (Picture& p : made) out.push_back(std::move(p));
}

}  // namespace demo_art
