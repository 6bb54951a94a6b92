/*
 * Blends one 32-bit bitmap into another with one weight for every byte. BlendBitmapRect clips and
 * BlendBitmaps compares sizes. Then BindPair checks both bitmaps and stores them, the caller fills
 * the public rectangle fields, and BlendArea checks the rectangles once more and blends row by
 * row. BlendBytes picks an AVX2-compiled copy of its loop at run time.
 */
#include "skin/paint/primitives/TacFastSum32.h"

#include <algorithm>
#include <cstdint>

#include "platform/kernel/CpuFeatures.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {

namespace {

WT_ALWAYS_INLINE void BlendBytesBody(std::uint8_t* target, const std::uint8_t* source,
                                     std::size_t count, unsigned targetWeight) {
  // Sums stay below 65536 (255 * 255 + 127), so 16-bit lanes hold them exactly.
  const std::uint16_t wt = static_cast<std::uint16_t>(targetWeight);
  const std::uint16_t ws = static_cast<std::uint16_t>(255 - targetWeight);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint16_t sum = static_cast<std::uint16_t>(
        static_cast<std::uint16_t>(target[i] * wt) + static_cast<std::uint16_t>(source[i] * ws) + 127);
    target[i] = static_cast<std::uint8_t>(sum >> 8);
  }
}

WT_AVX2_TARGET void BlendBytesAvx2(std::uint8_t* target, const std::uint8_t* source,
                                   std::size_t count, unsigned targetWeight) {
  BlendBytesBody(target, source, count, targetWeight);
}

}  // namespace

void BlendBytes(std::uint8_t* target, const std::uint8_t* source, std::size_t count,
                unsigned targetWeight) {
  if (CpuHasAvx2()) BlendBytesAvx2(target, source, count, targetWeight);
  else BlendBytesBody(target, source, count, targetWeight);
}

bool TacFastSum32::BindPair(const PixelBitmap& source, PixelBitmap& target) {
  // Sizes are tested before formats, so a tiny bitmap returns false without an error.
  if (!IsPaintable(source) || !IsPaintable(target)) return false;
  Require32Bit(source);
  Require32Bit(target);
  source_ = &source;
  target_ = &target;
  ClipWidth = std::min(source.Width(), target.Width());
  ClipHeight = std::min(source.Height(), target.Height());
  return true;
}

void TacFastSum32::BlendArea() {
  if (!source_ || !target_) return;
  const long long width = static_cast<long long>(TargetRight) - TargetLeft;
  const long long height = static_cast<long long>(TargetBottom) - TargetTop;
  if (width <= 0 || height <= 0) return;
  // Rows line up by their bottom edges, so the source's top comes from SourceBottom and the
  // target's height, not from SourceTop.
  const long long sourceTop = static_cast<long long>(SourceBottom) - height;
  if (TargetLeft < 0 || TargetTop < 0 || TargetRight > target_->Width() ||
      TargetBottom > target_->Height() || SourceLeft < 0 || sourceTop < 0 ||
      SourceLeft + width > source_->Width() || SourceBottom > source_->Height())
    return;

  const unsigned w = TargetWeight;
  const std::size_t bytes = static_cast<std::size_t>(width) * 4;
  if (source_ != target_) {
    for (int y = TargetTop; y < TargetBottom; ++y) {
      // With TargetTop 5, TargetBottom 8 and SourceBottom 3, target rows 5..7 take source rows
      // 0..2.
      const int sy = y - TargetBottom + SourceBottom;
      // There are four bytes per pixel, so column positions become byte offsets times 4.
      BlendBytes(target_->Row(y) + 4 * TargetLeft, source_->Row(sy) + 4 * SourceLeft, bytes, w);
    }
    return;
  }
  // Blending a bitmap into itself: overlapping areas see the bytes already blended, so walk in
  // the one fixed order (rows bottom to top, bytes from the end of the row to its start).
  for (int y = TargetBottom - 1; y >= TargetTop; --y) {
    const int sy = y - TargetBottom + SourceBottom;
    std::uint8_t* t = target_->Row(y) + 4 * TargetLeft;
    const std::uint8_t* s = target_->Row(sy) + 4 * SourceLeft;
    // BlendBytes is not used here, as it requires runs that do not overlap.
    for (std::size_t j = bytes; j-- > 0;) t[j] = static_cast<std::uint8_t>((t[j] * w + s[j] * (255 - w) + 127) >> 8);
  }
}

void BlendBitmapRect(PixelBitmap& target, const PixelBitmap& source, int targetWeight,
                     POINT position, RECT sourceRect) {
  // 64-bit throughout: extreme positions must not overflow while they are moved.
  long long px = position.x, py = position.y;
  long long sl = sourceRect.left, st = sourceRect.top, sr = sourceRect.right, sb = sourceRect.bottom;
  // A negative position moves the rectangle's start by the same amount: x -3 with left 0 becomes
  // left 3 at x 0.
  if (px < 0) { sl -= px; px = 0; }
  if (py < 0) { st -= py; py = 0; }
  // A negative left does the opposite. Left -2 at x 5 becomes left 0 at x 7, and x -1 with left -5
  // ends as x 4 with left 0.
  if (sl < 0) {
    px -= sl;
    sl = 0;
    if (px < 0) { sl -= px; px = 0; }
  }
  if (st < 0) {
    py -= st;
    st = 0;
    if (py < 0) { st -= py; py = 0; }
  }
  if (sr <= sl || sb <= st) return;
  // A start at or past the far edge of either bitmap leaves nothing to blend.
  if (px >= target.Width() || py >= target.Height()) return;
  if (sl >= source.Width() || st >= source.Height()) return;
  sr = std::min<long long>(sr, source.Width());
  sb = std::min<long long>(sb, source.Height());
  // Right and bottom are cut so the rectangle fits the target too: target width 50, x 45 and width
  // 10 give width 5.
  if (px + (sr - sl) > target.Width()) sr = target.Width() + sl - px;
  if (py + (sb - st) > target.Height()) sb = target.Height() + st - py;

  TacFastSum32 sum;
  if (!sum.BindPair(source, target)) return;
  sum.TargetLeft = static_cast<int>(px);
  sum.TargetTop = static_cast<int>(py);
  sum.TargetRight = static_cast<int>(px + (sr - sl));
  sum.TargetBottom = static_cast<int>(py + (sb - st));
  sum.SourceLeft = static_cast<int>(sl);
  sum.SourceTop = static_cast<int>(st);
  sum.SourceRight = static_cast<int>(sr);
  sum.SourceBottom = static_cast<int>(sb);
  // Weights outside 0..255 are clamped, so 300 blends as 255.
  sum.TargetWeight = static_cast<std::uint8_t>(std::clamp(targetWeight, 0, 255));
  sum.BlendArea();
}

void BlendBitmaps(PixelBitmap& target, const PixelBitmap& source, int targetWeight) {
  if (target.Width() != source.Width() || target.Height() != source.Height()) return;
  TacFastSum32 sum;
  if (!sum.BindPair(source, target)) return;
  // The rectangles start at 0 through the field defaults, so these spans cover both whole bitmaps.
  sum.TargetRight = sum.SourceRight = target.Width();
  sum.TargetBottom = sum.SourceBottom = target.Height();
  sum.TargetWeight = static_cast<std::uint8_t>(std::clamp(targetWeight, 0, 255));
  sum.BlendArea();
}

}  // namespace wt
