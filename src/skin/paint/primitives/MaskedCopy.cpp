#include "skin/paint/primitives/MaskedCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "skin/paint/primitives/CpuFeatures.h"
#include "skin/paint/primitives/RowSpan.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt {
namespace {

// The common cut of a target and a source rectangle, as counts from two top-left corners.
struct CopyArea {
  int targetX = 0, targetY = 0, sourceX = 0, sourceY = 0;
  int columns = 0, rows = 0;
};

bool CutCopyArea(const RECT& t, const RECT& s, const PixelBitmap& target,
                 const PixelBitmap& source, CopyArea& out) {
  long long tl = t.left, tt = t.top, sl = s.left, st = s.top;
  long long rows = std::min({static_cast<long long>(s.bottom) - s.top, static_cast<long long>(t.bottom) - t.top,
                             target.Height() - tt, source.Height() - st});
  long long cols = std::min({static_cast<long long>(s.right) - s.left, static_cast<long long>(t.right) - t.left,
                             target.Width() - tl, source.Width() - sl});
  if (tt < 0) { st -= tt; rows += tt; tt = 0; }
  if (st < 0) { tt -= st; rows += st; st = 0; }
  if (tl < 0) { sl -= tl; cols += tl; tl = 0; }
  if (sl < 0) { tl -= sl; cols += sl; sl = 0; }
  if (rows < 1 || cols < 1) return false;
  out = {static_cast<int>(tl), static_cast<int>(tt), static_cast<int>(sl), static_cast<int>(st),
         static_cast<int>(cols), static_cast<int>(rows)};
  return true;
}

inline Pixel32 Channel(Pixel32 p, int shift) { return (p >> shift) & 0xFF; }

// The masked blend of a run of bytes (alpha bytes too; the caller keeps the target's alpha).
// t * m + s * (256 - m) <= 255 * 256, so 16-bit lanes hold it exactly.
WT_ALWAYS_INLINE void MaskBlendBytesBody(std::uint8_t* out, const std::uint8_t* t,
                                         const std::uint8_t* s, const std::uint8_t* m,
                                         std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t mc = m[i];
    const std::uint16_t sum = static_cast<std::uint16_t>(
        static_cast<std::uint16_t>(t[i] * mc) + static_cast<std::uint16_t>(s[i] * static_cast<std::uint16_t>(256 - mc)));
    out[i] = static_cast<std::uint8_t>(sum >> 8);
  }
}
WT_AVX2_TARGET void MaskBlendBytesAvx2(std::uint8_t* out, const std::uint8_t* t, const std::uint8_t* s,
                                       const std::uint8_t* m, std::size_t count) {
  MaskBlendBytesBody(out, t, s, m, count);
}
void MaskBlendBytes(std::uint8_t* out, const std::uint8_t* t, const std::uint8_t* s,
                    const std::uint8_t* m, std::size_t count) {
  if (CpuHasAvx2()) MaskBlendBytesAvx2(out, t, s, m, count);
  else MaskBlendBytesBody(out, t, s, m, count);
}

// ((s - t) * a + t * 256) >> 8 per colour channel; alpha t.a + a * (255 - t.a) div 255 when a
// is not 0.
inline Pixel32 AlphaBlend(Pixel32 t, Pixel32 s) {
  const Pixel32 a = s >> 24;
  Pixel32 out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= ((Channel(s, shift) * a + Channel(t, shift) * (256 - a)) >> 8) << shift;
  const Pixel32 ta = t >> 24;
  const Pixel32 alpha = a != 0 ? ta + a * (255 - ta) / 255 : ta;
  return out | alpha << 24;
}

enum class KeyRule {
  Background,     // key pixels show the background image (row ends outside it)
  LeaveOut,       // key pixels stay as they are
  Fill,           // key pixels take a fixed value
  NoTest,         // key pixels are blended like the others
};

