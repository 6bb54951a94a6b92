// Block transfers between device contexts: BitBlt, StretchBlt, TransparentBlt, AlphaBlend.
#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/gdi/DcObject.h"
#include "platform/gdi/Drawing.h"

namespace wt {

using gdi::DcObject;
using gdi::FindDc;

namespace {

// The raster operation's truth table sits in bits 16..23. Bits 0, 1, 4, 5 are the entries with
// source 0 and bits 2, 3, 6, 7 those with source 1, so shifting by 2 and masking with 0x33
// compares them. PATCOPY's 0xF0 gives 0x30 on both sides, so it needs no source. SRCCOPY's 0xCC
// gives 0x33 against 0x00, so it does.
bool RopUsesSource(DWORD rop) {
  const unsigned table = (rop >> 16) & 0xFF;
  return ((table >> 2) & 0x33) != (table & 0x33);
}

// The pattern operand for Rop3: the selected brush's colour, or 0 when no brush or a null brush is
// selected.
std::uint32_t PatternPixel(const DcObject& dc) {
  const gdi::BrushObject* brush = gdi::SelectedBrush(dc);
  return brush ? gdi::PixelOf(dc.BrushColor(*brush)) : 0;
}

// The source area a transfer reads, copied out first when source and target share memory so
// that overlapping copies read what was there before.
struct SourceView {
  // Points either at the source bitmap itself or at the private copy below.
  const PixelBitmap* pixels = nullptr;
  int offset_x = 0;  // source surface coordinate = view coordinate + offset
  int offset_y = 0;
  std::optional<PixelBitmap> copy;

