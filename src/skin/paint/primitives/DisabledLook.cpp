/*
 * Applies the disabled look to a control's bitmap. Greying comes first. When the blended flag is
 * set, the bitmap is then mixed with the parent's image, the parent's fill colour or the control's
 * own colour.
 */
#include "skin/paint/primitives/DisabledLook.h"

#include "skin/paint/primitives/ColorMix.h"
#include "skin/paint/primitives/PixelWalks.h"

namespace wt {

namespace {
constexpr double kDisabledControlShare = 0.4;
constexpr int kDisabledKeepPercent = 50;
}  // namespace

void ApplyDisabledLook(PixelBitmap& bitmap, TsDisabledKind kind, const ControlColorQuery& controlColor,
                       POINT position, const ParentBackground& background) {
  if (kind & dkGrayed) GrayBitmap(bitmap);
  if (!(kind & dkBlended)) return;
  if (background.Ready) {
    // A ready background without an image leaves the bitmap unblended.
    if (!background.Bitmap) return;
    const LONG left = background.OffsetX + position.x, top = background.OffsetY + position.y;
    const RECT under{left, top, left + bitmap.Width(), top + bitmap.Height()};
    LayerOver(bitmap, 0, 0, kKeyPixel, kDisabledControlShare, under, *background.Bitmap);
    return;
  }
  COLORREF color = background.FillColor;
  // KeyColor means the parent gave no plain colour, so the control's colour is asked.
  if (color == KeyColor) {
    if (!controlColor) return;
    color = controlColor();
  }
  BlendColorRect(bitmap, RECT{0, 0, bitmap.Width(), bitmap.Height()}, kDisabledKeepPercent, color);
}

}  // namespace wt