// One row of a keyed blend: blend(i) gives the blended pixel i, already with its alpha.
template <typename Blend>
void KeyedRow(Pixel32* d, const Pixel32* s, int n, KeyRule rule, Pixel32 fill,
              const BackgroundRow& bg, Pixel32 orMask, Blend blend) {
  switch (rule) {
    case KeyRule::NoTest:
      for (int i = 0; i < n; ++i) d[i] = blend(i) | orMask;
      return;
    case KeyRule::LeaveOut:
      for (int i = 0; i < n; ++i) {
        const Pixel32 b = blend(i) | orMask, old = d[i];
        d[i] = s[i] == kKeyPixel ? old : b;
      }
      return;
    case KeyRule::Fill:
      for (int i = 0; i < n; ++i) {
        const Pixel32 b = blend(i) | orMask;
        d[i] = s[i] == kKeyPixel ? fill : b;
      }
      return;
    case KeyRule::Background: {
      const KeyedRowPlan plan = PlanKeyedRow(s, n, kKeyPixel, bg);
      const int head = std::min(plan.inside0, plan.stop);
      for (int i = 0; i < head; ++i) d[i] = blend(i) | orMask;
      if (plan.inside1 > plan.inside0) {
        const Pixel32* b = bg.At(plan.inside0);
        for (int i = plan.inside0; i < plan.inside1; ++i) {
          // Every value is read whatever the key test says, so the loop stays a vector select.
          const Pixel32 v = blend(i) | orMask, behind = b[i - plan.inside0] | kAlphaMask;
          d[i] = s[i] == kKeyPixel ? behind : v;
        }
      }
      for (int i = plan.inside1; i < plan.stop; ++i) d[i] = blend(i) | orMask;
      return;
    }
  }
}

}  // namespace

void CopyMaskedPart(RECT targetArea, RECT sourceArea, PixelBitmap& target,
                    const RECT& itemSourceRect, bool useBackground,
                    const ParentBackground& background, const PixelBitmap& source) {
  if (!IsPaintable(target) || !IsPaintable(source)) return;
  Require32Bit(target);
  Require32Bit(source);
  CopyArea area;
  if (!CutCopyArea(targetArea, sourceArea, target, source, area)) return;

  KeyRule rule;
  Pixel32 orMask = 0;
  if (background.Ready) {
    rule = useBackground ? (background.Bitmap ? KeyRule::Background : KeyRule::LeaveOut) : KeyRule::NoTest;
    if (useBackground) orMask = kAlphaMask;
  } else {
    rule = useBackground ? KeyRule::Fill : KeyRule::LeaveOut;
  }
  if (rule == KeyRule::Background) Require32Bit(*background.Bitmap);
  const Pixel32 fill = ColorToPixel(background.FillColor);
  const long long half = (static_cast<long long>(itemSourceRect.bottom) - itemSourceRect.top) / 2;

  std::vector<Pixel32> blended(static_cast<std::size_t>(area.columns));
  for (int j = 0; j < area.rows; ++j) {
    const int sy = area.sourceY + j, ty = area.targetY + j;
    const int my = static_cast<int>(std::clamp<long long>(sy + half, 0, source.Height() - 1));
    const Pixel32* s = source.Row32(sy) + area.sourceX;
    const Pixel32* m = source.Row32(my) + area.sourceX;
    Pixel32* d = target.Row32(ty) + area.targetX;
    BackgroundRow bg;
    if (rule == KeyRule::Background) bg = BackgroundRowAt(background, area.targetX, ty);
    // Blend the whole row first (a byte loop the compiler vectorises), then pick per pixel.
    Pixel32* mixed = blended.data();
    MaskBlendBytes(reinterpret_cast<std::uint8_t*>(mixed), reinterpret_cast<const std::uint8_t*>(d),
                   reinterpret_cast<const std::uint8_t*>(s), reinterpret_cast<const std::uint8_t*>(m),
                   static_cast<std::size_t>(area.columns) * 4);
    KeyedRow(d, s, area.columns, rule, fill, bg, orMask,
             [d, mixed](int i) { return (mixed[i] & ~kAlphaMask) | (d[i] & kAlphaMask); });
  }
}

void CopyAlphaPart(RECT targetArea, RECT sourceArea, PixelBitmap& target, bool useBackground,
                   const ParentBackground& background, const PixelBitmap& source) {
  if (!IsPaintable(target) || !IsPaintable(source)) return;
  Require32Bit(target);
  Require32Bit(source);
  CopyArea area;
  if (!CutCopyArea(targetArea, sourceArea, target, source, area)) return;

  KeyRule rule = KeyRule::NoTest;
  if (background.Ready)
    rule = useBackground && background.Bitmap ? KeyRule::Background : KeyRule::LeaveOut;
  if (rule == KeyRule::Background) Require32Bit(*background.Bitmap);

  for (int j = 0; j < area.rows; ++j) {
    const int ty = area.targetY + j;
    const Pixel32* s = source.Row32(area.sourceY + j) + area.sourceX;
    Pixel32* d = target.Row32(ty) + area.targetX;
    BackgroundRow bg;
    if (rule == KeyRule::Background) bg = BackgroundRowAt(background, area.targetX, ty);
    KeyedRow(d, s, area.columns, rule, 0, bg, 0, [d, s](int i) { return AlphaBlend(d[i], s[i]); });
  }
}

}  // namespace wt
