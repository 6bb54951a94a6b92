/*
 * Resolves a TColor to RGB: system colours by index, clNone and clDefault as black.
 */
#include "framework/Color.h"

namespace wt {

COLORREF ColorToRGB(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
  if (color == clNone || color == clDefault) return 0;
  return static_cast<COLORREF>(color) & 0xFFFFFF;
}

}  // namespace wt
