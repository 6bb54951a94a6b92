#pragma once
// Anti-aliased shapes for the platform's own drawings (check marks, radio dots, message-box and
// file icons): a coverage mask filled from distance tests with 4 x 4 samples per pixel, and
// helpers that lay a mask in a colour over a device context or a 32-bit bitmap.

#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

class CoverageMask {
 public:
  CoverageMask(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0..255 per pixel.
  BYTE At(int x, int y) const { return cover_[static_cast<size_t>(y) * width_ + x]; }
  void Clear();

  // Shapes are added (union); coordinates are in pixels, (0, 0) the top-left corner of the
  // first pixel, so a pixel's centre is at (x + 0.5, y + 0.5).
  void FillCircle(double cx, double cy, double radius);
  void StrokeCircle(double cx, double cy, double radius, double width);
  void FillRoundRect(double left, double top, double right, double bottom, double radius);
  void StrokeLine(double x0, double y0, double x1, double y1, double width);  // round caps
  // A convex or concave polygon (even-odd rule).
  void FillPolygon(const std::vector<std::pair<double, double>>& points);
  // Removes what lies inside another mask (cut-outs such as the "X" of an error icon).
  void Subtract(const CoverageMask& other);

 private:
  template <class Inside>
  void Add(int x0, int y0, int x1, int y1, Inside inside);

  int width_;
  int height_;
  std::vector<BYTE> cover_;
};

// Blends the mask in `color` onto the context at (x, y).
void BlendMask(HDC dc, int x, int y, const CoverageMask& mask, COLORREF color);
// Paints the mask in `color` over a 32-bit bitmap with straight alpha (for icons): the colour
// is laid over what is there, alpha becomes the union.
void PaintMask(PixelBitmap& target, const CoverageMask& mask, COLORREF color);

}  // namespace wt
