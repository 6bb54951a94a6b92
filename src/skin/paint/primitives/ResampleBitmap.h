#pragma once
// Filtered resizing in two passes (horizontal into an intermediate bitmap, then vertical),
// with 16.16 fixed-point weights.

#include "platform/gdi/PixelBitmap.h"

namespace wt {

enum class ResampleFilter {
  Box = 0,       // radius 0.51
  Triangle = 1,  // radius 1
  Hermite = 2,   // radius 1
  Bell = 3,      // radius 1.5
  BSpline = 4,   // radius 2
  Lanczos = 5,   // radius 3
  Mitchell = 6,  // radius 2, B = C = 1/3
};

// The filter's radius and its weight at distance d (0 <= d < radius); `signedDistance` is
// (centre - index) * scale, which only the box filter looks at.
double FilterRadius(ResampleFilter filter);
double FilterWeight(ResampleFilter filter, double d, double signedDistance);

// Resizes source into target (newWidth x newHeight), in 32-bit format when the source is 32-bit
// and 24-bit otherwise; alpha is filtered like the colours. Nothing when either new size is 0
// or negative; BitmapError "Source bitmap is too small" for a source below 2 x 2. The same size
// copies the source. Source and target may be the same bitmap.
void ResampleBitmap(const PixelBitmap& source, PixelBitmap& target, int newWidth,
                    ResampleFilter filter, int newHeight);

}  // namespace wt
