#pragma once
// Weighted blending of one 32-bit bitmap into another, byte by byte (alpha included):
//
//   t = (t * W + s * (255 - W) + 127) >> 8        W = TargetWeight, the share of the target
//
// W = 255 keeps the target (a byte 255 becomes 254), W = 0 takes the source (255 becomes 254).

#include <cstddef>
#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

class TacFastSum32 {
 public:
  // False if any width or height is below 2; BitmapError unless both are 32-bit. Sets
  // ClipWidth and ClipHeight to the smaller width and height.
  bool BindPair(const PixelBitmap& source, PixelBitmap& target);

  // Blends the source rectangle into the target rectangle: target row y takes source row
  // y - TargetBottom + SourceBottom, target column x source column x - TargetLeft + SourceLeft.
  // The caller clips (BlendBitmapRect does); rectangles that do not lie inside both bitmaps are
  // refused (nothing happens) rather than read or written out of bounds.
  void BlendArea();

  int ClipWidth = 0;
  int ClipHeight = 0;
  std::uint8_t TargetWeight = 0;
  int TargetLeft = 0, TargetTop = 0, TargetRight = 0, TargetBottom = 0;  // exclusive
  // The source rectangle; the blend places it by SourceLeft and SourceBottom alone (its size is
  // the target rectangle's), so SourceTop and SourceRight only describe it.
  int SourceLeft = 0, SourceTop = 0, SourceRight = 0, SourceBottom = 0;  // exclusive

 private:
  const PixelBitmap* source_ = nullptr;
  PixelBitmap* target_ = nullptr;
};

// Blends the source rectangle (exclusive) into the target with its top-left at `position`,
// with target weight W (0..255). A negative position moves the source rectangle instead, so the
// visible part lands at 0; the rectangle is then cut to both bitmaps.
void BlendBitmapRect(PixelBitmap& target, const PixelBitmap& source, int targetWeight,
                     POINT position, RECT sourceRect);

// The whole source into the whole target; only for bitmaps of equal size (otherwise nothing).
void BlendBitmaps(PixelBitmap& target, const PixelBitmap& source, int targetWeight);

// One run of bytes: t[i] = (t[i] * W + s[i] * (255 - W) + 127) >> 8. t and s must not overlap.
void BlendBytes(std::uint8_t* target, const std::uint8_t* source, std::size_t count,
                unsigned targetWeight);

}  // namespace wt
