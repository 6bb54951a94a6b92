#include "ExtraArt.h"

#include "Layout.h"
#include "Palette.h"

namespace wt::skinart {
namespace {

using Glyph = std::initializer_list<std::string_view>;

const Glyph kFile = {
    "#######   ",
    "#     ##  ",
    "#     #*# ",
    "#     ####",
    "#        #",
    "# ++++++ #",
    "#        #",
    "# ++++++ #",
    "#        #",
    "# ++++   #",
    "#        #",
    "##########",
};
const Glyph kFolder = {
    " *###*        ",
    "*#...#*       ",
    "#.....#######*",
    "#............#",
    "##############",
    "#............#",
    "#............#",
    "#............#",
    "#............#",
    "*############*",
};
const Glyph kDate = {
    "  #      #  ",
    "############",
    "############",
    "#          #",
    "# ## ## ## #",
    "#          #",
    "# ## ## ## #",
    "#          #",
    "# ## ##    #",
    "#          #",
    "############",
};
const Glyph kButton = {
    "##  ##  ##",
    "##  ##  ##",
};
const Glyph kCalculator = {
    "###########",
    "#         #",
    "# +++++++ #",
    "# +++++++ #",
    "#         #",
    "# # # # # #",
    "#         #",
    "# # # # # #",
    "#         #",
    "# # # # # #",
    "#         #",
    "###########",
};

const Glyph& GlyphRows(EditGlyph g) {
  switch (g) {
    case EditGlyph::File: return kFile;
    case EditGlyph::Folder: return kFolder;
    case EditGlyph::Date: return kDate;
    case EditGlyph::Button: return kButton;
    case EditGlyph::Calculator: return kCalculator;
  }
  return kFile;
}

}  // namespace

PixelBitmap PaintGlow(CaptionGlyph glyph, int button_width) {
  const int m = layout::kGlowMargin, h = 17;
  PixelBitmap glow(button_width + 2 * m, h + 2 * m);
  Canvas c(glow);
  if (glyph == CaptionGlyph::Close) {
    PaintHalo(c, m, m, m + button_width, m + h, 3.5, 3.4, 170, pal::kRedGlow);
  } else {
    PaintHalo(c, m, m, m + button_width, m + h, 3.5, 2.8, 64, Rgb{255, 176, 184});
  }
  PaintCaptionButton(c, {m, m, button_width, h}, glyph, CaptionSize::Big, ButtonState::Hot, true);
  return glow;
}

PixelBitmap PaintShadow(bool active) {
  // The frame edge lies at the shadow margins (11, 10, 11, 12) from the image edges. A core of
  // 13 x 13 pixels at full strength covers it and reaches a little lower, so the shadow is
  // heavier below the window; outside it the alpha falls off as a Gaussian to almost nothing at
  // the image edge. The inactive template is fainter and its core sits lower still.
  const int size = active ? 32 : 31;
  PixelBitmap shadow(size, size);
  Canvas c(shadow);
  if (active) {
    PaintHalo(c, 9.5, 10.0, 21.5, 22.5, 2.0, 3.3, 102, Rgb{0, 0, 0});
  } else {
    PaintHalo(c, 9.5, 11.5, 21.5, 23.5, 2.0, 3.3, 77, Rgb{0, 0, 0});
  }
  return shadow;
}

PixelBitmap PaintEditGlyph(EditGlyph g) {
  const Rgb colors[] = {pal::kText, pal::kTextHot, pal::kTextPressed};
  const Glyph& rows = GlyphRows(g);
  int w = StampWidth(rows), h = static_cast<int>(rows.size());
  PixelBitmap strip(48, 16);  // all zero: transparent black
  Canvas c(strip);
  for (int s = 0; s < 3; ++s) {
    // The button sits low in its frame so that "..." reads as an ellipsis on the text line.
    int y = g == EditGlyph::Button ? 10 : (16 - h) / 2;
    Stamp(c, s * 16 + (16 - w) / 2, y, rows, colors[s]);
  }
  return strip;
}

}  // namespace wt::skinart
