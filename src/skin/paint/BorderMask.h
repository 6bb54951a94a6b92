#pragma once
// Border masks: an image item holding one frame per state side by side, each cut by its four
// margins into nine parts, painted over any rectangle (nine-slice painting).
//
//        X0       X0+wl          X0+wl+cw   X0+fw      frame f of StateCount, fw x fh:
//   Y0    +--------+----------------+--------+          X0 = SourceRect.left + f * fw
//         |   TL   |      top       |   TR   |  wt      Y0 = SourceRect.top
//         +--------+----------------+--------+
//         |  left  |     centre     | right  |  ch      corners: keyed (or masked) copies,
//         +--------+----------------+--------+          corner flag 1 shows the parent there
//         |   BL   |     bottom     |   BR   |  wb      sides, centre: stretched (FillMode 1)
//   Y0+fh +--------+----------------+--------+          or tiled, copied opaque
//            wl           cw            wr
//
// MaskRows 1 puts the masks of the frames below them (the item is twice a frame's height).
// FillMode flags: 1 stretch sides and centre, 2 no border in state 0, 4 paint the centre.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/ParentBackground.h"

namespace wt {

class TsCommonData;
struct TsMaskData;

inline constexpr int kFillStretch = 1;
inline constexpr int kFillHiddenInNormal = 2;
inline constexpr int kFillCentre = 4;

// Corner flag: 1 makes key (or masked-out) corner pixels show the background, 0 leaves them.
void PaintBorderMask(PixelBitmap& bitmap, RECT area, const ParentBackground& background,
                     const TsMaskData& item, int state, int corner_flag);

// A control's border painted into its cached image over `area` and the strips of width
// `border_width` copied from there to `dc` (unless dc draws on the cache). `client` receives
// the area inside the border (left as it was when there is no border item).
void PaintNonClientBorder(HDC dc, RECT area, int border_width, RECT& client, int state, TsCommonData& data);

// Repaints the key corner pixels of the control's cached image from what its parent shows now.
void RefreshCorners(TsCommonData& data, int state);

// Nine-slice painting over the whole bitmap for controls with their own window shape: the key
// pixels of the four corners are left as they are and, when `window_region` is given, cut out
// of it run by run (one rectangle per run of key pixels in a row). The centre is painted only
// with `with_centre` and FillMode flag 4.
void PaintBorderMaskShaped(PixelBitmap& bitmap, HRGN window_region, bool with_centre, int state,
                           const TsMaskData& item);

// The margins after shrinking for a rectangle of width x height: when the rectangle is
// narrower than left + right, both lose half the excess (right one more for an odd width);
// none goes below 0. The same vertically.
struct BorderMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};
BorderMargins ShrunkMargins(const TsMaskData& item, int width, int height);

}  // namespace wt
