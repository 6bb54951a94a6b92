#pragma once
// Pixel work of the frame: cutting a state frame of a skin image item, nine-slice stretching
// into the frame image (for the shadow band, the frame border and the caption bar), dimming a
// button, and the alpha bookkeeping of an image shown through per-pixel alpha.
//
//   nine-slice cells of a source (margins l, t, r, b):
//   +---+-----------+---+
//   |TL |    T      |TR |   corners are copied 1:1,
//   +---+-----------+---+   the sides stretched along their length,
//   | L |  centre   | R |   the centre stretched both ways (when drawn)
//   +---+-----------+---+
//   |BL |    B      |BR |
//   +---+-----------+---+

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/data/SkinModel.h"

namespace wt {

struct Margins {
  int left = 0, top = 0, right = 0, bottom = 0;
};

enum class SliceCopy {
  Opaque,  // colour from the source, alpha 255
  Keyed,   // like Opaque, but KeyColor pixels leave the target alone
  Alpha,   // premultiplied source pixels replace the target (alpha included)
};

// Reads a pixel of a 24- or 32-bit bitmap as A<<24 | R<<16 | G<<8 | B (24-bit: alpha 255).
std::uint32_t ReadPixel(const PixelBitmap& b, int x, int y);

// The picture of an item's state frame: its rectangle in the item's own image or the master
// bitmap, and that bitmap. False when the item has no pixels.
bool ItemFrame(const SkinModel& model, const TsMaskData& item, int state, const PixelBitmap** source, RECT* rect);

// Stretches `src` (a rectangle of `from`) into `dst` of `target` by nine-slice cells; with
// `centre` false the middle cell is left alone, `band` (optional) limits writing to outside it.
void DrawNineSlice(PixelBitmap& target, RECT dst, const PixelBitmap& from, RECT src, Margins m, SliceCopy copy,
                   bool centre, const RECT* hole = nullptr);

// The source pixel DrawNineSlice puts at (x, y) of a `dst` (at 0, 0) of width x height.
std::uint32_t NineSlicePixel(const PixelBitmap& from, RECT src, Margins m, int width, int height, int x, int y);

// Copies `src` of `from` 1:1 to (x, y) of `target`; Keyed skips KeyColor; with `opacity` < 255
// the copied pixels are mixed with what lies below.
void DrawImagePart(PixelBitmap& target, int x, int y, const PixelBitmap& from, RECT src, SliceCopy copy,
                   int opacity = 255);

// Multiplies colours by alpha (per-pixel alpha images are kept premultiplied).
void Premultiply(PixelBitmap& b);
// Sets the alpha of every pixel in `area` to 255.
void MakeOpaque(PixelBitmap& b, RECT area);

}  // namespace wt
