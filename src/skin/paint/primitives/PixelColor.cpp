/*
 * Turns system colour codes into real colours and weighs two colours channel by channel.
 */
#include "skin/paint/primitives/PixelColor.h"

#include "platform/gdi/SysColors.h"

namespace wt {

COLORREF ResolveColor(COLORREF color) {
  if (!IsSystemColor(color)) return color;
  return GetSysColor(static_cast<int>(color & 0xFF));
}

COLORREF WeighColors(COLORREF a, COLORREF b, double factor) {
  // The top byte of a is kept; factor 0.25 with channels 200 and 100 gives 125.
  COLORREF result = a & 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    double ax = (a >> shift) & 0xFF;
    double bx = (b >> shift) & 0xFF;
    result |= static_cast<COLORREF>(RoundToByte(factor * ax + (1 - factor) * bx)) << shift;
  }
  return result;
}

}  // namespace wt
