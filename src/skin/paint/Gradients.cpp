/*
 * Fills a rectangle of a 32-bit bitmap with a section's gradient. For banded kinds, GradientLine
 * works out one colour per row (kind 0) or per column (kind 1), using Band for each band.
 * PaintGradient then spreads that line over the rectangle, while PaintGradientOverTexture mixes it
 * with a tiled texture in the same loop. Kind 2 hands five vertices to the platform's GradientFill
 * through a device context on the bitmap. The Mode of the first entry picks the kind for the whole
 * array.
 */
#include "skin/paint/Gradients.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "skin/paint/BlockCopy.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {
namespace {

// Marks line positions that no band reached. Opaque always sets the alpha byte, so a painted value
// is never 0, and the painting loops skip these positions, leaving the bitmap's pixels as they
// were.
constexpr Pixel32 kUnpainted = 0;  // painted values always carry alpha 255

// Cuts the rectangle to 0..width and 0..height; the result can be empty, which every caller
// checks.
RECT ClipToBitmap(RECT r, const PixelBitmap& bitmap) {
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, bitmap.Width());
  r.bottom = std::min<LONG>(r.bottom, bitmap.Height());
  return r;
}

// Packs alpha, red, green, blue from the high byte down, the reverse of COLORREF, which keeps red
// in its low byte.
Pixel32 Opaque(int red, int green, int blue) {
  return kAlphaMask | static_cast<Pixel32>(red) << 16 | static_cast<Pixel32>(green) << 8 | static_cast<Pixel32>(blue);
}

// Paints one band of positions first..last (inclusive) into `line` (indexed from `origin`): the
// running channels start at `from` and grow by (to - from) / (last - first) per position, kept
// in single precision with the step in double precision, each value rounded ties to even.
void Band(std::vector<Pixel32>& line, int origin, int first, int last, COLORREF from, COLORREF to) {
  // Positions before origin or past the line's end are dropped, so a band may start above the line
  // or run past it without further checks.
  auto put = [&](int p, Pixel32 value) {
    if (p >= origin && p - origin < static_cast<int>(line.size())) line[p - origin] = value;
  };
  const int r0 = from & 0xFF, g0 = (from >> 8) & 0xFF, b0 = (from >> 16) & 0xFF;
  if ((from & 0xFFFFFF) == (to & 0xFFFFFF)) {
    for (int p = first; p <= last; ++p) put(p, Opaque(r0, g0, b0));
    return;
  }
  // n is at least 1 here, because GradientLine calls Band only when last > first. The last
  // position gets `to`, up to float rounding. Example: red 0 to 10 over positions 0..4 steps by
  // 2.5 through 0, 2.5, 5, 7.5 and 10 before rounding.
  const double n = last - first;
  const double dr = (static_cast<int>(to & 0xFF) - r0) / n, dg = (static_cast<int>((to >> 8) & 0xFF) - g0) / n,
               db = (static_cast<int>((to >> 16) & 0xFF) - b0) / n;
  float r = static_cast<float>(r0), g = static_cast<float>(g0), b = static_cast<float>(b0);
  for (int p = first; p <= last; ++p) {
    put(p, Opaque(RoundToByte(r), RoundToByte(g), RoundToByte(b)));
    r = static_cast<float>(r + dr);
    g = static_cast<float>(g + dg);
    b = static_cast<float>(b + db);
  }
}

// Negative entry colours become 0, and the top byte is dropped.
COLORREF Channelled(std::int32_t value) { return static_cast<COLORREF>(std::max(value, 0)) & 0xFFFFFF; }

// The colours a band gradient gives along its axis: line[i] for position begin + i, kUnpainted
// where no band reaches. Vertical bands end at y0 + H * percent div 100, horizontal ones at
// Round(percent * (width / 100) + x0); the last band runs to the end.
std::vector<Pixel32> GradientLine(const TsGradArray& gradient, int begin, int end, int extra, bool horizontal) {
  // The line starts unpainted, so positions before the first band (when extra > 0) leave the
  // bitmap untouched.
  std::vector<Pixel32> line(static_cast<std::size_t>(std::max(end - begin, 0)), kUnpainted);
  int p = begin + extra;
  const int length = end - begin + extra;
  for (std::size_t i = 0; i < gradient.size(); ++i) {
    const GradientEntry& e = gradient[i];
    // Each band starts where the previous one ended, so the shared position is painted again by
    // the next band.
    const int p0 = p;
    int p1;
    if (i + 1 == gradient.size()) {
      p1 = end - 1;
    } else if (horizontal) {
      // Horizontal: the rounded share of the width, without extra, is added to the band's start.
      p1 = static_cast<int>(std::nearbyint(e.Percent * ((end - begin) / 100.0) + p0));
    } else {
      // Vertical: the integer share of length, which includes extra. Example: 100 rows, begin 0,
      // extra 10 gives p = 10 and length 110, so 63 % ends the first band at 10 + 69 = 79, and
      // rows 0..9 stay unpainted.
      p1 = p0 + length * e.Percent / 100;
    }
    // No band reaches past the last position. Bands after one that reached it start there and
    // paint nothing.
    p1 = std::min(p1, end - 1);
    if (p1 - p0 > 0) Band(line, begin, p0, p1, Channelled(e.FromColor), Channelled(e.ToColor));
    p = p1;
  }
  return line;
}

}  // namespace

