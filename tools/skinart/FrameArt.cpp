// Form frame, caption bar, panel, edit frame and menu borders.

#include <algorithm>

#include "Layout.h"
#include "MasterArt.h"
#include "Palette.h"

namespace wt::skinart {
namespace {

using namespace layout;

// [FORM]: a dark 4-pixel band around the client (the client itself is the section colour,
// the centre is never painted), a one-pixel outline, rounded bottom corners. Its top rows are
// always covered by the caption bar.
void PaintFormFrame(Canvas& c, Box f, Rgb outline) {
  PaintRoundBox(c, f, {.radius = 4.0, .corners = kAllCorners, .border = outline,
                       .face = [f](int x, int y) {
                         bool inside = x >= 4 && y >= 4 && x < f.w - 4 && y < f.h - 4;
                         return inside ? pal::kClient : pal::kTitle;
                       },
                       .backdrop = pal::kTitle});
}

// [FORMTITLE]: rounded top corners (key pixels there show the shadow), an outline that joins
// the frame's, a one-pixel highlight under the top edge that fades into the bar over a few
// rows, and a dark seam on the last row against the client. Rows 9 to 13 are stretched to
// the caption height, so they are flat.
void PaintCaptionBar(Canvas& c, Box f, Rgb outline, Rgb highlight) {
  PaintRoundBox(c, f, {.radius = 6.0, .corners = kTopCorners, .border = outline,
                       .face = [highlight, f](int, int y) {
                         if (y == f.h - 1) return Rgb{22, 19, 19};
                         if (y == 1) return highlight;
                         if (y < 8) return Mix(Mix(highlight, pal::kTitle, 0.55), pal::kTitle, (y - 2) / 6.0);
                         return pal::kTitle;
                       },
                       .backdrop = pal::kTitle, .border_bottom = false});
}

// [PANEL]: a quiet raised edge: a dark outer line, a light line on the top and left, a shade
// on the bottom and right; one key pixel in each corner.
void PaintPanel(Canvas& c, Box f) {
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      bool outer = x == 0 || y == 0 || x == f.w - 1 || y == f.h - 1;
      bool light = !outer && (x == 1 || y == 1) && x < f.w - 2 && y < f.h - 2;
      bool shade = !outer && (x == f.w - 2 || y == f.h - 2);
      Rgb p = outer ? Rgb{30, 25, 25} : light ? Rgb{58, 49, 49} : shade ? Rgb{39, 32, 32} : pal::kClient;
      c.Set(f.x + x, f.y + y, p);
    }
  }
  for (int cx : {0, f.w - 1})
    for (int cy : {0, f.h - 1}) c.Set(f.x + cx, f.y + cy, kKey);
}

// [EDIT]: two-pixel frame around a black field: the outer line, and an inner line that sinks
// the field (darker at the top). The hot frame's outer line is rose; [BAR] and [HINT] use that
// line alone (one-pixel margins), so it is complete with its own key corners.
void PaintEditFrame(Canvas& c, Box f, Rgb outer, Rgb inner, Rgb inner_top) {
  PaintRoundBox(c, f, {.radius = 2.0, .corners = kAllCorners, .border = outer,
                       .face = [f, inner, inner_top](int x, int y) {
                         if (y == 1) return inner_top;
                         bool ring = x == 1 || x == f.w - 2 || y == f.h - 2;
                         return ring ? inner : pal::kEditBg;
                       },
                       .backdrop = pal::kClient});
}

// [MAINMENU]: popup menu border, square (menus are separate windows); outline, a highlight
// ring, then the menu colour.
void PaintMenuBorder(Canvas& c, Box f) {
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      int ring = std::min(std::min(x, y), std::min(f.w - 1 - x, f.h - 1 - y));
      c.Set(f.x + x, f.y + y, ring == 0 ? Rgb{96, 74, 79} : ring == 1 ? Rgb{70, 58, 59} : pal::kMenu);
    }
  }
}

// [MENUITEM] and [SELECTION]: the hot item's outline (only the hot state paints it): rose line,
// a softer inner column on the sides, the centre is left to the gradient.
void PaintSelection(Canvas& c, Box f) {
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      bool edge = x == 0 || y == 0 || x == f.w - 1 || y == f.h - 1;
      bool side = x == 1 || x == f.w - 2;
      c.Set(f.x + x, f.y + y, edge ? pal::kRose : side ? Rgb{96, 62, 68} : Rgb{60, 40, 44});
    }
  }
  for (int cx : {0, f.w - 1})
    for (int cy : {0, f.h - 1}) c.Set(f.x + cx, f.y + cy, kKey);
}

}  // namespace

void PaintFrames(Canvas& c) {
  PaintFormFrame(c, Frame(kForm, 2, 0), pal::kOutlineInactive);
  PaintFormFrame(c, Frame(kForm, 2, 1), pal::kOutlineActive);
  PaintCaptionBar(c, Frame(kFormTitle, 2, 0), pal::kOutlineInactive, Rgb{44, 41, 41});
  PaintCaptionBar(c, Frame(kFormTitle, 2, 1), pal::kOutlineActive, Rgb{62, 50, 52});
  PaintPanel(c, kPanel);
  PaintEditFrame(c, Frame(kEdit, 2, 0), Rgb{80, 66, 68}, Rgb{16, 13, 13}, Rgb{8, 6, 6});
  PaintEditFrame(c, Frame(kEdit, 2, 1), pal::kRose, Rgb{58, 34, 38}, Rgb{40, 22, 25});
  PaintMenuBorder(c, kMainMenu);
  PaintSelection(c, kMenuItem);
}

}  // namespace wt::skinart
