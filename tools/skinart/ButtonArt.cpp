// Push buttons ([BUTTON], [BUTTON_HUGE]), the small speed button of the edits, its region, the
// size grip and the small rounded button of scroll bars and combo boxes.

#include <algorithm>
#include <cmath>

#include "Layout.h"
#include "MasterArt.h"
#include "Palette.h"

namespace wt::skinart {
namespace {

using namespace layout;

// A button face: border, a highlight row under the top edge (a shadow row when pressed), and a
// vertical gradient top -> mid over the fixed top part, mid -> bottom over the stretched middle,
// then flat to the bottom edge.
struct ButtonLook {
  Rgb border, first_row, top, mid, bottom;
};

ButtonLook LookFor(ButtonState s) {
  switch (s) {
    case ButtonState::Normal: return {{90, 72, 75}, {94, 79, 81}, {68, 57, 59}, {57, 48, 49}, {49, 41, 42}};
    case ButtonState::Hot: return {{184, 120, 128}, {142, 104, 110}, {96, 72, 76}, {78, 59, 62}, {64, 47, 50}};
    case ButtonState::Pressed: return {{126, 90, 96}, {17, 14, 14}, {29, 24, 25}, {37, 30, 31}, {44, 36, 37}};
  }
  return {};
}

// Face colour of row y: top -> mid over [2, a), flat mid over [a, b), mid -> bottom over [b, c),
// flat bottom from c on. The flat runs are where the painter stretches or tiles.
struct Rows {
  int a, b, c;
};

Rgb FaceRow(const ButtonLook& look, int y, Rows r) {
  if (y <= 1) return look.first_row;
  if (y < r.a) return Mix(look.top, look.mid, double(y - 2) / std::max(1, r.a - 2));
  if (y < r.b) return look.mid;
  if (y < r.c) return Mix(look.mid, look.bottom, double(y - r.b) / std::max(1, r.c - r.b));
  return look.bottom;
}

void PaintPushButton(Canvas& c, Box f, ButtonState s, double radius, Rows rows, Rgb backdrop) {
  ButtonLook look = LookFor(s);
  PaintRoundBox(c, f, {.radius = radius, .corners = kAllCorners, .border = look.border,
                       .face = [look, rows](int, int y) { return FaceRow(look, y, rows); },
                       .backdrop = backdrop});
}

// "SPEEDBUTTON_SMALL": a masked rounded outline (picture above, mask below: black opaque,
// white transparent), so the hot gradient of the section shows inside and the edit around it.
void PaintSpeedButtonSmall(Canvas& c) {
  const Rgb outlines[] = {{90, 72, 75}, pal::kRose, pal::kRoseDim};
  for (int s = 0; s < 3; ++s) {
    Box f = Frame(kSpeedSmall, 3, s);
    int h = f.h / 2;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < f.w; ++x) {
        double outer = RoundBoxCoverage(x, y, f.w, h, 3.0, kAllCorners);
        double inner = RoundBoxCoverage(x - 1, y - 1, f.w - 2, h - 2, 2.0, kAllCorners);
        // Like key pixels elsewhere, barely covered corner pixels are fully transparent.
        double edge = outer < 1.0 / 3 ? 0.0 : std::max(0.0, outer - inner);
        Rgb pic = outlines[s];
        double opacity = edge;
        if (edge < 0.5 && y == 1 && inner > 0.5) {  // the top highlight, or the pressed shadow
          pic = s == 2 ? Rgb{0, 0, 0} : Rgb{255, 226, 226};
          opacity = s == 2 ? 0.45 : 0.16;
        }
        auto m = static_cast<std::uint8_t>(255 - std::lround(255 * std::min(1.0, opacity)));
        c.Set(f.x + x, f.y + y, opacity > 0 ? pic : kKey);
        c.Set(f.x + x, f.y + h + y, {m, m, m});
      }
    }
  }
}

// "LRGN": the speed button's shape, a filled rounded square.
void PaintSpeedRegion(Canvas& c) {
  PaintRoundBox(c, kSpeedRegion, {.radius = 3.0, .corners = kAllCorners, .border = {90, 72, 75},
                                  .face = [](int, int) { return Rgb{64, 52, 54}; },
                                  .backdrop = pal::kClient});
}

// "GRIPIMAGE": six raised dots in the bottom-right triangle.
void PaintGrip(Canvas& c) {
  c.Fill(kGrip, kKey);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i + j < 2) continue;
      int x = kGrip.x + 2 + 4 * i, y = kGrip.y + 5 + 4 * j;
      c.Set(x, y, {110, 90, 94});
      c.Set(x + 1, y, {84, 68, 71});
      c.Set(x, y + 1, {84, 68, 71});
      c.Set(x + 1, y + 1, {20, 17, 17});
    }
  }
}

}  // namespace

void PaintButtons(Canvas& c) {
  for (int s = 0; s < 3; ++s) {
    auto state = static_cast<ButtonState>(s);
    // Rows 11..21 stretch; rows 22..24 stay flat (row 24 of the hot frame is "HOTPATTERN").
    Box frame = Frame(kButton, 3, s);
    PaintPushButton(c, frame, state, 3.5, {11, 11, 22}, pal::kClient);
    // The texture strip starts two pixels in, where the bottom corners still curve: those two
    // pixels give up their softening so the strip is one flat colour.
    c.HLine(frame.x + 2, frame.Right() - 2, frame.y + 24, LookFor(state).bottom);
    PaintPushButton(c, Frame(kSmallButton, 3, s), state, 3.0, {4, 4, 11}, pal::kClient);
  }
  PaintSpeedButtonSmall(c);
  PaintSpeedRegion(c);
  PaintGrip(c);
}

PixelBitmap PaintHuge() {
  PixelBitmap huge(kHugeWidth, kHugeHeight);
  Canvas c(huge);
  // Margins 31 leave a 2 x 2 centre that is tiled: rows 31 and 32 must be alike. A button lower
  // than 64 pixels loses rows from the middle of the frame (its margins shrink), so the shading
  // runs only in the top and bottom 12 rows and the middle is flat: any button from 24 pixels up
  // shows no seam where the top half meets the bottom half.
  for (int s = 0; s < 3; ++s)
    PaintPushButton(c, {s * 64, 0, 64, 64}, static_cast<ButtonState>(s), 9.0, {12, 52, 62}, pal::kClient);
  return huge;
}

}  // namespace wt::skinart
