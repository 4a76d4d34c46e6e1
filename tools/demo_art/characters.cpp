// Three stylised characters: a body picture each (hair, head without features, clothes), faces
// that sit on the head, a blush part and one accessory each.
#include <cmath>

#include "art.h"
#include "shapes.h"

namespace demo_art {

namespace {

// Body draws within this box, and the face offsets below use the same coordinates.
constexpr int kBodyWidth = 440;
constexpr int kBodyHeight = 680;
// The head, in body coordinates; faces are drawn for the box kFace* below.
constexpr double kHeadX = 220, kHeadY = 165, kHeadRx = 74, kHeadRy = 86;
// AddCharacters draws each face canvas with its top-left at (kFaceX, kFaceY), so a face spans x
// 140..300 and y 140..240 over the head ellipse, which spans x 146..294 and y 79..251. The eyes
// land at body x 184 and 256.
constexpr int kFaceX = 140, kFaceY = 140, kFaceW = 160, kFaceH = 100;

// The six colours are 0xRRGGBB values passed through Hex. Body treats any hairStyle other than 0
// or 2 as the short bob.
struct Look {
  uint32_t hair, hairDark, skin, cloth, clothDark, trim;
  int hairStyle;  // 0 long, 1 short bob, 2 twin tails
};

Paint Lit(Colour base, Point light, double reach) {
  return [=](double x, double y) {
    const double d = std::hypot(x - light.x, y - light.y) / reach;
    return Shade(base, 1.12 - 0.3 * std::min(d, 1.4));
  };
}

// Paints back to front, because each Fill blends over what is already there: back hair, neck,
// dress, sleeves and hands, collar and belt, head and side ellipses, fringe, then highlight.
// Reordering changes what covers what.
Canvas Body(const Look& look) {
  Canvas c(kBodyWidth, kBodyHeight);
  const Colour hair = Hex(look.hair), hairDark = Hex(look.hairDark), skin = Hex(look.skin);
  const Colour cloth = Hex(look.cloth), clothDark = Hex(look.clothDark), trim = Hex(look.trim);
  const Box all{0, 0, kBodyWidth, kBodyHeight};
  // Hair behind the head.
  if (look.hairStyle == 0) {
    // Long hair: an ellipse below the head centre joined to a rounded box reaching down to y 420.
    c.Fill(Union(Ellipse({kHeadX, kHeadY + 40}, 100, 150), RoundedBox({kHeadX - 100, kHeadY, kHeadX + 100, 420}, 60)),
           all, Linear({0, 80}, {0, 420}, {{0, hair}, {1, hairDark}}));
  } else if (look.hairStyle == 2) {
    // Twin tails are placed 108 px either side of centre, at x 112 and 328, with a dark ellipse
    // behind the head.
    for (double side : {-1.0, 1.0}) {
      const double tx = kHeadX + side * 108;
      c.Fill(Union(Ellipse({tx, 230}, 34, 110), Circle({tx, 120}, 34)), all,
             Linear({0, 90}, {0, 360}, {{0, hair}, {1, hairDark}}));
    }
    c.Fill(Ellipse({kHeadX, kHeadY + 5}, 92, 104), all, hairDark);
  } else {
    // Any other style is a rounded box 96 px each side of the head centre.
    c.Fill(RoundedBox({kHeadX - 96, kHeadY - 60, kHeadX + 96, kHeadY + 100}, 48), all,
           Linear({0, 100}, {0, 270}, {{0, hair}, {1, hairDark}}));
  }
  // Neck, arms and dress.
  c.Fill(RoundedBox({kHeadX - 22, kHeadY + 60, kHeadX + 22, kHeadY + 120}, 10), all, Shade(skin, 0.88));
  // The outline is 140 px wide at y 272 and widens to ±150 at the bottom edge.
  Shape dress = Polygon({{kHeadX - 70, 272}, {kHeadX + 70, 272}, {kHeadX + 88, 310}, {kHeadX + 150, kBodyHeight},
                         {kHeadX - 150, kBodyHeight}, {kHeadX - 88, 310}});
  c.Fill(Grow(dress, 8), all, [=](double x, double y) {
    // fold is a cosine of horizontal distance with a period of about 151 px (2π·24), peaking on
    // the centre line. t runs from 0 at y 270 to 1 at the bottom, so the colour drifts up to 80%
    // toward clothDark, and the brightening reaches 1.05 at the bottom centre.
    const double fold = 0.5 + 0.5 * std::cos((x - kHeadX) / 24.0);
    const double t = (y - 270) / (kBodyHeight - 270.0);
    return Shade(Mix(cloth, clothDark, t * 0.8), 0.95 + 0.1 * fold * t);
  });
  // Sleeves over the dress, a shade darker, and the hands.
  for (double side : {-1.0, 1.0}) {
    // Shoulders sit at x 140 and 300 and hands at x 102 and 338, so the arms slant outward.
    const Point shoulder{kHeadX + side * 80, 300};
    const Point hand{kHeadX + side * 118, 500};
    // The wider, darker capsule goes down first and the narrower one over it, leaving a dark rim.
    // Both share one light up and left of the head, and the hand circle sits 26 px below the arm's
    // end.
    c.Fill(Capsule(shoulder, hand, 27), all, Lit(Shade(cloth, 0.9), {kHeadX - 60, 260}, 420));
    c.Fill(Capsule({shoulder.x + side * 2, shoulder.y + 6}, hand, 22), all, Lit(cloth, {kHeadX - 60, 260}, 420));
    c.Fill(Circle({hand.x, hand.y + 26}, 19), all, Lit(skin, {hand.x - 8, hand.y + 14}, 40));
  }
  // Collar and a belt.
  c.Fill(Polygon({{kHeadX - 52, 270}, {kHeadX, 330}, {kHeadX + 52, 270}, {kHeadX + 30, 262}, {kHeadX, 300},
                  {kHeadX - 30, 262}}),
         all, trim);
  c.Fill(RoundedBox({kHeadX - 100, 420, kHeadX + 100, 438}, 6), all, Shade(trim, 0.9));
  // Head.
  c.Fill(Ellipse({kHeadX, kHeadY}, kHeadRx, kHeadRy), all, Lit(skin, {kHeadX - 30, kHeadY - 40}, 140));
  // These ellipses sit 72 px from centre, at the head's edges (radius 74).
  for (double side : {-1.0, 1.0}) {
    c.Fill(Ellipse({kHeadX + side * 72, kHeadY + 8}, 10, 18), all, Shade(skin, 0.93));
  }
  // Fringe over the forehead.
  Shape fringe = Intersect(Ellipse({kHeadX, kHeadY - 10}, 90, 100), Above([](double x) {
                             return 118 + 22 * std::abs(std::sin((x - kHeadX) / 26.0));
                           }));
  // The fringe keeps the ellipse above a wavy line at y 118 + 22|sin((x−220)/26)|, ranging
  // 118..140. The bob adds a larger ellipse on top.
  if (look.hairStyle == 1) fringe = Union(fringe, Ellipse({kHeadX, kHeadY - 50}, 96, 58));
  // A crown ellipse is always added. The gradient runs diagonally from hair lightened by Shade 1.2
  // to plain hair.
  c.Fill(Union(fringe, Ellipse({kHeadX, kHeadY - 62}, 84, 40)), all,
         Linear({kHeadX - 60, 60}, {kHeadX + 60, 150}, {{0, Shade(hair, 1.2)}, {1, hair}}));
  // A highlight arc on the hair.
  c.Fill(Subtract(Ellipse({kHeadX - 10, kHeadY - 62}, 60, 22), Ellipse({kHeadX - 10, kHeadY - 56}, 58, 20)), all,
         Hex(0xFFFFFF, 0.35));
  return c;
}

// Faces: eyes, brows and mouth drawn in face-box coordinates.
Canvas Face(uint32_t eyeColour, int mood) {
  Canvas c(kFaceW, kFaceH);
  const Box all{0, 0, kFaceW, kFaceH};
  const Colour ink = Hex(0x3A2A2A), iris = Hex(eyeColour);
  // The eyes are centred 36 px either side of the box centre (x 80), at y 42.
  for (double side : {-1.0, 1.0}) {
    const double ex = kFaceW / 2.0 + side * 36, ey = 42;
    // Mood 2 draws a crescent left by subtracting a lower ellipse.
    if (mood == 2) {
      // Closed, smiling eyes.
      c.Fill(Subtract(Ellipse({ex, ey + 4}, 15, 10), Ellipse({ex, ey + 9}, 15, 9)), all, ink);
    } else {
      // Mood 1 makes the eye, iris and lash 20% taller.
      const double open = mood == 1 ? 1.2 : 1.0;
      c.Fill(Ellipse({ex, ey}, 13, 16 * open), all, Hex(0xFFFFFF));
      c.Fill(Ellipse({ex, ey + 2}, 10, 13 * open), all, Linear({0, ey - 12}, {0, ey + 14}, {{0, Shade(iris, 0.6)}, {1, iris}}));
      c.Fill(Circle({ex, ey + 3}, 5), all, Hex(0x1E1620));
      c.Fill(Circle({ex - 4, ey - 4}, 3.2), all, Hex(0xFFFFFF));
      c.Fill(Capsule({ex - 14, ey - 15 * open}, {ex + 13, ey - 17 * open}, 2.4), all, ink);
    }
    // The brow runs from (ex−12, 12+tilt) to (ex+12, 12−tilt). Mood 3 raises each inner end 10 px
    // above the outer, mood 1 is flat, and other moods lower the inner end by 4 px.
    const double tilt = mood == 3 ? -side * 5 : (mood == 1 ? 0 : side * 2);
    c.Fill(Capsule({ex - 12, 12 + tilt}, {ex + 12, 12 - tilt}, 2.2), all, Shade(ink, 1.4));
  }
  const double mx = kFaceW / 2.0, my = 80;
  // Moods 0 and 2 both take the smile.
  switch (mood) {
    case 1:  // surprised
      c.Fill(Ellipse({mx, my}, 7, 9), all, Hex(0x8C3B3B));
      break;
    case 3:  // troubled
      c.Fill(Subtract(Ellipse({mx, my + 6}, 12, 7), Ellipse({mx, my + 10}, 12, 6)), all, Hex(0x8C3B3B));
      break;
    default:  // smile
      c.Fill(Subtract(Ellipse({mx, my - 2}, 14, 9), Ellipse({mx, my - 6}, 15, 8)), all, Hex(0x8C3B3B));
      break;
  }
  return c;
}

Canvas Blush() {
  Canvas c(kFaceW, kFaceH);
  for (double side : {-1.0, 1.0}) {
    // Cheeks sit 48 px either side of centre at y 66. The radial fade reaches zero at 18 px, which
    // is the ellipse's horizontal radius, so vertically (radius 9) it fades only halfway.
    const Point p{kFaceW / 2.0 + side * 48, 66};
    c.Fill(Ellipse(p, 18, 9), {0, 0, kFaceW, kFaceH}, Radial(p, 18, {{0, Hex(0xF27A8A, 0.55)}, {1, Hex(0xF27A8A, 0)}}));
  }
  return c;
}

Canvas Ribbon(uint32_t colour) {
  Canvas c(140, 80);
  const Box all{0, 0, 140, 80};
  const Colour col = Hex(colour);
  // Both triangles meet at the knot (70,40), each darker toward its outer end.
  c.Fill(Polygon({{70, 40}, {8, 8}, {14, 72}}), all, Linear({8, 0}, {70, 0}, {{0, Shade(col, 0.8)}, {1, col}}));
  c.Fill(Polygon({{70, 40}, {132, 8}, {126, 72}}), all, Linear({132, 0}, {70, 0}, {{0, Shade(col, 0.8)}, {1, col}}));
  c.Fill(Circle({70, 40}, 13), all, Shade(col, 1.15));
  return c;
}

Canvas Glasses() {
  Canvas c(kFaceW, 50);
  const Box all{0, 0, kFaceW, 50};
  for (double side : {-1.0, 1.0}) {
    const Point p{kFaceW / 2.0 + side * 36, 25};
    // A frame is the outer rounded box minus the inner one; the lens fill below uses the same
    // inner box at low alpha.
    c.Fill(Subtract(RoundedBox({p.x - 25, p.y - 18, p.x + 25, p.y + 18}, 12),
                    RoundedBox({p.x - 21, p.y - 14, p.x + 21, p.y + 14}, 9)),
           all, Hex(0x3B3F58));
    c.Fill(RoundedBox({p.x - 21, p.y - 14, p.x + 21, p.y + 14}, 9), all, Hex(0xBFE4FF, 0.18));
  }
  // The bridge spans the 22 px between the inner frame edges at x 69 and 91.
  c.Fill(Capsule({kFaceW / 2.0 - 11, 22}, {kFaceW / 2.0 + 11, 22}, 2.2), all, Hex(0x3B3F58));
  return c;
}

Canvas HairClip() {
  Canvas c(70, 70);
  std::vector<Point> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points alternate radius 32 and 14 every 36°, starting straight up, giving a five-pointed
    // star.
    const double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 5;
    const double r = i % 2 == 0 ? 32 : 14;
    star.push_back({35 + r * std::cos(a), 36 + r * std::sin(a)});
  }
  c.Fill(Polygon(star), {0, 0, 70, 70}, Radial({30, 28}, 36, {{0, Hex(0xFFF6B0)}, {1, Hex(0xF2B33A)}}));
  return c;
}

}  // namespace

