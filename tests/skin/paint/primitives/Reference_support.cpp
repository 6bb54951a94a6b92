/*
 * Reference models, computed pixel by pixel with 64-bit coordinates so offsets added to rectangle
 * bounds cannot overflow int. Inside decides every read and write. Each model returns at once when
 * a bitmap it needs is under 2 pixels in either dimension. Rectangle rules differ: FillRect32,
 * BlendBitmapRect and the two-rectangle copies exclude right and bottom, BlendColorRect includes
 * them, and LayerOver and CopyKeyedPart include them but clip to the source first. ResampleBitmap
 * filters across and then down with fixed-point weights.
 */
#include "skin/paint/primitives/Reference.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "skin/paint/primitives/PrimitivesTest.h"

namespace wt::test::ref {

bool Paintable(const PixelBitmap& b) { return b.Width() >= 2 && b.Height() >= 2; }
bool Inside(const PixelBitmap& b, long long x, long long y) {
  return x >= 0 && y >= 0 && x < b.Width() && y < b.Height();
}
// nearbyint in the default rounding mode sends halves to the even integer, so 2.5 becomes 2; the
// result is then held to 0..255.
std::uint8_t RoundByte(double v) {
  double r = std::nearbyint(v);
  return static_cast<std::uint8_t>(r < 0 ? 0 : r > 255 ? 255 : r);
}

void FillRect32(PixelBitmap& b, RECT r, COLORREF color) {
  if (!Paintable(b)) return;
  // COLORREF keeps red in its low byte; the pixel wants it in bits 16 to 23, with alpha 0xFF.
  const Pixel32 p = 0xFF000000u | (color & 0xFF) << 16 | (color & 0xFF00) | ((color >> 16) & 0xFF);
  for (long long y = r.top; y < r.bottom; ++y)
    for (long long x = r.left; x < r.right; ++x)
      if (Inside(b, x, y)) Put(b, static_cast<int>(x), static_cast<int>(y), p);
}

void BlendBitmapRect(PixelBitmap& t, const PixelBitmap& s, int w, POINT p, RECT r) {
  if (!Paintable(t) || !Paintable(s)) return;
  // Source pixel (sx, sy) of the rectangle lands at p + (sx - left, sy - top).
  for (long long sy = r.top; sy < r.bottom; ++sy)
    for (long long sx = r.left; sx < r.right; ++sx) {
      const long long tx = p.x + (sx - r.left), ty = p.y + (sy - r.top);
      if (!Inside(s, sx, sy) || !Inside(t, tx, ty)) continue;
      Pixel32 tp = Get(t, static_cast<int>(tx), static_cast<int>(ty));
      const Pixel32 sp = Get(s, static_cast<int>(sx), static_cast<int>(sy));
      for (int i = 0; i < 4; ++i)
        tp = WithByte(tp, i, static_cast<std::uint8_t>((Byte(tp, i) * w + Byte(sp, i) * (255 - w) + 127) / 256));
      Put(t, static_cast<int>(tx), static_cast<int>(ty), tp);
    }
}

void BlendColorRect(PixelBitmap& b, RECT r, int keep, COLORREF c) {
  if (!Paintable(b)) return;
  const double k = keep / 100.0;
  const int cr = c & 0xFF, cg = (c >> 8) & 0xFF, cb = (c >> 16) & 0xFF;
  // Both right and bottom are included. keep is a percentage of the current value: keep 50, value
  // 10 and colour 21 give 15.5, rounded to 16.
  for (long long y = r.top; y <= r.bottom; ++y)
    for (long long x = r.left; x <= r.right; ++x) {
      if (!Inside(b, x, y)) continue;
      Pixel32 p = Get(b, static_cast<int>(x), static_cast<int>(y));
      p = WithByte(p, 2, RoundByte(k * Byte(p, 2) + (1 - k) * cr));
      p = WithByte(p, 1, RoundByte(k * Byte(p, 1) + (1 - k) * cg));
      p = WithByte(p, 0, RoundByte(k * Byte(p, 0) + (1 - k) * cb));
      Put(b, static_cast<int>(x), static_cast<int>(y), p);
    }
}

void LayerOver(PixelBitmap& t, int x, int y, Pixel32 key, double f, RECT r, const PixelBitmap& s) {
  if (!Paintable(t) || !Paintable(s)) return;
  // Source pixel (sx, sy) lands at (x, y) + (sx, sy) - (left, top): negative left and top
  // move the landing place along.
  for (long long sy = std::max<long long>(r.top, 0); sy <= std::min<long long>(r.bottom, s.Height() - 1); ++sy)
    for (long long sx = std::max<long long>(r.left, 0); sx <= std::min<long long>(r.right, s.Width() - 1); ++sx) {
      const long long tx = x + sx - r.left, ty = y + sy - r.top;
      if (!Inside(t, tx, ty)) continue;
      const Pixel32 sp = Get(s, static_cast<int>(sx), static_cast<int>(sy));
      if (sp == key) continue;
      Pixel32 tp = Get(t, static_cast<int>(tx), static_cast<int>(ty));
      // f = 1 keeps the target channel and f = 0 takes the source; alpha is untouched and key
      // pixels are skipped.
      for (int i = 0; i < 3; ++i) tp = WithByte(tp, i, RoundByte(Byte(sp, i) - (Byte(sp, i) - Byte(tp, i)) * f));
      Put(t, static_cast<int>(tx), static_cast<int>(ty), tp);
    }
}

void CopyKeyedPart(PixelBitmap& t, const PixelBitmap& s, int x, bool u, const ParentBackground& g,
                   Pixel32 key, RECT r, int y) {
  if (!Paintable(t) || !Paintable(s)) return;
  // Clipped as in LayerOver, but source offset i lands at x + i, so clipping never moves the
  // target position.
  const long long left = std::max<long long>(r.left, 0), top = std::max<long long>(r.top, 0);
  const long long right = std::min<long long>(r.right, s.Width() - 1);
  const long long bottom = std::min<long long>(r.bottom, s.Height() - 1);
  const bool withImage = u && g.Ready && g.Bitmap;
  for (long long j = 0; j <= bottom - top; ++j)
    for (long long i = 0; i <= right - left; ++i) {
      const long long tx = x + i, ty = y + j;
      if (!Inside(t, tx, ty)) continue;
      const Pixel32 sp = Get(s, static_cast<int>(left + i), static_cast<int>(top + j));
      Pixel32 out = Get(t, static_cast<int>(tx), static_cast<int>(ty));
      if (withImage) {
        if (sp != key) {
          out = sp | 0xFF000000u;
        } else if (g.Bitmap != &t) {
          const long long bx = g.OffsetX + tx, by = g.OffsetY + ty;
          // break leaves only this row; the next j starts afresh.
          if (!Inside(*g.Bitmap, bx, by)) break;  // the rest of this row stays
          out = Get(*g.Bitmap, static_cast<int>(bx), static_cast<int>(by)) | 0xFF000000u;
        }
      } else if (!g.Ready) {
        const COLORREF c = g.FillColor;
        out = sp != key ? sp : ((c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF) | 0xFF000000u);
      } else if (sp != key) {
        out = sp;
      }
      Put(t, static_cast<int>(tx), static_cast<int>(ty), out);
    }
}

void PutBitmap32(PixelBitmap& t, const PixelBitmap& s, int x, COLORREF key, int y) {
  if (!Paintable(t) || !Paintable(s)) return;
  const bool is32 = s.Format() == PixelFormat::Bgra32;
  // For a 32-bit source the key swaps bytes 0 and 2 into pixel order, keeping bytes 1 and 3. A
  // 24-bit source compares with the value as passed.
  const Pixel32 k = is32 ? ((key & 0xFF) << 16 | (key & 0xFF00FF00u) | ((key >> 16) & 0xFF)) : key;
  for (int sy = 0; sy < s.Height(); ++sy)
    for (int sx = 0; sx < s.Width(); ++sx) {
      const long long tx = static_cast<long long>(x) + sx, ty = static_cast<long long>(y) + sy;
      const Pixel32 v = Get(s, sx, sy);
      // The whole source is placed at (x, y). A pixel is written, opaque, only when it lands
      // inside the target and differs from the key.
      if (Inside(t, tx, ty) && v != k) Put(t, static_cast<int>(tx), static_cast<int>(ty), v | 0xFF000000u);
    }
}

namespace {

// The pairs (source pixel, target pixel) of a two-rectangle copy: offsets i, j below the
// smaller size of both rectangles that land inside both bitmaps.
template <typename Visit>
void ForEachPair(RECT tr, RECT sr, const PixelBitmap& t, const PixelBitmap& s, Visit visit) {
  // The pair count is the smaller width and height of the two rectangles, with right and bottom
  // excluded; a negative size visits nothing.
  const long long w = std::min<long long>(static_cast<long long>(tr.right) - tr.left, static_cast<long long>(sr.right) - sr.left);
  const long long h = std::min<long long>(static_cast<long long>(tr.bottom) - tr.top, static_cast<long long>(sr.bottom) - sr.top);
  for (long long j = 0; j < h; ++j) {
    for (long long i = 0; i < w; ++i) {
      const long long sx = sr.left + i, sy = sr.top + j, tx = tr.left + i, ty = tr.top + j;
      if (!Inside(s, sx, sy) || !Inside(t, tx, ty)) continue;
      // A visitor returning false ends only the current row.
      if (!visit(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(tx), static_cast<int>(ty))) break;
    }
  }
}

// The background pixel for a key pixel at target (tx, ty), or false when it lies outside.
bool BackgroundAt(const ParentBackground& g, int tx, int ty, Pixel32& out) {
  const long long bx = g.OffsetX + static_cast<long long>(tx), by = g.OffsetY + static_cast<long long>(ty);
  if (!Inside(*g.Bitmap, bx, by)) return false;
  out = Get(*g.Bitmap, static_cast<int>(bx), static_cast<int>(by)) | 0xFF000000u;
  return true;
}

}  // namespace

void CopyMaskedPart(RECT tr, RECT sr, PixelBitmap& t, RECT item, bool u, const ParentBackground& g,
                    const PixelBitmap& s) {
  if (!Paintable(t) || !Paintable(s)) return;
  // Half the item height, truncated toward zero: height 5 gives 2, and height -5 gives -2.
  const long long half = (static_cast<long long>(item.bottom) - item.top) / 2;
  ForEachPair(tr, sr, t, s, [&](int sx, int sy, int tx, int ty) {
    const Pixel32 sp = Get(s, sx, sy);
    // With half 3 and a 4-row source, picture row 1 reads mask row 3 instead of 4.
    const int my = static_cast<int>(std::clamp<long long>(sy + half, 0, s.Height() - 1));
    const Pixel32 m = Get(s, sx, my);
    const Pixel32 tp = Get(t, tx, ty);
    Pixel32 blended = tp;
    for (int i = 0; i < 3; ++i)
      blended = WithByte(blended, i, static_cast<std::uint8_t>(((Byte(tp, i) - Byte(sp, i)) * Byte(m, i) + Byte(sp, i) * 256) >> 8));
    const bool key = sp == 0x00FF00FFu;
    Pixel32 out = blended;
    // Ready with the flag gives opaque output. A key pixel with no background bitmap is left
    // alone, and one whose background pixel lies outside ends the row.
    if (g.Ready && u) {
      out = blended | 0xFF000000u;
      if (key) {
        if (!g.Bitmap) return true;                         // left as it is
        if (!BackgroundAt(g, tx, ty, out)) return false;    // the rest of the row stays
      }
    } else if (!g.Ready && u && key) {
      const COLORREF c = g.FillColor;
      // Unlike CopyKeyedPart, the fill colour keeps its own top byte as alpha.
      out = (c & 0xFF) << 16 | (c & 0xFF00FF00u) | ((c >> 16) & 0xFF);
    } else if (!g.Ready && !u && key) {
      return true;
    }
    Put(t, tx, ty, out);
    return true;
  });
}

void CopyAlphaPart(RECT tr, RECT sr, PixelBitmap& t, bool u, const ParentBackground& g,
                   const PixelBitmap& s) {
  if (!Paintable(t) || !Paintable(s)) return;
  ForEachPair(tr, sr, t, s, [&](int sx, int sy, int tx, int ty) {
    const Pixel32 sp = Get(s, sx, sy);
    const Pixel32 tp = Get(t, tx, ty);
    // Key pixels on a ready background never blend. They are skipped unless the flag is set and
    // there is a bitmap.
    if (g.Ready && sp == 0x00FF00FFu) {
      if (!u || !g.Bitmap) return true;
      Pixel32 out;
      if (!BackgroundAt(g, tx, ty, out)) return false;
      Put(t, tx, ty, out);
      return true;
    }
    const int a = Byte(sp, 3);
    Pixel32 out = tp;
    for (int i = 0; i < 3; ++i)
      out = WithByte(out, i, static_cast<std::uint8_t>(((Byte(sp, i) - Byte(tp, i)) * a + Byte(tp, i) * 256) >> 8));
    // Alpha grows toward 255 by a / 255 of the gap, truncated: target alpha 64 with a = 128 gives
    // 64 + 128 * 191 / 255 = 159, while a = 0 leaves it.
    if (a != 0) out = WithByte(out, 3, static_cast<std::uint8_t>(Byte(tp, 3) + a * (255 - Byte(tp, 3)) / 255));
    Put(t, tx, ty, out);
    return true;
  });
}

void TintBitmap(PixelBitmap& b, COLORREF c, double f) {
  if (!Paintable(b)) return;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      Pixel32 p = Get(b, x, y);
      if (p == 0x00FF00FFu) continue;
      const int cc[3] = {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
      // cc holds the colour in pixel byte order, blue first. f = 1 keeps the pixel and f = 0
      // paints the colour.
      for (int i = 0; i < 3; ++i) p = WithByte(p, i, RoundByte(f * (Byte(p, i) - cc[i]) + cc[i]));
      Put(b, x, y, p);
    }
}

void ColorizeByMask(PixelBitmap& t, const PixelBitmap& m, COLORREF c) {
  if (!Paintable(t) || t.Width() != m.Width() || t.Height() != m.Height()) return;
  const int cc[3] = {static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) {
      Pixel32 p = Get(t, x, y);
      const Pixel32 mp = Get(m, x, y);
      for (int i = 0; i < 3; ++i)
        p = WithByte(p, i, static_cast<std::uint8_t>(((Byte(p, i) - cc[i]) * Byte(mp, i) + cc[i] * 256) >> 8));
      Put(t, x, y, p);
    }
}

namespace {

double Radius(int filter) {
  const double radii[] = {0.51, 1, 1, 1.5, 2, 3, 2};
  return radii[filter];
}

double Weight(int filter, double d, double signedD) {
  const double pi = 3.14159265358979323846;
  switch (filter) {
    // At a distance of exactly 0.5 only the position below the centre counts; signedD -0.5 means j
    // lies above it.
    case 0: return (d <= 0.5 && signedD != -0.5) ? 1.0 : 0.0;
    case 1: return 1 - d;
    case 2: return d * d * (2 * d - 3) + 1;
    case 3: return d < 0.5 ? 0.75 - d * d : 0.5 * ((d - 1.5) * (d - 1.5));
    case 4: return d < 1 ? d * d * (d / 2 - 1) + 2.0 / 3 : (2 - d) * (2 - d) * (2 - d) / 6;
    case 5: return d == 0 ? 1.0 : std::sin(pi * d) * std::sin(d) / (pi * d * d);
    default: return d < 1 ? d * d * (7 * d / 6 - 2) + 8.0 / 9 : d * d * (-7 * d / 18 + 2) - 10 * d / 3 + 16.0 / 9;
  }
}

// Reflects an index into 0..n-1, repeating until it fits: with n = 5, -1 becomes 1, 5 becomes 4
// and 6 becomes 3.
long long Mirror(long long k, long long n) {
  while (k < 0 || k >= n) {
    if (k < 0) k = -k;
    if (k >= n) k = 2 * n - 1 - k;
  }
  return k;
}

// One pass: output position o along an axis of newSize from oldSize source positions.
struct Tap { long long index; long long weight; };
std::vector<std::vector<Tap>> Taps(int oldSize, int newSize, int filter) {
  std::vector<std::vector<Tap>> all(newSize);
  // When shrinking, the filter is widened by 1 / scale and its weights are multiplied by scale;
  // when growing, both stay as they are.
  const double scale = newSize < oldSize ? double(newSize) / oldSize : 1.0;
  const double radius = Radius(filter) / scale;
  for (int i = 0; i < newSize; ++i) {
    // Output i is centred on source position old * i / new, so shrinking 4 to 2 centres on 0 and
    // 2.
    const double centre = double(oldSize) * i / newSize;
    for (long long j = (long long)std::floor(centre - radius); j <= (long long)std::ceil(centre + radius); ++j) {
      const double d = std::fabs(centre - j) * scale;
      if (d >= Radius(filter)) continue;
      // Weights carry 16 fraction bits and are rounded; zero weights are dropped.
      const double w = std::nearbyint(Weight(filter, d, (centre - j) * scale) * scale * 65536);
      if (w != 0) all[i].push_back({Mirror(j, oldSize), (long long)w});
    }
  }
  return all;
}

std::uint8_t Limit16(long long sum) {
  // Drops the 16 fraction bits and holds the result to 0..255, since negative filter lobes can
  // push it past either end.
  const long long v = sum >> 16;
  return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

void ResampleBitmap(const PixelBitmap& s, PixelBitmap& t, int w, int filter, int h) {
  const int channels = s.Format() == PixelFormat::Bgra32 ? 4 : 3;
  const auto across = Taps(s.Width(), w, filter);
  const auto down = Taps(s.Height(), h, filter);
  // The horizontal pass fills a w-wide bitmap of the source height, which the vertical pass then
  // reads.
  PixelBitmap mid(w, s.Height(), s.Format());
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < w; ++x) {
      Pixel32 out = 0;
      for (int c = 0; c < channels; ++c) {
        long long sum = 0;
        for (const Tap& tap : across[x]) sum += tap.weight * Byte(Get(s, static_cast<int>(tap.index), y), c);
        out = WithByte(out, c, Limit16(sum));
      }
      Put(mid, x, y, out);
    }
  PixelBitmap result(w, h, s.Format());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Pixel32 out = 0;
      for (int c = 0; c < channels; ++c) {
        long long sum = 0;
        for (const Tap& tap : down[y]) sum += tap.weight * Byte(Get(mid, x, static_cast<int>(tap.index)), c);
        out = WithByte(out, c, Limit16(sum));
      }
      Put(result, x, y, out);
    }
  // t is replaced, so its former size and format play no part; the result keeps the source format.
  t = std::move(result);
}

}  // namespace wt::test::ref
