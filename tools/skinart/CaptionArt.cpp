// Caption buttons: the big set ("BICON*", "BICLOSEALONE") hangs from the top edge of the frame
// (square top, rounded bottom corners); the small set ("SICON*") sits centred in a dialog's
// caption (all corners rounded). Close buttons are red in every state; the others show only
// their glyph at rest and a box when hot or pressed, so the caption stays quiet.

#include "Layout.h"
#include "MasterArt.h"
#include "Palette.h"

namespace wt::skinart {
namespace {

using namespace layout;

using Glyph = std::initializer_list<std::string_view>;

// The big set is 8 or 9 columns wide and the small set is 7, each sized for its own caption
// height.
const Glyph kCloseBig = {
    "#*    *#",
    "*#*  *#*",
    " *#**#* ",
    "  *##*  ",
    "  *##*  ",
    " *#**#* ",
    "*#*  *#*",
    "#*    *#",
};
const Glyph kCloseSmall = {
    "#*   *#",
    "*#* *#*",
    " *#*#* ",
    "  *#*  ",
    " *#*#* ",
    "*#* *#*",
    "#*   *#",
};
const Glyph kMaxBig = {
    "#########",
    "#########",
    "#       #",
    "#       #",
    "#       #",
    "#       #",
    "#########",
};
const Glyph kMaxSmall = {
    "#######",
    "#######",
    "#     #",
    "#     #",
    "#     #",
    "#######",
};
const Glyph kRestoreBig = {
    "  #######",
    "  #######",
    "  #     #",
    "####### #",
    "####### #",
    "#     ###",
    "#     #  ",
    "#######  ",
};
const Glyph kRestoreSmall = {
    "  #####",
    "  #   #",
    "##### #",
    "##### #",
    "#   ###",
    "#####  ",
};
const Glyph kMinBig = {
    "########",
    "########",
};
const Glyph kMinSmall = {
    "#######",
    "#######",
};
// Help has one glyph, which GlyphFor returns for both sizes.
const Glyph kHelp = {
    " *###* ",
    "*#* *#*",
    "    *#*",
    "   *#* ",
    "  *#*  ",
    "  *#*  ",
    "       ",
    "  *#*  ",
};

// Returns null for CaptionGlyph::None, so the plain title button gets its box but no glyph. The
// final return covers values outside the enum.
const Glyph* GlyphFor(CaptionGlyph g, CaptionSize size) {
  bool big = size == CaptionSize::Big;
  switch (g) {
    case CaptionGlyph::Close: return big ? &kCloseBig : &kCloseSmall;
    case CaptionGlyph::Max: return big ? &kMaxBig : &kMaxSmall;
    case CaptionGlyph::Restore: return big ? &kRestoreBig : &kRestoreSmall;
    case CaptionGlyph::Min: return big ? &kMinBig : &kMinSmall;
    case CaptionGlyph::Help: return &kHelp;
    case CaptionGlyph::None: return nullptr;
  }
  return nullptr;
}

void StampCentred(Canvas& c, Box box, const Glyph& glyph, Rgb color, int shift, int baseline_rows) {
  int w = StampWidth(glyph), h = static_cast<int>(glyph.size());
  // The +1 rounds the left margin up. For example, a box 17 wide with an 8-wide glyph gives (17 -
  // 8 + 1) / 2 = 5.
  int x = box.x + (box.w - w + 1) / 2 + shift;
  // Minimise glyphs sit where the bottom of the others is; everything else is centred.
  int y = baseline_rows > 0 ? box.y + (box.h + baseline_rows) / 2 - h : box.y + (box.h - h) / 2;
  Stamp(c, x, y + shift, glyph, color);
}

}  // namespace

void PaintCaptionButton(Canvas& c, Box box, CaptionGlyph g, CaptionSize size, ButtonState state,
                        bool over_existing) {
  const bool big = size == CaptionSize::Big;
  const bool close = g == CaptionGlyph::Close;
  const unsigned corners = big ? kBottomCorners : kAllCorners;
  const double radius = big ? 3.5 : 3.0;
  // A pressed button moves its glyph one pixel right and one pixel down.
  const int shift = state == ButtonState::Pressed ? 1 : 0;
  Rgb glyph_color;
  if (close) {
    Rgb edge = state == ButtonState::Hot ? pal::kRedHotEdge : pal::kRedEdge;
    Rgb top = state == ButtonState::Hot ? pal::kRedHotTop
              : state == ButtonState::Pressed ? pal::kRedPressedTop : pal::kRedTop;
    Rgb bottom = state == ButtonState::Hot ? pal::kRedHotBottom
                 : state == ButtonState::Pressed ? pal::kRedPressedBottom : pal::kRedBottom;
    // Row 1 is a shade of the top colour when pressed. Otherwise it is the top colour moved a
    // quarter of the way towards pale pink, giving a highlight.
    Rgb shine = state == ButtonState::Pressed ? Scale(top, 0.8) : Mix(top, Rgb{255, 200, 200}, 0.25);
    PaintRoundBox(c, box, {.radius = radius, .corners = corners, .border = edge,
                           .face = [=](int, int y) {
                             if (y == 1) return shine;
                             // From row 2, the face blends top to bottom over h - 4 rows. The
                             // max(1, ...) keeps boxes 4 rows or shorter from dividing by zero.
                             // For example, with h 17, row 2 is pure top and row 15 is pure
                             // bottom.
                             return Mix(top, bottom, double(y - 2) / std::max(1, box.h - 4));
                           },
                           .backdrop = pal::kTitle, .over_existing = over_existing});
    glyph_color = state == ButtonState::Hot ? Rgb{255, 255, 255}
                  : state == ButtonState::Pressed ? Rgb{236, 196, 196} : Rgb{255, 228, 228};
  } else if (state == ButtonState::Normal) {
    c.Fill(box, pal::kTitle);
    glyph_color = pal::kText;
  } else {
    bool hot = state == ButtonState::Hot;
    Rgb edge = hot ? Rgb{128, 96, 101} : Rgb{92, 72, 76};
    Rgb top = hot ? Rgb{80, 64, 67} : Rgb{30, 25, 26};
    Rgb bottom = hot ? Rgb{64, 51, 53} : Rgb{40, 33, 34};
    Rgb first = hot ? Rgb{104, 84, 87} : Rgb{18, 15, 15};
    PaintRoundBox(c, box, {.radius = radius, .corners = corners, .border = edge,
                           .face = [=](int, int y) {
                             if (y == 1) return first;
                             return Mix(top, bottom, double(y - 2) / std::max(1, box.h - 4));
                           },
                           .backdrop = pal::kTitle, .over_existing = over_existing});
    glyph_color = hot ? pal::kTextHot : pal::kTextPressed;
  }
  if (const Glyph* glyph = GlyphFor(g, size)) {
    // Baseline 7 and 6 match the heights of kMaxBig and kMaxSmall, so minimise bars line up with
    // the bottom of the maximise glyphs.
    int baseline = g == CaptionGlyph::Min ? (big ? 7 : 6) : 0;
    StampCentred(c, box, *glyph, glyph_color, shift, baseline);
  }
  // Only resting non-close buttons are keyed. Close buttons and the hot and pressed boxes keep
  // their painted face.
  if (!close && state == ButtonState::Normal) KeyOut(c, box, pal::kTitle);
}

void PaintCaptionButtons(Canvas& c) {
  struct Item {
    Box box;
    CaptionGlyph glyph;
    CaptionSize size;
  };
  const Item items[] = {
      {kBigClose, CaptionGlyph::Close, CaptionSize::Big},
      {kBigCloseAlone, CaptionGlyph::Close, CaptionSize::Big},
      {kBigMax, CaptionGlyph::Max, CaptionSize::Big},
      {kBigNorm, CaptionGlyph::Restore, CaptionSize::Big},
      {kBigMin, CaptionGlyph::Min, CaptionSize::Big},
      {kBigHelp, CaptionGlyph::Help, CaptionSize::Big},
      {kTitleButton, CaptionGlyph::None, CaptionSize::Big},
      {kSmallClose, CaptionGlyph::Close, CaptionSize::Small},
      {kSmallMax, CaptionGlyph::Max, CaptionSize::Small},
      {kSmallMin, CaptionGlyph::Min, CaptionSize::Small},
  };
  // Each item gets three frames. The index s runs from 0 to 2 and is cast to ButtonState, so the
  // frames follow the enum's order: Normal, Hot, Pressed.
  for (const Item& item : items)
    for (int s = 0; s < 3; ++s)
      PaintCaptionButton(c, Frame(item.box, 3, s), item.glyph, item.size, static_cast<ButtonState>(s));
}

}  // namespace wt::skinart
