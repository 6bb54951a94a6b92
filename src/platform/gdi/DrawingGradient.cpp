// Gouraud-shaded rectangles and triangles (GradientFill).
#include <algorithm>
#include <cmath>

#include "platform/gdi/DcObject.h"
#include "platform/gdi/Drawing.h"

namespace wt {

using gdi::DcObject;

namespace {

// Interpolates one 16-bit channel linearly at num/den and keeps its top 8 bits; with from 0, to
// 0xFFFF, num 2 and den 4 the value is 32767, which becomes 127. The clamp keeps any out-of-range
// fraction within 0..0xFFFF.
std::uint32_t Channel(COLOR16 from, COLOR16 to, std::int64_t num, std::int64_t den) {
  std::int64_t v = from + (static_cast<std::int64_t>(to) - from) * num / den;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, 0xFFFF) >> 8);
}

// Packs the four interpolated channels as alpha, red, green and blue from the high byte down, the
// value handed to WritePixel.
std::uint32_t Mix(const TRIVERTEX& a, const TRIVERTEX& b, std::int64_t num, std::int64_t den) {
  return (Channel(a.Alpha, b.Alpha, num, den) << 24) | (Channel(a.Red, b.Red, num, den) << 16) |
         (Channel(a.Green, b.Green, num, den) << 8) | Channel(a.Blue, b.Blue, num, den);
}

void FillRectGradient(DcObject& dc, const TRIVERTEX& a, const TRIVERTEX& b, bool vertical) {
  PixelBitmap& pixels = *dc.Pixels();
  // The vertex with the smaller coordinate gives the starting colour.
  const TRIVERTEX& ul = vertical ? (a.y <= b.y ? a : b) : (a.x <= b.x ? a : b);
  // lr is whichever vertex ul is not, picked by address so that two vertices with equal
  // coordinates still split one to each end.
  const TRIVERTEX& lr = &ul == &a ? b : a;
  RECT logical{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // The gradient is spread over the rectangle in surface pixels, so span is measured after the
  // context's coordinate mapping.
  RECT r = dc.SurfaceRect(logical);
  const std::int64_t span = vertical ? r.bottom - r.top : r.right - r.left;
  // An empty or inverted rectangle draws nothing, which also keeps Channel from dividing by zero.
  if (span <= 0) return;
  gdi::ForEachClipped(dc, r, [&](const RECT& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      for (int x = part.left; x < part.right; ++x) {
        // pos runs from 0 to span - 1, so the first row or column gets ul's colour exactly and the
        // last stops one step short of lr's.
        std::int64_t pos = vertical ? y - r.top : x - r.left;
        gdi::WritePixel(pixels, x, y, Mix(ul, lr, pos, span));
      }
    }
  });
}

void FillTriangle(DcObject& dc, const TRIVERTEX& v1, const TRIVERTEX& v2, const TRIVERTEX& v3) {
  PixelBitmap& pixels = *dc.Pixels();
  const double x1 = dc.SurfaceX(v1.x), y1 = dc.SurfaceY(v1.y);
  const double x2 = dc.SurfaceX(v2.x), y2 = dc.SurfaceY(v2.y);
  const double x3 = dc.SurfaceX(v3.x), y3 = dc.SurfaceY(v3.y);
  // Twice the signed area: its sign gives the winding. Collinear vertices give zero and draw
  // nothing, which keeps the divisions below defined.
  const double area = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
  if (area == 0) return;
  RECT bounds{static_cast<LONG>(std::floor(std::min({x1, x2, x3}))),
              static_cast<LONG>(std::floor(std::min({y1, y2, y3}))),
              static_cast<LONG>(std::ceil(std::max({x1, x2, x3}))),
              static_cast<LONG>(std::ceil(std::max({y1, y2, y3})))};
  // Edge functions sampled at pixel centres; pixels exactly on an edge belong to the triangle
  // only on its top or left edges, so that triangles sharing an edge cover each pixel once.
  auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  };
  auto top_left = [&](double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    // Reversing the edge for clockwise triangles makes the top-left test give the same answer for
    // either winding.
    if (area < 0) { dx = -dx; dy = -dy; }
    return (dy == 0 && dx < 0) || dy > 0;
  };
  const bool tl1 = top_left(x2, y2, x3, y3), tl2 = top_left(x3, y3, x1, y1),
             tl3 = top_left(x1, y1, x2, y2);
  auto channel = [](double w1, double w2, double w3, COLOR16 a, COLOR16 b, COLOR16 c) {
    double v = w1 * a + w2 * b + w3 * c;
    // Weighted sum of the three vertices' 16-bit values, clamped to 0..65535 against rounding
    // drift, then cut to 8 bits.
    return static_cast<std::uint32_t>(std::clamp(v, 0.0, 65535.0)) >> 8;
  };
  gdi::ForEachClipped(dc, bounds, [&](const RECT& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      for (int x = part.left; x < part.right; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // Dividing by the signed area turns the edge values into barycentric weights that sum to 1
        // and are all non-negative inside, whichever way the vertices wind.
        double e1 = edge(x2, y2, x3, y3, px, py) / area;
        double e2 = edge(x3, y3, x1, y1, px, py) / area;
        double e3 = edge(x1, y1, x2, y2, px, py) / area;
        if (e1 < 0 || e2 < 0 || e3 < 0) continue;
        if ((e1 == 0 && !tl1) || (e2 == 0 && !tl2) || (e3 == 0 && !tl3)) continue;
        std::uint32_t out = (channel(e1, e2, e3, v1.Alpha, v2.Alpha, v3.Alpha) << 24) |
                            (channel(e1, e2, e3, v1.Red, v2.Red, v3.Red) << 16) |
                            (channel(e1, e2, e3, v1.Green, v2.Green, v3.Green) << 8) |
                            channel(e1, e2, e3, v1.Blue, v2.Blue, v3.Blue);
        gdi::WritePixel(pixels, x, y, out);
      }
    }
  });
}

}  // namespace

bool GradientFill(HDC handle, const TRIVERTEX* vertices, ULONG count, const void* mesh,
                  ULONG mesh_count, ULONG mode) {
  DcObject* dc = gdi::FindDc(handle);
  // Fails before drawing anything if the context is missing or has no pixel surface, if there is
  // no vertex array, or if mesh entries are counted with no mesh.
  if (!dc || !dc->Pixels() || !vertices || (!mesh && mesh_count > 0)) return false;
  if (mode == GRADIENT_FILL_RECT_H || mode == GRADIENT_FILL_RECT_V) {
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (ULONG i = 0; i < mesh_count; ++i) {
      // Each entry's indices are checked just before it is filled, so entries drawn before a bad
      // index stay drawn when the call returns false.
      if (rects[i].UpperLeft >= count || rects[i].LowerRight >= count) return false;
      FillRectGradient(*dc, vertices[rects[i].UpperLeft], vertices[rects[i].LowerRight],
                       mode == GRADIENT_FILL_RECT_V);
    }
    return true;
  }
  if (mode == GRADIENT_FILL_TRIANGLE) {
    const auto* tris = static_cast<const GRADIENT_TRIANGLE*>(mesh);
    for (ULONG i = 0; i < mesh_count; ++i) {
      if (tris[i].Vertex1 >= count || tris[i].Vertex2 >= count || tris[i].Vertex3 >= count)
        return false;
      FillTriangle(*dc, vertices[tris[i].Vertex1], vertices[tris[i].Vertex2],
                   vertices[tris[i].Vertex3]);
    }
    return true;
  }
  // Any other mode fails.
  return false;
}

}  // namespace wt
