#include "skin/paint/primitives/MaskedCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/kernel/CpuFeatures.h"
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

// How the fused masked kernel treats the key pixels of a run.
enum class KeySelect {
  None,        // blended like the others
  KeepTarget,  // left as they are
  Fixed,       // a fixed pixel value
  Behind,      // the background pixel, opaque
};

struct MaskRun {
  Pixel32* d;
  const Pixel32* s;
  const Pixel32* m;
  const Pixel32* behind;  // for KeySelect::Behind: the background pixel of each item
  int n;
  Pixel32 orMask;  // or-ed into every blended pixel (alpha 255 or nothing)
  Pixel32 fixed;   // for KeySelect::Fixed
};

// Each of red, green and blue becomes ((t - s) * m + s * 256) >> 8, written as
// t * m + s * (256 - m): never negative and at most 255 * 256, so 16-bit lanes hold it.
inline Pixel32 MaskBlendPixel(Pixel32 t, Pixel32 s, Pixel32 m) {
  Pixel32 out = t & kAlphaMask;
  for (int shift = 0; shift <= 16; shift += 8) {
    const Pixel32 mc = Channel(m, shift);
    out |= ((Channel(t, shift) * mc + Channel(s, shift) * (256 - mc)) >> 8) << shift;
  }
  return out;
}

template <KeySelect Select>
inline Pixel32 PickKeyed(Pixel32 blended, Pixel32 s, Pixel32 t, const MaskRun& r, int i) {
  if constexpr (Select == KeySelect::None) return blended;
  const bool key = s == kKeyPixel;
  if constexpr (Select == KeySelect::KeepTarget) return key ? t : blended;
  if constexpr (Select == KeySelect::Fixed) return key ? r.fixed : blended;
  return key ? (r.behind[i] | kAlphaMask) : blended;
}

typedef std::uint8_t U8x32 __attribute__((vector_size(32)));
typedef std::uint16_t U16x16 __attribute__((vector_size(32)));
typedef std::uint16_t U16x32 __attribute__((vector_size(64)));
typedef std::uint32_t U32x8 __attribute__((vector_size(32)));

// The blend of eight pixels, bytes widened to 16 bits: two ways of doing it, chosen per target.
struct WidenWhole {
  // Any processor: the compiler widens and narrows whole vectors.
  WT_ALWAYS_INLINE static void Blend(const U8x32& t8, const U8x32& s8, const U8x32& m8, U8x32& out) {
    const U16x32 t = __builtin_convertvector(t8, U16x32), s = __builtin_convertvector(s8, U16x32);
    const U16x32 m = __builtin_convertvector(m8, U16x32);
    out = __builtin_convertvector((t * m + s * (256 - m)) >> 8, U8x32);
  }
};
struct WidenInLane {
  // AVX2 works in two 16-byte lanes: unpacking and packing within each lane keeps the order
  // without lane crossings. (t - s) * m + s * 256 wraps in 16 bits but ends in 0..65280.
  WT_ALWAYS_INLINE static void Blend(const U8x32& t8, const U8x32& s8, const U8x32& m8, U8x32& out) {
    const U8x32 z{};
#define WT_LO(v) reinterpret_cast<U16x16>(__builtin_shufflevector(v, z, 0, 32, 1, 33, 2, 34, 3, 35, 4, 36, 5, 37, 6, 38, 7, 39, \
                                                                   16, 48, 17, 49, 18, 50, 19, 51, 20, 52, 21, 53, 22, 54, 23, 55))
#define WT_HI(v) reinterpret_cast<U16x16>(__builtin_shufflevector(v, z, 8, 40, 9, 41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15, 47, \
                                                                   24, 56, 25, 57, 26, 58, 27, 59, 28, 60, 29, 61, 30, 62, 31, 63))
    const U16x16 tl = WT_LO(t8), th = WT_HI(t8), sl = WT_LO(s8), sh = WT_HI(s8), ml = WT_LO(m8), mh = WT_HI(m8);
#undef WT_LO
#undef WT_HI
    const U8x32 lo = reinterpret_cast<U8x32>(((tl - sl) * ml + (sl << 8)) >> 8);
    const U8x32 hi = reinterpret_cast<U8x32>(((th - sh) * mh + (sh << 8)) >> 8);
    out = __builtin_shufflevector(lo, hi, 0, 2, 4, 6, 8, 10, 12, 14, 32, 34, 36, 38, 40, 42, 44, 46,
                                   16, 18, 20, 22, 24, 26, 28, 30, 48, 50, 52, 54, 56, 58, 60, 62);
  }
};

