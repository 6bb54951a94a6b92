/*
 * Implements the pixel toolkit. Canvas keeps each pixel as one word, alpha << 24 | r << 16 | g <<
 * 8 | b, and every write passes through Set, which drops coordinates outside the bitmap, so shapes
 * may reach past the edges. Over composites with straight alpha; Stamp and PaintRoundBox feed it,
 * or Set, with coverage from per-character weights or from RoundBoxCoverage's sampling. KeyOut and
 * PaintHalo overwrite pixels directly.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace wt::skinart {
namespace {

// Rounds, then clamps: 255.6 gives 255 and -0.4 gives 0.
std::uint8_t Clamp8(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

double CoverageOf(char c) {
  switch (c) {
    case '#': return 1.0;
    case '*': return 0.7;
    case '+': return 0.45;
    case '.': return 0.2;
    default: return 0.0;
  }
}

}  // namespace

// The point is folded into one quadrant around the centre; q is how far it lies beyond the box
// shrunk by r. Example: box 0..10 square, r 2, point (12, 5): qx = 7 - 3 = 4, qy = -3, giving 4 +
// 0 - 2 = 2.
double RoundBoxDistance(double px, double py, double x0, double y0, double x1, double y1, double r) {
  double hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  // The radius is capped at half the shorter side, so the shrunk box never has negative size.
  r = std::min({r, hx, hy});
  double qx = std::abs(px - (x0 + hx)) - (hx - r);
  double qy = std::abs(py - (y0 + hy)) - (hy - r);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

// t is not clamped here; Clamp8 keeps every channel in 0..255 when t lies outside 0..1.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t)};
}

Rgb Scale(Rgb c, double f) { return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f)}; }

void Canvas::Set(int x, int y, Rgb c, std::uint8_t alpha) {
  if (!Inside(x, y)) return;
  bmp_.Row32(y)[x] = (std::uint32_t{alpha} << 24) | (std::uint32_t{c.r} << 16) |
                     (std::uint32_t{c.g} << 8) | c.b;
}

Rgb Canvas::Get(int x, int y) const {
  // Outside the bitmap the colour reads as black.
  if (!Inside(x, y)) return {};
  std::uint32_t p = bmp_.Row32(y)[x];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p)};
}

std::uint8_t Canvas::Alpha(int x, int y) const {
  return Inside(x, y) ? static_cast<std::uint8_t>(bmp_.Row32(y)[x] >> 24) : 0;
}

// Output alpha is a + da(1 - a), and each channel is the alpha-weighted sum divided by it.
// Example: a 0.5 over a transparent pixel gives the pure source colour with alpha 128; over an
// opaque pixel it gives s * 0.5 + t * 0.5.
void Canvas::Over(int x, int y, Rgb c, double a) {
  if (!Inside(x, y) || a <= 0) return;
  a = std::min(a, 1.0);
  double da = Alpha(x, y) / 255.0;
  double oa = a + da * (1 - a);
  Rgb d = Get(x, y);
  auto channel = [&](std::uint8_t s, std::uint8_t t) { return Clamp8((s * a + t * da * (1 - a)) / oa); };
  Set(x, y, {channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b)}, Clamp8(oa * 255));
}

// An empty or negative width or height paints nothing.
void Canvas::Fill(Box box, Rgb c, std::uint8_t alpha) {
  for (int y = box.y; y < box.Bottom(); ++y)
    for (int x = box.x; x < box.Right(); ++x) Set(x, y, c, alpha);
}

void Canvas::HLine(int x0, int x1, int y, Rgb c) { Fill({x0, y, x1 - x0, 1}, c); }
void Canvas::VLine(int x, int y0, int y1, Rgb c) { Fill({x, y0, 1, y1 - y0}, c); }

// Only samples inside [0, w] x [0, h] count, so the shifted inner pass gives 0 in the outer column
// and row, which become border.
double RoundBoxCoverage(int px, int py, double w, double h, double r, unsigned corners) {
  constexpr int kGrid = 6;
  int inside = 0;
  for (int sy = 0; sy < kGrid; ++sy) {
    for (int sx = 0; sx < kGrid; ++sx) {
      double x = px + (sx + 0.5) / kGrid, y = py + (sy + 0.5) / kGrid;
      if (x < 0 || y < 0 || x > w || y > h) continue;
      // A sample is tested against a corner circle only inside that corner's r x r square, and
      // only if the corner is in the mask.
      bool left = x < r, right = x > w - r, top = y < r, bottom = y > h - r;
      double cx = -1, cy = -1;
      if (top && left && (corners & kTopLeft)) cx = r, cy = r;
      else if (top && right && (corners & kTopRight)) cx = w - r, cy = r;
      else if (bottom && left && (corners & kBottomLeft)) cx = r, cy = h - r;
      else if (bottom && right && (corners & kBottomRight)) cx = w - r, cy = h - r;
      // cx stays -1 when no rounded corner applies, and the sample counts as inside.
      if (cx >= 0 && std::hypot(x - cx, y - cy) > r) continue;
      ++inside;
    }
  }
  return inside / double(kGrid * kGrid);
}

void PaintRoundBox(Canvas& canvas, Box box, const RoundBox& s) {
  // The face is inset by one pixel at each side, and at the top and bottom only where they have a
  // border; its radius is one less so the border stays one pixel wide along the curve.
  double inner_r = std::max(0.0, s.radius - 1.0);
  int top_inset = s.border_top ? 1 : 0;
  int bottom_inset = s.border_bottom ? 1 : 0;
  for (int y = 0; y < box.h; ++y) {
    for (int x = 0; x < box.w; ++x) {
      double outer = RoundBoxCoverage(x, y, box.w, box.h, s.radius, s.corners);
      double inner = RoundBoxCoverage(x - 1, y - top_inset, box.w - 2,
                                      box.h - top_inset - bottom_inset, inner_r, s.corners);
      // Inner coverage blends border into face, so the face's curved edge is anti-aliased as well.
      Rgb shape = Mix(s.border, s.face(x, y), inner);
      if (s.over_existing) {
        canvas.Over(box.x + x, box.y + y, shape, outer);
      } else if (outer < 1.0 / 3 && s.key_outside) {
        canvas.Set(box.x + x, box.y + y, kKey);
      } else {
        // Coverage of 0.999 or more counts as full, so fully covered pixels take the shape colour
        // unchanged.
        canvas.Set(box.x + x, box.y + y, outer >= 0.999 ? shape : Mix(s.backdrop, shape, outer));
      }
    }
  }
}

// Each character is one pixel, each string one row down; pixels outside the canvas are dropped by
// Over.
void Stamp(Canvas& canvas, int x, int y, std::initializer_list<std::string_view> rows, Rgb c) {
  int row = 0;
  for (std::string_view line : rows) {
    for (size_t i = 0; i < line.size(); ++i) {
      double a = CoverageOf(line[i]);
      if (a > 0) canvas.Over(x + static_cast<int>(i), y + row, c, a);
    }
    ++row;
  }
}

int StampWidth(std::initializer_list<std::string_view> rows) {
  size_t w = 0;
  for (std::string_view line : rows) w = std::max(w, line.size());
  return static_cast<int>(w);
}

// Only exact matches become key; edge pixels already blended towards the backdrop keep their
// colour.
void KeyOut(Canvas& canvas, Box box, Rgb backdrop) {
  for (int y = box.y; y < box.Bottom(); ++y)
    for (int x = box.x; x < box.Right(); ++x)
      if (canvas.Get(x, y) == backdrop) canvas.Set(x, y, kKey);
}

void PaintHalo(Canvas& canvas, double cx0, double cy0, double cx1, double cy1, double r,
               double sigma, double peak, Rgb c) {
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // Distance is clamped at 0, so pixels inside the core get the full peak; it is measured at
      // the pixel centre.
      double d = std::max(0.0, RoundBoxDistance(x + 0.5, y + 0.5, cx0, cy0, cx1, cy1, r));
      // peak is in alpha units (0..255): with peak 200, a pixel at distance sigma gets 200 *
      // e^-0.5, about 121.
      double a = peak * std::exp(-(d * d) / (2 * sigma * sigma));
      // Colour and alpha are overwritten, so the halo must be painted before anything that sits on
      // it.
      canvas.Set(x, y, c, Clamp8(a));
    }
  }
}

}  // namespace wt::skinart
