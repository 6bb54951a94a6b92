#include "IconArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Paint.h"
#include "Palette.h"

namespace wt::skinart {
namespace {

// The icon is designed on a 64 x 64 grid; straight edges sit on multiples of 4, so they fall on
// pixel edges at every size from 16 up and stay crisp.
constexpr double kGrid = 64;

using Inside = std::function<bool(double x, double y)>;  // grid coordinates
using Colour = std::function<Rgb(double x, double y)>;

// Paints the shape over what the canvas holds, each pixel by the share of its 8 x 8 samples that
// fall inside; the colour is taken at the pixel's centre.
void Paint(Canvas& c, const Inside& inside, const Colour& colour) {
  constexpr int kSamples = 8;
  const double unit = kGrid / c.Width();
  for (int py = 0; py < c.Height(); ++py) {
    for (int px = 0; px < c.Width(); ++px) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits += inside((px + (sx + 0.5) / kSamples) * unit, (py + (sy + 0.5) / kSamples) * unit);
      if (hits) c.Over(px, py, colour((px + 0.5) * unit, (py + 0.5) * unit), hits / double(kSamples * kSamples));
    }
  }
}

Inside RoundBoxShape(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) { return RoundBoxDistance(x, y, x0, y0, x1, y1, r) <= 0; };
}

Inside Circle(double cx, double cy, double r) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; };
}

// A horizontal arrow from x0 to x1 (the head at x1, either side) on the line y.
Inside Arrow(double x0, double x1, double y, double shaft, double head) {
  const double dir = x1 > x0 ? 1 : -1;
  const double base = x1 - dir * head;  // where the head starts
  return [=](double x, double py) {
    double dy = std::abs(py - y);
    double along = (x - x0) * dir, to_base = (base - x0) * dir, to_tip = (x1 - x0) * dir;
    if (along >= 0 && along <= to_base && dy <= shaft / 2) return true;
    return along >= to_base && along <= to_tip && dy <= head * (to_tip - along) / (to_tip - to_base);
  };
}

Colour Solid(Rgb c) {
  return [=](double, double) { return c; };
}

Colour Vertical(Rgb top, Rgb bottom, double y0, double y1) {
  return [=](double, double y) { return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0, 1.0)); };
}

}  // namespace

PixelBitmap PaintProgramIcon(int size) {
  PixelBitmap icon(size, size);  // all zero: transparent
  Canvas c(icon);
  const double px = kGrid / size;  // one pixel in grid units
  const double border = std::max(1, static_cast<int>(std::lround(size / 48.0))) * px;

  // The tile: the theme's dark ground, a shade lighter at the top so it reads on dark panels,
  // with the muted rose outline of an active window.
  const Colour tile_face = Vertical(Rgb{74, 60, 62}, pal::kTitle, 4, 60);
  Paint(c, RoundBoxShape(4, 4, 60, 60, 11), Solid(pal::kOutlineActive));
  Paint(c, RoundBoxShape(4 + border, 4 + border, 60 - border, 60 - border, 11 - border), tile_face);

  // The page with its top-right corner folded over, and lines of text.
  const Rgb paper{238, 220, 218}, flap{204, 170, 172}, ink{116, 86, 92};
  Paint(c, [](double x, double y) { return x >= 12 && x <= 40 && y >= 12 && y <= 52 && x - y <= 20; },
        Solid(paper));
  Paint(c, [](double x, double y) { return x >= 32 && y <= 20 && x - y <= 20 && y >= 12; }, Solid(flap));
  const double lines[][3] = {{20, 16, 28}, {28, 16, 36}, {36, 16, 36}, {44, 16, 28}};  // y, from, to
  for (const auto& l : lines) {
    const double y = l[0], x0 = l[1], x1 = l[2];
    Paint(c, [=](double x, double py) { return x >= x0 && x <= x1 && py >= y && py <= y + 4; }, Solid(ink));
  }

  // The badge: the red of the close button, set off from the page by a ring of the tile's ground.
  Paint(c, Circle(44, 44, 17), tile_face);
  Paint(c, Circle(44, 44, 14.5), Solid(pal::kRedEdge));
  Paint(c, Circle(44, 44, 14.5 - border), Vertical(pal::kRedHotTop, pal::kRedBottom, 30, 58));
  if (size >= 32) {  // below that the arrows would be a smudge; the red dot alone reads better
    const Rgb arrow{255, 236, 236};
    const double shaft = std::max(2.5, 1.5 * px), head = 5;
    Paint(c, Arrow(35, 53, 39.5, shaft, head), Solid(arrow));
    Paint(c, Arrow(53, 35, 48.5, shaft, head), Solid(arrow));
  }
  return icon;
}

}  // namespace wt::skinart
