#pragma once
// What lies behind a control, in the form the painters take it: the parent's composed image
// with the place of the control's origin in it, or, when there is no image, a plain colour.

#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

struct ParentBackground {
  PixelBitmap* Bitmap = nullptr;  // the parent's image, or none
  std::int32_t OffsetX = 0;       // where the control's origin lies in Bitmap
  std::int32_t OffsetY = 0;
  COLORREF FillColor = KeyColor;  // the parent's plain colour; KeyColor when there is an image
  bool Ready = false;             // Bitmap holds the parent's image
};

}  // namespace wt