  std::uint32_t At(int sx, int sy) const {
    return gdi::ReadPixel(*pixels, sx - offset_x, sy - offset_y);
  }
};

// `area` is the source rectangle in surface coordinates, already inside the source bitmap.
void MakeSourceView(const PixelBitmap& src, const PixelBitmap* dst, const RECT& area,
                    SourceView* view) {
  // Different bitmaps are read in place with zero offsets.
  if (&src != dst) {
    view->pixels = &src;
    return;
  }
  // When source and target are the same bitmap, the area is copied row by row first, so a later
  // write cannot change a pixel that has yet to be read.
  view->copy.emplace(area.right - area.left, area.bottom - area.top, src.Format());
  const int bpp = src.BytesPerPixel();
  for (int y = area.top; y < area.bottom; ++y) {
    std::memcpy(view->copy->Row(y - area.top), src.Row(y) + area.left * bpp,
                static_cast<size_t>(area.right - area.left) * bpp);
  }
  // The offsets shift reads by the area's corner, so At keeps taking source surface coordinates
  // for the copy.
  view->pixels = &*view->copy;
  view->offset_x = area.left;
  view->offset_y = area.top;
}

RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The nearest source position (0..sn-1) of target position i of n, sampled at pixel centres,
// mirrored when asked.
int NearestIndex(std::int64_t i, std::int64_t n, std::int64_t sn, bool mirror) {
  // Samples at pixel centres: for n = 4 and sn = 2, targets 0..3 map to 0, 0, 1, 1; for n = 2 and
  // sn = 5 they map to 1 and 3.
  std::int64_t j = ((2 * i + 1) * sn) / (2 * n);
  j = std::clamp<std::int64_t>(j, 0, sn - 1);
  // Mirroring counts from the far end, so target 0 takes source sn - 1.
  return static_cast<int>(mirror ? sn - 1 - j : j);
}

struct StretchSetup {
  DcObject* dst = nullptr;
  DcObject* src = nullptr;
  RECT target{};              // surface coordinates of the target, normalised
  std::int64_t target_w = 0;  // its size before saturation, for the mapping
  std::int64_t target_h = 0;
  int src_x = 0, src_y = 0;   // source surface origin of the normalised source rectangle
  std::int64_t src_w = 0, src_h = 0;
  bool mirror_x = false, mirror_y = false;
};

bool SetUpStretch(HDC dst, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, HDC src,
                  std::int64_t sx, std::int64_t sy, std::int64_t sw, std::int64_t sh, StretchSetup* s) {
  s->dst = FindDc(dst);
  s->src = FindDc(src);
  if (!s->dst || !s->src || !s->dst->Pixels() || !s->src->Pixels()) return false;
  // A zero extent, like a missing handle or bitmap, is reported as false; StretchBlt then turns it
  // into success when both handles exist.
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return false;
  // A negative extent runs from the given pixel backwards: (x, -w) covers x - w + 1 .. x.
  if (w < 0) { x += w + 1; w = -w; s->mirror_x = !s->mirror_x; }
  if (h < 0) { y += h + 1; h = -h; s->mirror_y = !s->mirror_y; }
  // Every negative extent flips the mirror flag, so negative target and source widths together
  // cancel and copy unmirrored.
  if (sw < 0) { sx += sw + 1; sw = -sw; s->mirror_x = !s->mirror_x; }
  if (sh < 0) { sy += sh + 1; sh = -sh; s->mirror_y = !s->mirror_y; }
  s->target = s->dst->SurfaceRect(x, y, w, h);
  // The mapped sizes are at least 1, so that NearestIndex never divides by zero.
  s->target_w = std::max<std::int64_t>(s->target.right - s->target.left, 1);
  s->target_h = std::max<std::int64_t>(s->target.bottom - s->target.top, 1);
  s->src_x = s->src->SurfaceX(sx);
  s->src_y = s->src->SurfaceY(sy);
  // The source size is capped at gdi::kCoordinateLimit before the 64-bit mapping multiplies with
  // it.
  s->src_w = std::min<std::int64_t>(sw, gdi::kCoordinateLimit);
  s->src_h = std::min<std::int64_t>(sh, gdi::kCoordinateLimit);
  return true;
}

// Runs fn(target x, target y, source x, source y) (surface coordinates) for every target pixel
// inside the clip whose nearest source pixel lies inside the source bitmap. The column map only
// covers the clipped target, however large the target is.
template <class Fn>
void ForEachNearest(StretchSetup& s, Fn&& fn) {
  // Restricting the target to the clip's bounds first keeps the column map as small as the area
  // that can be drawn.
  RECT bounds = s.dst->Clip().Bounds();
  RECT visible{std::max(bounds.left, s.target.left), std::max(bounds.top, s.target.top),
               std::min(bounds.right, s.target.right), std::min(bounds.bottom, s.target.bottom)};
  if (visible.right <= visible.left || visible.bottom <= visible.top) return;
  std::vector<int> xmap(static_cast<size_t>(visible.right - visible.left));
  for (int tx = visible.left; tx < visible.right; ++tx)
    xmap[tx - visible.left] = NearestIndex(tx - s.target.left, s.target_w, s.src_w, s.mirror_x);
  const PixelBitmap& sp = *s.src->Pixels();
  gdi::ForEachClipped(*s.dst, visible, [&](const RECT& part) {
    for (int ty = part.top; ty < part.bottom; ++ty) {
      // The source row is computed once per target row; rows falling outside the source bitmap are
      // skipped, leaving those target pixels unchanged.
      std::int64_t sy = s.src_y + NearestIndex(ty - s.target.top, s.target_h, s.src_h, s.mirror_y);
      if (sy < 0 || sy >= sp.Height()) continue;
      for (int tx = part.left; tx < part.right; ++tx) {
        std::int64_t sx = s.src_x + std::int64_t{xmap[tx - visible.left]};
        if (sx < 0 || sx >= sp.Width()) continue;
        fn(tx, ty, static_cast<int>(sx), static_cast<int>(sy));
      }
    }
  });
}

// The source area a nearest-pixel stretch can read, inside the source bitmap.
RECT StretchSourceArea(const StretchSetup& s) {
  const PixelBitmap& sp = *s.src->Pixels();
  // Saturate keeps origin plus size inside int before the result is cut to the bitmap; a source
  // rectangle entirely off the bitmap leaves an empty area.
  return Intersect(RECT{s.src_x, s.src_y, gdi::Saturate(s.src_x + s.src_w), gdi::Saturate(s.src_y + s.src_h)},
                   RECT{0, 0, sp.Width(), sp.Height()});
}

// Averages the source block [x0, x1) x [y0, y1), all four bytes.
std::uint32_t BoxAverage(const SourceView& v, int x0, int x1, int y0, int y1) {
  std::uint64_t sum[4] = {0, 0, 0, 0};
  std::uint64_t n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint32_t p = v.At(x, y);
      for (int c = 0; c < 4; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
      ++n;
    }
  }
  // An empty block yields 0; all four bytes are averaged with rounding, since adding n / 2 before
  // dividing rounds to nearest.
  if (n == 0) return 0;
  std::uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= static_cast<std::uint32_t>((sum[c] + n / 2) / n) << (8 * c);
  return out;
}

bool HalftoneStretch(StretchSetup& s) {
  PixelBitmap& dp = *s.dst->Pixels();
  const PixelBitmap& sp = *s.src->Pixels();
  RECT area = StretchSourceArea(s);
  if (IsEmpty(area)) return true;
  SourceView view;
  MakeSourceView(sp, &dp, area, &view);
  // Source span [from, to) of target column i; at least the nearest pixel when enlarging.
  auto span = [](std::int64_t i, std::int64_t n, std::int64_t sn, bool mirror, int* from, int* to) {
    // Target i of n covers source [i * sn / n, (i + 1) * sn / n): for n = 2 and sn = 5 that is [0,
    // 2) and [2, 5); mirrored, target 0 takes [3, 5).
    std::int64_t a = i * sn / n;
    std::int64_t b = (i + 1) * sn / n;
    // When enlarging a span can be empty, so it is widened to one pixel.
    if (b <= a) b = a + 1;
    *from = gdi::Saturate(mirror ? sn - b : a);
    *to = gdi::Saturate(mirror ? sn - a : b);
  };
  // Here the whole target is passed to ForEachClipped; each span is shifted by the source origin
  // and cut to the readable area, and target pixels with nothing left to average are skipped.
  gdi::ForEachClipped(*s.dst, s.target, [&](const RECT& part) {
    for (int ty = part.top; ty < part.bottom; ++ty) {
      int y0, y1;
      span(ty - s.target.top, s.target_h, s.src_h, s.mirror_y, &y0, &y1);
      y0 = std::max(y0 + s.src_y, area.top);
      y1 = std::min(y1 + s.src_y, area.bottom);
      if (y1 <= y0) continue;
      for (int tx = part.left; tx < part.right; ++tx) {
        int x0, x1;
        span(tx - s.target.left, s.target_w, s.src_w, s.mirror_x, &x0, &x1);
        x0 = std::max(x0 + s.src_x, area.left);
        x1 = std::min(x1 + s.src_x, area.right);
        if (x1 <= x0) continue;
        gdi::WritePixel(dp, tx, ty, BoxAverage(view, x0, x1, y0, y1));
      }
    }
  });
  return true;
}

}  // namespace

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  // Raster operations that ignore the source are passed on to PatBlt, so src may be any handle,
  // even nullptr.
  if (!RopUsesSource(rop)) return PatBlt(dst, x, y, w, h, rop);
  DcObject* d = FindDc(dst);
  DcObject* s = FindDc(src);
  if (!d || !s || !d->Pixels() || !s->Pixels()) return false;
  // Unlike PatBlt, a zero or negative extent draws nothing and still succeeds.
  if (w <= 0 || h <= 0) return true;
  PixelBitmap& dp = *d->Pixels();
  const PixelBitmap& sp = *s->Pixels();
  RECT target = d->SurfaceRect(x, y, w, h);
  // ox and oy turn a target surface coordinate into the matching source surface coordinate.
  const int ox = s->SurfaceX(sx) - target.left;  // source = target + offset
  const int oy = s->SurfaceY(sy) - target.top;
  // The target is cut to where the source bitmap lies: with a source 100 pixels wide and ox = 90,
  // target x is limited to -90..9.
  target = Intersect(target, RECT{-ox, -oy, sp.Width() - ox, sp.Height() - oy});
  if (IsEmpty(target)) return true;
  SourceView view;
  MakeSourceView(sp, &dp, RECT{target.left + ox, target.top + oy, target.right + ox, target.bottom + oy},
                 &view);
  const std::uint32_t pattern = PatternPixel(*d);
  // The fast path copies whole rows only for a plain copy between two BGRA bitmaps; memcpy is
  // usable because the source view is a copy whenever both sides share a bitmap.
  const bool fast = rop == SRCCOPY && dp.Format() == PixelFormat::Bgra32 &&
                    view.pixels->Format() == PixelFormat::Bgra32;
  gdi::ForEachClipped(*d, target, [&](const RECT& part) {
    for (int ty = part.top; ty < part.bottom; ++ty) {
      const int vy = ty + oy - view.offset_y;
      if (fast) {
        std::memcpy(dp.Row32(ty) + part.left, view.pixels->Row32(vy) + part.left + ox - view.offset_x,
                    static_cast<size_t>(part.right - part.left) * 4);
        continue;
      }
      for (int tx = part.left; tx < part.right; ++tx) {
        std::uint32_t sv = view.At(tx + ox, ty + oy);
        std::uint32_t out = rop == SRCCOPY ? sv : gdi::Rop3(rop, pattern, sv, gdi::ReadPixel(dp, tx, ty));
        gdi::WritePixel(dp, tx, ty, out);
      }
    }
  });
  return true;
}

bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop) {
  if (!RopUsesSource(rop)) return PatBlt(dst, x, y, w, h, rop);
  // Equal positive sizes on both sides go through BitBlt with no scaling.
  if (w == sw && h == sh && w > 0 && h > 0) return BitBlt(dst, x, y, w, h, src, sx, sy, rop);
  StretchSetup s;
  // A zero extent or a context without pixels then counts as success as long as both handles are
  // found.
  if (!SetUpStretch(dst, x, y, w, h, src, sx, sy, sw, sh, &s)) return FindDc(dst) && FindDc(src);
  const int tw = s.target.right - s.target.left, th = s.target.bottom - s.target.top;
  // Box averaging is used only for HALFTONE plain copies that shrink in at least one direction;
  // everything else takes the nearest source pixel.
  if (s.dst->state.stretch_mode == HALFTONE && rop == SRCCOPY && (tw < s.src_w || th < s.src_h))
    return HalftoneStretch(s);
  PixelBitmap& dp = *s.dst->Pixels();
  RECT area = StretchSourceArea(s);
  if (IsEmpty(area)) return true;
  SourceView view;
  MakeSourceView(*s.src->Pixels(), &dp, area, &view);
  const std::uint32_t pattern = PatternPixel(*s.dst);
  ForEachNearest(s, [&](int tx, int ty, int px, int py) {
    std::uint32_t sv = view.At(px, py);
    gdi::WritePixel(dp, tx, ty,
                    rop == SRCCOPY ? sv : gdi::Rop3(rop, pattern, sv, gdi::ReadPixel(dp, tx, ty)));
  });
  return true;
}

