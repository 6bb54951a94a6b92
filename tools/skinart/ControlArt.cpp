// Items of the sections the program's own windows do not place: scroll and combo arrows,
// tabs on four sides, scroll tracks, the page frame, the progress fill, the group box line and
// the status bar edge.

#include <algorithm>

#include "Layout.h"
#include "MasterArt.h"
#include "Palette.h"

namespace wt::skinart {
namespace {

using namespace layout;

const std::initializer_list<std::string_view> kArrowUpGlyph = {
    "   #   ",
    "  ###  ",
    " ##### ",
    "*#####*",
};
const std::initializer_list<std::string_view> kArrowDownGlyph = {
    "*#####*",
    " ##### ",
    "  ###  ",
    "   #   ",
};
const std::initializer_list<std::string_view> kArrowLeftGlyph = {
    "   *",
    "  ##",
    " ###",
    "####",
    " ###",
    "  ##",
    "   *",
};
const std::initializer_list<std::string_view> kArrowRightGlyph = {
    "*   ",
    "##  ",
    "### ",
    "####",
    "### ",
    "##  ",
    "*   ",
};

// Arrows lie on the small button face; their soft pixels blend towards it.
constexpr Rgb kArrowGround{57, 48, 49};

void PaintArrow(Canvas& c, Box item, std::initializer_list<std::string_view> glyph) {
  const Rgb colors[] = {pal::kText, pal::kTextHot, pal::kTextPressed};
  int w = StampWidth(glyph), h = static_cast<int>(glyph.size());
  for (int s = 0; s < 3; ++s) {
    Box f = Frame(item, 3, s);
    c.Fill(f, kArrowGround);
    Stamp(c, f.x + (f.w - w) / 2, f.y + (f.h - h) / 2, glyph, colors[s]);
    KeyOut(c, f, kArrowGround);
  }
}

enum class TabSide { Top, Bottom, Left, Right };

// Tab looks: 0 normal, 1 hot, 2 selected (joins the page below it, so it has no bottom edge).
void PaintTabFrame(Canvas& c, Box f, int state) {
  const bool selected = state == 2;
  Rgb border = state == 1 ? Rgb{150, 102, 108} : selected ? Rgb{104, 82, 86} : Rgb{74, 60, 62};
  Rgb first = state == 1 ? Rgb{98, 78, 81} : selected ? Rgb{84, 70, 72} : Rgb{52, 45, 45};
  Rgb top = state == 1 ? Rgb{64, 52, 54} : selected ? Rgb{58, 48, 49} : Rgb{40, 34, 34};
  Rgb bottom = state == 1 ? Rgb{52, 43, 44} : selected ? pal::kClient : Rgb{34, 29, 29};
  PaintRoundBox(c, f, {.radius = 4.0, .corners = kTopCorners, .border = border,
                       .face = [=](int, int y) {
                         if (y == 1) return first;
                         return Mix(top, bottom, std::min(1.0, double(y - 2) / std::max(1, f.h - 4)));
                       },
                       .backdrop = pal::kClient, .border_bottom = !selected});
}

// The top tab is drawn once and turned for the other sides: flipped for the bottom, transposed
// for the left (its top edge becomes the left edge), transposed and mirrored for the right.
void PaintTabs(Canvas& c) {
  PixelBitmap tab(24, 20);
  Canvas t(tab);
  for (int s = 0; s < 3; ++s) {
    t.Fill({0, 0, 24, 20}, kKey);
    PaintTabFrame(t, {0, 0, 24, 20}, s);
    Box top = Frame(kTabTop, 3, s), bottom = Frame(kTabBottom, 3, s);
    Box left = Frame(kTabLeft, 3, s), right = Frame(kTabRight, 3, s);
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 24; ++x) {
        Rgb p = t.Get(x, y);
        c.Set(top.x + x, top.y + y, p);
        c.Set(bottom.x + x, bottom.y + 19 - y, p);
        c.Set(left.x + y, left.y + x, p);
        c.Set(right.x + 19 - y, right.y + x, p);
      }
    }
  }
}

void PaintTrack(Canvas& c) {
  for (int s = 0; s < 2; ++s) {
    Box f = Frame(kTrack, 2, s);
    Rgb inner = s == 0 ? Rgb{33, 28, 28} : Rgb{40, 33, 33};
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        bool edge = x == 0 || y == 0 || x == f.w - 1 || y == f.h - 1;
        c.Set(f.x + x, f.y + y, edge ? Rgb{26, 22, 22} : inner);
      }
  }
}

void PaintPageFrame(Canvas& c) {
  Box f = kPageFrame;
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      int ring = std::min(std::min(x, y), std::min(f.w - 1 - x, f.h - 1 - y));
      c.Set(f.x + x, f.y + y, ring == 0 ? Rgb{92, 74, 78} : ring == 1 ? Rgb{52, 43, 43} : pal::kClient);
    }
}

void PaintProgress(Canvas& c) {
  PaintRoundBox(c, kProgress, {.radius = 2.0, .corners = kAllCorners, .border = {132, 74, 84},
                               .face = [](int, int y) {
                                 if (y == 1) return Rgb{226, 152, 160};
                                 return Mix(Rgb{196, 112, 124}, Rgb{156, 80, 92}, (y - 2) / 5.0);
                               },
                               .backdrop = {20, 16, 16}});
}

void PaintGroupFrame(Canvas& c) {
  PaintRoundBox(c, kGroupFrame, {.radius = 2.5, .corners = kAllCorners, .border = {84, 68, 71},
                                 .face = [](int, int) { return pal::kClient; },
                                 .backdrop = pal::kClient});
}

void PaintStatusFrame(Canvas& c) {
  Box f = kStatusFrame;
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      c.Set(f.x + x, f.y + y, y == 0 ? Rgb{22, 19, 19} : y == 1 ? Rgb{58, 49, 49} : Rgb{38, 32, 32});
}

}  // namespace

void PaintControls(Canvas& c) {
  PaintArrow(c, kArrowUp, kArrowUpGlyph);
  PaintArrow(c, kArrowDown, kArrowDownGlyph);
  PaintArrow(c, kArrowLeft, kArrowLeftGlyph);
  PaintArrow(c, kArrowRight, kArrowRightGlyph);
  PaintTabs(c);
  PaintTrack(c);
  PaintPageFrame(c);
  PaintProgress(c);
  PaintGroupFrame(c);
  PaintStatusFrame(c);
}

}  // namespace wt::skinart
