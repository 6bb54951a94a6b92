#pragma once
// Small pixel toolkit of the skin art generator: colours, a canvas over a 32-bit PixelBitmap
// (straight alpha), rounded boxes with per-pixel corner coverage, and stamps of hand-drawn
// glyphs written as rows of characters, so that small glyphs stay crisp at 100 %.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

#include "platform/gdi/PixelBitmap.h"

namespace wt::skinart {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The colour every skin image uses for "transparent here" (fuchsia).
inline constexpr Rgb kKey{255, 0, 255};

Rgb Mix(Rgb a, Rgb b, double t);  // a at t = 0, b at t = 1
Rgb Scale(Rgb c, double f);       // channel-wise multiply, clamped

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
};

class Canvas {
 public:
  explicit Canvas(PixelBitmap& bitmap) : bmp_(bitmap) {}
  int Width() const { return bmp_.Width(); }
  int Height() const { return bmp_.Height(); }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

  void Set(int x, int y, Rgb c, std::uint8_t alpha = 255);
  Rgb Get(int x, int y) const;
  std::uint8_t Alpha(int x, int y) const;
  // Source-over with straight alpha: `a` is the coverage of colour c (0..1).
  void Over(int x, int y, Rgb c, double a);
  void Fill(Box box, Rgb c, std::uint8_t alpha = 255);
  void HLine(int x0, int x1, int y, Rgb c);  // x1 exclusive
  void VLine(int x, int y0, int y1, Rgb c);  // y1 exclusive

  PixelBitmap& Bitmap() { return bmp_; }

 private:
  PixelBitmap& bmp_;
};

// Signed distance from (px, py) to the box [x0, x1] x [y0, y1] with corners rounded by r
// (negative inside).
double RoundBoxDistance(double px, double py, double x0, double y0, double x1, double y1, double r);

// Which corners of a box are rounded.
enum Corner : unsigned { kTopLeft = 1, kTopRight = 2, kBottomLeft = 4, kBottomRight = 8,
                         kAllCorners = 15, kTopCorners = 3, kBottomCorners = 12 };

// Fraction of the pixel (px, py) that lies inside a w x h box whose chosen corners are rounded
// with radius r (box coordinates, sampled on a 6 x 6 grid).
double RoundBoxCoverage(int px, int py, double w, double h, double r, unsigned corners);

// A rounded box: a one-pixel border around a face whose colour the caller gives per pixel (box
// coordinates). Pixels the shape covers less than a third become key colour when `key_outside`,
// so the parent shows there; partly covered ones are mixed with `backdrop`, the colour that
// usually lies behind, which keeps the curve soft on the theme's dark backgrounds.
struct RoundBox {
  double radius = 3.5;
  unsigned corners = kAllCorners;
  Rgb border;
  std::function<Rgb(int x, int y)> face;
  Rgb backdrop{45, 37, 37};
  bool key_outside = true;
  bool border_top = true;     // false: the face reaches the top row
  bool border_bottom = true;  // false: the face reaches the bottom row (open towards a neighbour)
  // Composite over what the canvas holds, by coverage (alpha images such as the glows),
  // instead of mixing with `backdrop` and keying out.
  bool over_existing = false;
};
void PaintRoundBox(Canvas& canvas, Box box, const RoundBox& style);

// Hand-drawn glyph: one string per row; '#' full colour, '*' 70 %, '+' 45 %, '.' 20 %, any other
// character leaves the pixel alone. Drawn by coverage over what is there (alpha included).
void Stamp(Canvas& canvas, int x, int y, std::initializer_list<std::string_view> rows, Rgb c);
int StampWidth(std::initializer_list<std::string_view> rows);

// Turns every pixel of `box` that still has exactly colour `backdrop` into key colour. Glyphs
// on transparent ground are drawn over the colour they will usually sit on, so their soft edge
// pixels blend towards it, and the untouched ground is keyed out afterwards.
void KeyOut(Canvas& canvas, Box box, Rgb backdrop);

// A soft halo: every pixel gets colour c with alpha = peak * falloff(distance to `core`), where
// the distance is measured to the rounded box core (radius r) and falloff is a Gaussian of
// standard deviation sigma. Returns nothing; writes straight alpha (overwrites).
void PaintHalo(Canvas& canvas, double cx0, double cy0, double cx1, double cy1, double r,
               double sigma, double peak, Rgb c);

}  // namespace wt::skinart