bool TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    UINT key) {
  StretchSetup s;
  // Zero extents and missing handles or bitmaps return false here, unlike StretchBlt.
  if (!SetUpStretch(dst, x, y, w, h, src, sx, sy, sw, sh, &s)) return false;
  PixelBitmap& dp = *s.dst->Pixels();
  RECT area = StretchSourceArea(s);
  if (IsEmpty(area)) return true;
  SourceView view;
  MakeSourceView(*s.src->Pixels(), &dp, area, &view);
  const std::uint32_t key_pixel = gdi::PixelOf(key);
  ForEachNearest(s, [&](int tx, int ty, int px, int py) {
    std::uint32_t sv = view.At(px, py);
    // Only the colour bytes are compared with the key; a pixel that is kept is written with its
    // source alpha.
    if ((sv & 0x00FFFFFF) != key_pixel) gdi::WritePixel(dp, tx, ty, sv);
  });
  return true;
}

bool AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                BLENDFUNCTION blend) {
  // Only source-over is accepted, and negative extents are rejected, so AlphaBlend never mirrors.
  if (blend.BlendOp != AC_SRC_OVER || w < 0 || h < 0 || sw < 0 || sh < 0) return false;
  StretchSetup s;
  if (!SetUpStretch(dst, x, y, w, h, src, sx, sy, sw, sh, &s)) return false;
  PixelBitmap& dp = *s.dst->Pixels();
  RECT area = StretchSourceArea(s);
  if (IsEmpty(area)) return true;
  SourceView view;
  MakeSourceView(*s.src->Pixels(), &dp, area, &view);
  const std::uint32_t k = blend.SourceConstantAlpha;
  // Per-pixel alpha is used only for a BGRA source; any other source is blended with the constant
  // alpha alone.
  const bool per_pixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0 &&
                         view.pixels->Format() == PixelFormat::Bgra32;
  ForEachNearest(s, [&](int tx, int ty, int px, int py) {
    const std::uint32_t sv = view.At(px, py);
    const std::uint32_t dv = gdi::ReadPixel(dp, tx, ty);
    std::uint32_t out = 0;
    if (per_pixel) {
      // Premultiplied source: dst = src * k + dst * (1 - srcAlpha * k).
      const std::uint32_t sa = ((sv >> 24) * k + 127) / 255;
      for (int c = 0; c < 4; ++c) {
        std::uint32_t sc = (sv >> (8 * c)) & 0xFF, dc = (dv >> (8 * c)) & 0xFF;
        std::uint32_t v = (sc * k + 127) / 255 + (dc * (255 - sa) + 127) / 255;
        // Each channel is capped at 255, since source and destination terms can add up past 255.
        out |= std::min<std::uint32_t>(v, 255) << (8 * c);
      }
    } else {
      for (int c = 0; c < 4; ++c) {
        std::uint32_t sc = (sv >> (8 * c)) & 0xFF, dc = (dv >> (8 * c)) & 0xFF;
        // With constant alpha only, each byte is a rounded mix: k = 128, sc = 255 and dc = 0 give
        // (255 * 128 + 127) / 255 = 128.
        out |= ((sc * k + dc * (255 - k) + 127) / 255) << (8 * c);
      }
    }
    gdi::WritePixel(dp, tx, ty, out);
  });
  return true;
}

}  // namespace wt