// For each character, pushes the body, faces _f1.._f4 for moods 0..3, and a _full composite, then
// the shared blush and the three accessories; push order fixes output order.
void AddCharacters(std::vector<Picture>& out) {
  const Look looks[3] = {
      {0xE0895A, 0xA9552F, 0xFCE3D2, 0x4F7FD0, 0x2E4E92, 0xFFFFFF, 0},  // A: auburn, blue dress
      {0x3A3350, 0x1E1A2E, 0xF8DCC8, 0x5FA56B, 0x39704A, 0xF2E6C8, 1},  // B: dark bob, green
      {0xF2D37A, 0xC99E3E, 0xFFE8DA, 0xD86A8F, 0x9B3F64, 0xFFF3F7, 2},  // C: blonde tails, pink
  };
  const char* names[3] = {"a", "b", "c"};
  const uint32_t eyes[3] = {0x3E7A4E, 0x6B4A9E, 0x3F73C4};
  // Built once and used both in the composites and as standalone pictures.
  const Canvas accessories[3] = {Ribbon(0xE04A5F), Glasses(), HairClip()};
  const char* accessoryNames[3] = {"chr_a_ribbon", "chr_b_glasses", "chr_c_clip"};
  // Where each accessory sits on its body (the same offsets as the character definitions).
  const int accessoryAt[3][2] = {{250, 40}, {140, 157}, {100, 80}};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::string("chr_") + names[i];
    const Canvas body = Body(looks[i]);
    out.push_back({n + "_body", body, true});
    for (int mood = 0; mood < 4; ++mood) {
      out.push_back({n + "_f" + std::to_string(mood + 1), Face(eyes[i], mood), true});
    }
    // The whole character in one picture, for free placement (which draws bodies only).
    Canvas full = body;
    // full is a copy, so the pushed body stays bare. Character b gets mood 2 (closed eyes) and the
    // others mood 0. The accessory is drawn last, over face and hair.
    full.Draw(Face(eyes[i], i == 1 ? 2 : 0), kFaceX, kFaceY);
    full.Draw(accessories[i], accessoryAt[i][0], accessoryAt[i][1]);
    out.push_back({n + "_full", full, true});
  }
  out.push_back({"chr_blush", Blush(), true});
  for (int i = 0; i < 3; ++i) out.push_back({accessoryNames[i], accessories[i], true});
}

}  // namespace demo_art
