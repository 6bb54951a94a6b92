#pragma once
// A region as a list of rectangles in y-x bands: rectangles sorted by top, then left; the
// rectangles of one band share top and bottom, never touch or overlap, and vertically adjacent
// bands with the same spans are merged. Two equal areas therefore have equal lists.
// Coordinates are clamped to +-kRegionLimit so that offsets never overflow.

#include <span>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace wt {

class PixelBitmap;

constexpr LONG kRegionLimit = 1 << 27;

// Which pixels of a bitmap belong to a shape made from it.
enum class ShapeRule {
  OpaqueAlpha,  // 32-bit: alpha at or above the threshold
  NotKeyColor,  // any format: the colour (COLORREF order) differs from the key
};
struct ShapeOptions {
  ShapeRule rule = ShapeRule::NotKeyColor;
  COLORREF key = RGB(255, 0, 255);
  BYTE alphaThreshold = 1;
};

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& r);
  static Region FromRects(std::span<const RECT> rects);  // the union, in any order

  bool IsEmpty() const { return rects_.empty(); }
  RECT Bounds() const;                                 // empty RECT for an empty region
  const std::vector<RECT>& Rects() const { return rects_; }
  int Complexity() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION

  Region Union(const Region& other) const;
  Region Intersect(const Region& other) const;
  Region Subtract(const Region& other) const;
  Region Xor(const Region& other) const;
  Region Union(const RECT& r) const { return Union(Region(r)); }
  Region Intersect(const RECT& r) const;
  Region Subtract(const RECT& r) const { return Subtract(Region(r)); }
  void Offset(int dx, int dy);

  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  bool ContainsRect(const RECT& r) const;  // all of r lies inside

  friend bool operator==(const Region&, const Region&) = default;
  friend Region RegionFromBitmap(const PixelBitmap& bitmap, const ShapeOptions& options);

 private:
  std::vector<RECT> rects_;
};

// The pixels of the bitmap that belong to the shape, as a region with (0, 0) at its top-left.
Region RegionFromBitmap(const PixelBitmap& bitmap, const ShapeOptions& options = {});

}  // namespace wt