// Eight pixels at a time, the rest one by one.
template <KeySelect Select, typename Widen>
WT_ALWAYS_INLINE void MaskRunBody(const MaskRun& r) {
  // Locals, so that the stores through d do not make the compiler reload the run's fields.
  Pixel32* const d = r.d;
  const Pixel32* const src = r.s;
  const Pixel32* const mask = r.m;
  const Pixel32* const behind = r.behind;
  const int n = r.n;
  const Pixel32 orMask = r.orMask, fixed = r.fixed;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U8x32 t8, s8, m8;
    std::memcpy(&t8, d + i, 32);
    std::memcpy(&s8, src + i, 32);
    std::memcpy(&m8, mask + i, 32);
    U8x32 mixed8;
    Widen::Blend(t8, s8, m8, mixed8);
    U32x8 mixed, t32, s32;
    std::memcpy(&mixed, &mixed8, 32);
    std::memcpy(&t32, &t8, 32);
    std::memcpy(&s32, &s8, 32);
    U32x8 out = (mixed & ~kAlphaMask) | (t32 & kAlphaMask) | orMask;
    if constexpr (Select != KeySelect::None) {
      const U32x8 key = s32 == kKeyPixel;  // all ones where the source is a key pixel
      U32x8 other;
      if constexpr (Select == KeySelect::KeepTarget) other = t32;
      if constexpr (Select == KeySelect::Fixed) other = U32x8{} + fixed;
      if constexpr (Select == KeySelect::Behind) {
        std::memcpy(&other, behind + i, 32);
        other |= kAlphaMask;
      }
      out = (key & other) | (~key & out);
    }
    std::memcpy(d + i, &out, 32);
  }
  for (; i < r.n; ++i) {
    const Pixel32 t = r.d[i], s = r.s[i];
    r.d[i] = PickKeyed<Select>(MaskBlendPixel(t, s, r.m[i]) | r.orMask, s, t, r, i);
  }
}

template <KeySelect Select>
WT_AVX2_TARGET void MaskRunAvx2(const MaskRun& r) {
  MaskRunBody<Select, WidenInLane>(r);
}

template <KeySelect Select>
void BlendMaskRun(const MaskRun& r) {
  if (r.n <= 0) return;
  if (CpuHasAvx2()) MaskRunAvx2<Select>(r);
  else MaskRunBody<Select, WidenWhole>(r);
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

  for (int j = 0; j < area.rows; ++j) {
    const int sy = area.sourceY + j, ty = area.targetY + j;
    const int my = static_cast<int>(std::clamp<long long>(sy + half, 0, source.Height() - 1));
    const Pixel32* s = source.Row32(sy) + area.sourceX;
    const Pixel32* m = source.Row32(my) + area.sourceX;
    Pixel32* d = target.Row32(ty) + area.targetX;
    const int n = area.columns;
    switch (rule) {
      case KeyRule::NoTest: BlendMaskRun<KeySelect::None>({d, s, m, nullptr, n, orMask, 0}); break;
      case KeyRule::LeaveOut: BlendMaskRun<KeySelect::KeepTarget>({d, s, m, nullptr, n, orMask, 0}); break;
      case KeyRule::Fill: BlendMaskRun<KeySelect::Fixed>({d, s, m, nullptr, n, orMask, fill}); break;
      case KeyRule::Background: {
        // Left and right of the background image there are no key pixels before `stop`.
        const BackgroundRow bg = BackgroundRowAt(background, area.targetX, ty);
        const KeyedRowPlan plan = PlanKeyedRow(s, n, kKeyPixel, bg);
        BlendMaskRun<KeySelect::None>({d, s, m, nullptr, std::min(plan.inside0, plan.stop), orMask, 0});
        if (plan.inside1 > plan.inside0) {
          const int a = plan.inside0;
          BlendMaskRun<KeySelect::Behind>({d + a, s + a, m + a, bg.At(a), plan.inside1 - a, orMask, 0});
        }
        if (plan.stop > plan.inside1) {
          const int a = plan.inside1;
          BlendMaskRun<KeySelect::None>({d + a, s + a, m + a, nullptr, plan.stop - a, orMask, 0});
        }
        break;
      }
    }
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
