// Check boxes, radio buttons, the small check boxes and the masked menu check "CHECK". The
// marks are drawn pixel by pixel so that they stay crisp at 15 x 15.

#include <algorithm>
#include <cmath>

#include "Layout.h"
#include "MasterArt.h"
#include "Palette.h"

namespace wt::skinart {
namespace {

using namespace layout;

const std::initializer_list<std::string_view> kCheckMark = {
    "       *#",
    "      *##",
    "#*   *##*",
    "##* *##* ",
    "*##*##*  ",
    " *###*   ",
    "  *#*    ",
};
const std::initializer_list<std::string_view> kSmallMark = {
    "    *#",
    "#* *#*",
    "*#*#* ",
    " *#*  ",
};

struct BoxLook {
  Rgb border, field, field_top, mark;
};

BoxLook LookFor(int state) {
  switch (state) {
    case 1: return {pal::kRose, {30, 20, 22}, {20, 13, 14}, {255, 230, 230}};
    case 2: return {pal::kRoseDim, {46, 32, 34}, {32, 22, 24}, pal::kTextPressed};
    default: return {{104, 86, 89}, {14, 11, 11}, {6, 4, 4}, pal::kTextHot};
  }
}

void PaintBox(Canvas& c, Box f, const BoxLook& look, double radius) {
  PaintRoundBox(c, f, {.radius = radius, .corners = kAllCorners, .border = look.border,
                       .face = [look](int, int y) { return y == 1 ? look.field_top : look.field; },
                       .backdrop = pal::kClient});
}

// A filled disc of radius r centred at (cx, cy), by coverage.
void Disc(Canvas& c, double cx, double cy, double r, Rgb color) {
  for (int y = static_cast<int>(cy - r) - 1; y <= cy + r + 1; ++y) {
    for (int x = static_cast<int>(cx - r) - 1; x <= cx + r + 1; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 6; ++sy)
        for (int sx = 0; sx < 6; ++sx)
          if (std::hypot(x + (sx + 0.5) / 6 - cx, y + (sy + 0.5) / 6 - cy) <= r) ++inside;
      c.Over(x, y, color, inside / 36.0);
    }
  }
}

void PaintCheckBoxes(Canvas& c) {
  for (int s = 0; s < 3; ++s) {
    BoxLook look = LookFor(s);
    PaintBox(c, Frame(kBoxUnchecked, 3, s), look, 3.0);
    Box checked = Frame(kBoxChecked, 3, s);
    PaintBox(c, checked, look, 3.0);
    Stamp(c, checked.x + 3, checked.y + 4, kCheckMark, look.mark);
    Box grayed = Frame(kBoxGrayed, 3, s);
    PaintBox(c, grayed, look, 3.0);
    Rgb square = s == 1 ? Rgb{196, 140, 146} : s == 2 ? Rgb{136, 100, 104} : Rgb{156, 116, 120};
    PaintRoundBox(c, {grayed.x + 4, grayed.y + 4, 7, 7},
                  {.radius = 1.5, .corners = kAllCorners, .border = square,
                   .face = [square](int, int) { return square; }, .backdrop = look.field,
                   .key_outside = false});
  }
  BoxLook small = LookFor(0);
  PaintBox(c, kSmallUnchecked, small, 2.0);
  PaintBox(c, kSmallChecked, small, 2.0);
  Stamp(c, kSmallChecked.x + 2, kSmallChecked.y + 2, kSmallMark, small.mark);
  PaintBox(c, kSmallGrayed, small, 2.0);
  c.Fill({kSmallGrayed.x + 3, kSmallGrayed.y + 3, 3, 3}, {156, 116, 120});
}

void PaintRadios(Canvas& c) {
  for (int s = 0; s < 3; ++s) PaintBox(c, Frame(kRadioUnchecked, 3, s), LookFor(s), 7.5);
  BoxLook look = LookFor(0);
  PaintBox(c, kRadioChecked, look, 7.5);
  Disc(c, kRadioChecked.x + 7.5, kRadioChecked.y + 7.5, 3.0, look.mark);
}

// "CHECK": the menu check mark, normal and hot, each picture above its mask. The picture is
// the mark's colour everywhere; the mask (black opaque, white transparent) carries the shape
// with grey edges.
void PaintMenuCheck(Canvas& c) {
  const Rgb colors[] = {pal::kText, pal::kTextHot};
  for (int s = 0; s < 2; ++s) {
    Box f = Frame(kCheck, 2, s);
    int h = f.h / 2;
    PixelBitmap shape(f.w, h);
    Canvas sc(shape);
    Stamp(sc, 3, 4, kCheckMark, {255, 255, 255});
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < f.w; ++x) {
        auto m = static_cast<std::uint8_t>(255 - sc.Alpha(x, y));
        c.Set(f.x + x, f.y + y, colors[s]);
        c.Set(f.x + x, f.y + h + y, {m, m, m});
      }
    }
  }
}

}  // namespace

void PaintChecks(Canvas& c) {
  PaintCheckBoxes(c);
  PaintRadios(c);
  PaintMenuCheck(c);
}

}  // namespace wt::skinart
