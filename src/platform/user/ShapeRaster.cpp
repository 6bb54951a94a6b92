/*
 * Rasterises antialiased shapes into an 8-bit coverage mask and composites that mask in one colour
 * onto a device context or a BGRA bitmap. Each shape method hands Add a bounding box and an inside
 * test. Add samples a 4×4 grid per pixel and keeps the larger of the old and new coverage, so
 * successive shapes form a union, and Subtract cuts one mask out of another. BlendMask sends a
 * finished mask through a premultiplied temporary bitmap and AlphaBlend, while PaintMask blends it
 * straight into a bitmap's pixels.
 */
#include "platform/user/ShapeRaster.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"

namespace wt {

namespace {

constexpr int kSamples = 4;  // per axis

double SegmentDistance(double px, double py, double x0, double y0, double x1, double y1) {
  double dx = x1 - x0, dy = y1 - y0;
  double len2 = dx * dx + dy * dy;
  // Projecting onto the segment and clamping t to [0, 1] gives the nearest point on it. A
  // zero-length segment measures to its single point.
  double t = len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0.0;
  double ex = x0 + t * dx - px, ey = y0 + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

}  // namespace

// Negative sizes become 0, and every pixel starts uncovered.
CoverageMask::CoverageMask(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      cover_(static_cast<size_t>(width_) * height_, 0) {}

void CoverageMask::Clear() { std::fill(cover_.begin(), cover_.end(), 0); }

template <class Inside>
void CoverageMask::Add(int x0, int y0, int x1, int y1, Inside inside) {
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(width_, x1);
  y1 = std::min(height_, y1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)) ++hits;
      if (!hits) continue;
      BYTE& c = cover_[static_cast<size_t>(y) * width_ + x];
      int v = hits * 255 / (kSamples * kSamples);
      // Taking the maximum rather than adding stops overlapping shapes from darkening their shared
      // edges.
      c = static_cast<BYTE>(std::max<int>(c, v));
    }
  }
}

void CoverageMask::FillCircle(double cx, double cy, double r) {
  // Bounds are padded by 1 before and 2 after, because the int casts truncate toward zero and
  // could otherwise clip the fringe.
  Add(static_cast<int>(cx - r - 1), static_cast<int>(cy - r - 1), static_cast<int>(cx + r + 2),
      static_cast<int>(cy + r + 2), [&](double x, double y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
      });
}

void CoverageMask::StrokeCircle(double cx, double cy, double r, double w) {
  // A pen wider than twice the radius fills to the centre, as the inner radius stops at 0.
  double outer = r + w / 2, inner = std::max(0.0, r - w / 2);
  Add(static_cast<int>(cx - outer - 1), static_cast<int>(cy - outer - 1), static_cast<int>(cx + outer + 2),
      static_cast<int>(cy + outer + 2), [&](double x, double y) {
        double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d2 <= outer * outer && d2 >= inner * inner;
      });
}

