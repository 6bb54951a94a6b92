#pragma once
// The two errors the bitmap primitives raise. Both are programming errors: the painters make
// their work bitmaps with MakeBitmap32 and never hand a tiny source to ResampleBitmap.

#include <stdexcept>

namespace wt {

inline constexpr const char* kBitmapFormatNotSupported = "Bitmap format is not supported";
inline constexpr const char* kSourceBitmapTooSmall = "Source bitmap is too small";

class BitmapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace wt
