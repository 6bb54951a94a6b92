#pragma once
// The program's icon, as the desktop shows it (application menus, task bars, the window's
// _NET_WM_ICON): a dark tile in the skin's colours with a rose-tinted page of text and the red
// badge of the close button carrying two opposed arrows, one for each direction of conversion.

#include "platform/gdi/PixelBitmap.h"

namespace wt::skinart {

// The sizes the icon is drawn at, smallest first (pixels, square).
inline constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon at `size` x `size` pixels, straight alpha, transparent around the tile.
PixelBitmap PaintProgramIcon(int size);

}  // namespace wt::skinart