void PaintGradient(PixelBitmap& bitmap, RECT area, const TsGradArray& gradient, int extra) {
  if (gradient.empty() || bitmap.Format() != PixelFormat::Bgra32) return;
  const RECT r = ClipToBitmap(area, bitmap);
  if (r.right <= r.left || r.bottom <= r.top) return;
  // The first entry's Mode decides the kind of the whole array; modes other than 0, 1 and 2 paint
  // nothing.
  const int kind = gradient[0].Mode;
  if (kind == 0) {
    const std::vector<Pixel32> rows = GradientLine(gradient, r.top, r.bottom, extra, false);
    for (int y = r.top; y < r.bottom; ++y) {
      Pixel32 v = rows[y - r.top];
      if (v == kUnpainted) continue;
      std::fill(bitmap.Row32(y) + r.left, bitmap.Row32(y) + r.right, v);
    }
  } else if (kind == 1) {
    const std::vector<Pixel32> columns = GradientLine(gradient, r.left, r.right, extra, true);
    // The top row is built once and then copied to every row below. Columns that no band reaches
    // keep the top row's existing pixels, and those pixels are what each lower row receives.
    Pixel32* first = bitmap.Row32(r.top);
    for (int x = r.left; x < r.right; ++x) {
      if (columns[x - r.left] != kUnpainted) first[x] = columns[x - r.left];
    }
    for (int y = r.top + 1; y < r.bottom; ++y) {
      std::memcpy(bitmap.Row32(y) + r.left, first + r.left, static_cast<std::size_t>(r.right - r.left) * 4);
    }
  } else if (kind == 2) {
    // Four Gouraud triangles between the corners and the centre, by the platform.
    COLORREF colors[5];
    // Entries beyond the array repeat the last colour given, so a one-entry gradient is one flat
    // colour. The array is non-empty here, so colors[0] is always set.
    for (std::size_t i = 0; i < 5; ++i) {
      colors[i] = i < gradient.size() ? Channelled(gradient[i].FromColor) : colors[i - 1];
    }
    // Vertex order is 0 top-left, 1 centre, 2 top-right, 3 bottom-right, 4 bottom-left. The
    // triangles below are top, right, left and bottom, and each one shares the centre.
    const POINT points[5] = {{r.left, r.top},
                             {r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2},
                             {r.right, r.top},
                             {r.right, r.bottom},
                             {r.left, r.bottom}};
    TRIVERTEX vertices[5];
    for (int i = 0; i < 5; ++i) {
      vertices[i].x = points[i].x;
      vertices[i].y = points[i].y;
      // TRIVERTEX channels are 16-bit, so each byte goes into the high byte.
      vertices[i].Red = static_cast<COLOR16>((colors[i] & 0xFF) << 8);
      vertices[i].Green = static_cast<COLOR16>(((colors[i] >> 8) & 0xFF) << 8);
      vertices[i].Blue = static_cast<COLOR16>(((colors[i] >> 16) & 0xFF) << 8);
      vertices[i].Alpha = 0xFF00;
    }
    const GRADIENT_TRIANGLE triangles[4] = {{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}};
    // When no device context can be made for the bitmap, kind 2 paints nothing.
    HDC dc = CreateDCForBitmap(&bitmap);
    if (dc == nullptr) return;
    GradientFill(dc, vertices, 5, triangles, 4, GRADIENT_FILL_TRIANGLE);
    DeleteDC(dc);
  }
}

void PaintGradientOverTexture(PixelBitmap& bitmap, RECT area, const TsGradArray& gradient, int weight, RECT t,
                              const PixelBitmap& texture) {
  if (gradient.empty() || bitmap.Format() != PixelFormat::Bgra32 || texture.Empty()) return;
  const int kind = gradient[0].Mode;
  if (kind != 0 && kind != 1) return;
  const RECT r = ClipToBitmap(area, bitmap);
  if (r.right <= r.left || r.bottom <= r.top) return;
  if (t.right <= t.left || t.bottom <= t.top) t = RECT{0, 0, texture.Width(), texture.Height()};
  // Only the part of the texture area inside the texture is read.
  t.left = std::max<LONG>(t.left, 0);
  t.top = std::max<LONG>(t.top, 0);
  t.right = std::min<LONG>(t.right, texture.Width());
  t.bottom = std::min<LONG>(t.bottom, texture.Height());
  const int tw = t.right - t.left, th = t.bottom - t.top;
  if (tw <= 0 || th <= 0) return;
  const int w = std::clamp(weight, 0, 255);
  const std::vector<Pixel32> line = kind == 0 ? GradientLine(gradient, r.top, r.bottom, 0, false)
                                              : GradientLine(gradient, r.left, r.right, 0, true);
  for (int y = r.top; y < r.bottom; ++y) {
    Pixel32* row = bitmap.Row32(y);
    // Tiles are counted from the bitmap's origin, not from r (x % tw and y % th), so areas painted
    // separately line up.
    const int ty = t.top + y % th;
    for (int x = r.left; x < r.right; ++x) {
      const Pixel32 g = kind == 0 ? line[y - r.top] : line[x - r.left];
      if (g == kUnpainted) continue;
      const Pixel32 s = PixelOf(texture, t.left + x % tw, ty);
      Pixel32 out = kAlphaMask;
      for (int shift = 0; shift < 24; shift += 8) {
        int gc = static_cast<int>((g >> shift) & 0xFF), sc = static_cast<int>((s >> shift) & 0xFF);
        // A weight of 255 gives the texture and 0 gives the gradient. Example: w 255, texture 200,
        // gradient 100 gives (255 * 100 + 25600) >> 8 = 199. For any byte inputs the result stays
        // within 0..255, and the alpha byte is always 255.
        out |= static_cast<Pixel32>(((w * (sc - gc) + gc * 256) >> 8) & 0xFF) << shift;
      }
      row[x] = out;
    }
  }
}

}  // namespace wt