void CoverageMask::FillRoundRect(double l, double t, double r, double b, double radius) {
  Add(static_cast<int>(l - 1), static_cast<int>(t - 1), static_cast<int>(r + 2), static_cast<int>(b + 2),
      [&](double x, double y) {
        if (x < l || x > r || y < t || y > b) return false;
        // Clamping the sample into the rectangle shrunk by radius gives the nearest corner centre.
        // Points in the straight parts clamp to themselves, at distance 0.
        double cx = std::clamp(x, l + radius, r - radius);
        double cy = std::clamp(y, t + radius, b - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
      });
}

void CoverageMask::StrokeLine(double x0, double y0, double x1, double y1, double w) {
  double h = w / 2;
  Add(static_cast<int>(std::min(x0, x1) - h - 1), static_cast<int>(std::min(y0, y1) - h - 1),
      static_cast<int>(std::max(x0, x1) + h + 2), static_cast<int>(std::max(y0, y1) + h + 2),
      [&](double x, double y) { return SegmentDistance(x, y, x0, y0, x1, y1) <= h; });
}

void CoverageMask::FillPolygon(const std::vector<std::pair<double, double>>& pts) {
  if (pts.size() < 3) return;
  double minX = pts[0].first, maxX = minX, minY = pts[0].second, maxY = minY;
  for (auto& p : pts) {
    minX = std::min(minX, p.first);
    maxX = std::max(maxX, p.first);
    minY = std::min(minY, p.second);
    maxY = std::max(maxY, p.second);
  }
  Add(static_cast<int>(minX - 1), static_cast<int>(minY - 1), static_cast<int>(maxX + 2),
      static_cast<int>(maxY + 2), [&](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          double xi = pts[i].first, yi = pts[i].second, xj = pts[j].first, yj = pts[j].second;
          // This is the even-odd crossing test: each edge crossing the sample's row to its right
          // toggles the result, so self-overlapping regions count as outside.
          if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
      });
}

void CoverageMask::Subtract(const CoverageMask& other) {
  int w = std::min(width_, other.width_), h = std::min(height_, other.height_);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      BYTE& c = cover_[static_cast<size_t>(y) * width_ + x];
      // Coverage is scaled by the other mask's uncovered share. For example, 200 under an other of
      // 128 becomes 200*127/255 = 99. Only the area both masks share is touched.
      c = static_cast<BYTE>(c * (255 - other.At(x, y)) / 255);
    }
}

void BlendMask(HDC dc, int x, int y, const CoverageMask& mask, COLORREF color) {
  if (mask.Width() <= 0 || mask.Height() <= 0) return;
  PixelBitmap src(mask.Width(), mask.Height());
  for (int j = 0; j < mask.Height(); ++j) {
    std::uint8_t* row = src.Row(j);
    for (int i = 0; i < mask.Width(); ++i) {
      unsigned a = mask.At(i, j);
      // Channels are premultiplied by coverage, as AC_SRC_ALPHA reads them; a red of 255 at
      // coverage 128 is stored as 128.
      row[i * 4 + 0] = static_cast<std::uint8_t>(GetBValue(color) * a / 255);
      row[i * 4 + 1] = static_cast<std::uint8_t>(GetGValue(color) * a / 255);
      row[i * 4 + 2] = static_cast<std::uint8_t>(GetRValue(color) * a / 255);
      row[i * 4 + 3] = static_cast<std::uint8_t>(a);
    }
  }
  HDC mem = CreateDCForBitmap(&src);
  BLENDFUNCTION blend;
  blend.AlphaFormat = AC_SRC_ALPHA;
  AlphaBlend(dc, x, y, mask.Width(), mask.Height(), mem, 0, 0, mask.Width(), mask.Height(), blend);
  DeleteDC(mem);
}

void PaintMask(PixelBitmap& target, const CoverageMask& mask, COLORREF color) {
  // Bitmaps in any other format are left untouched.
  if (target.Format() != PixelFormat::Bgra32) return;
  int w = std::min(target.Width(), mask.Width()), h = std::min(target.Height(), mask.Height());
  const unsigned cb = GetBValue(color), cg = GetGValue(color), cr = GetRValue(color);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = target.Row(y);
    for (int x = 0; x < w; ++x) {
      unsigned a = mask.At(x, y);
      if (!a) continue;
      std::uint8_t* p = row + x * 4;
      unsigned da = p[3];
      // Straight-alpha "over": out = src * a + dst * da * (1 - a), normalised by the new alpha.
      unsigned oa = a * 255 + da * (255 - a);  // scaled by 255
      if (!oa) continue;
      auto mix = [&](unsigned s, unsigned d) {
        return static_cast<std::uint8_t>((s * a * 255 + d * da * (255 - a)) / oa);
      };
      p[0] = mix(cb, p[0]);
      p[1] = mix(cg, p[1]);
      p[2] = mix(cr, p[2]);
      // Adding 127 rounds the 255-scaled alpha to the nearest byte.
      p[3] = static_cast<std::uint8_t>((oa + 127) / 255);
    }
  }
}

}  // namespace wt
