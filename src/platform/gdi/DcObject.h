#pragma once
// Internal: the state of a device context and the coordinate and clip arithmetic that every
// drawing call shares.

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjectTable.h"

namespace wt::gdi {

// Coordinates are kept within +-2^28 after every transform: far beyond any bitmap, yet sums of
// two of them never overflow.
constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 28;
inline int Saturate(std::int64_t v) {
  return static_cast<int>(v < -kCoordinateLimit ? -kCoordinateLimit
                                                : (v > kCoordinateLimit ? kCoordinateLimit : v));
}

struct DcState {
  POINT viewport{};
  POINT window{};
  std::optional<Region> clip;  // device coordinates; none = no clip region
  std::shared_ptr<BitmapObject> bitmap;
  HBITMAP bitmap_handle = nullptr;
  std::shared_ptr<BrushObject> brush;
  HBRUSH brush_handle = nullptr;
  std::shared_ptr<PenObject> pen;
  HPEN pen_handle = nullptr;
  std::shared_ptr<FontObject> font;
  HFONT font_handle = nullptr;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  COLORREF dc_brush_color = RGB(255, 255, 255);
  COLORREF dc_pen_color = RGB(0, 0, 0);
  int bk_mode = OPAQUE;
  int stretch_mode = BLACKONWHITE;
  UINT text_align = 0;
  POINT position{};
};

struct DcObject : Object {
  DcObject() : Object(Kind::Dc) {}

  bool is_surface = false;
  PixelBitmap* surface = nullptr;  // surface contexts only
  POINT surface_origin{};
  std::optional<Region> visible;   // device coordinates
  DcState state;
  std::vector<DcState> saved;

  PixelBitmap* Pixels() const {
    if (is_surface) return surface;
    return state.bitmap ? state.bitmap->pixels : nullptr;
  }
  // Logical to surface (bitmap) coordinates, saturated so that no sum overflows.
  int SurfaceX(std::int64_t x) const {
    return Saturate(x - state.window.x + state.viewport.x + surface_origin.x);
  }
  int SurfaceY(std::int64_t y) const {
    return Saturate(y - state.window.y + state.viewport.y + surface_origin.y);
  }
  RECT SurfaceRect(const RECT& r) const {
    return RECT{SurfaceX(r.left), SurfaceY(r.top), SurfaceX(r.right), SurfaceY(r.bottom)};
  }
  // The logical rectangle (x, y, x + w, y + h) in surface coordinates.
  RECT SurfaceRect(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const {
    return RECT{SurfaceX(x), SurfaceY(y), SurfaceX(x + w), SurfaceY(y + h)};
  }
  // Logical to device coordinates.
  int DeviceX(std::int64_t x) const { return Saturate(x - state.window.x + state.viewport.x); }
  int DeviceY(std::int64_t y) const { return Saturate(y - state.window.y + state.viewport.y); }

  // Where drawing may go, in surface coordinates: bitmap, visible region and clip region.
  const Region& Clip();
  // What "no clip region" stands for when a clip is derived from it: everything.
  Region DeviceBounds() const;
  void ClipChanged() { clip_valid_ = false; }

  // The effective brush and pen colours (system-colour and DC brushes resolved).
  COLORREF BrushColor(const BrushObject& brush) const;
  COLORREF PenColor(const PenObject& pen) const;

 private:
  bool clip_valid_ = false;
  PixelBitmap* clip_pixels_ = nullptr;
  int clip_width_ = 0;
  int clip_height_ = 0;
  Region clip_cache_;
};

DcObject* FindDc(HDC dc);

// Calls fn(rect) for each part of `r` (surface coordinates) inside the context's clip.
template <class Fn>
void ForEachClipped(DcObject& dc, const RECT& r, Fn&& fn) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  for (const RECT& c : dc.Clip().Rects()) {
    if (c.top >= r.bottom) break;
    if (c.bottom <= r.top) continue;
    RECT part{std::max(c.left, r.left), std::max(c.top, r.top), std::min(c.right, r.right),
              std::min(c.bottom, r.bottom)};
    if (part.right > part.left && part.bottom > part.top) fn(part);
  }
}

// A pixel as stored in 32-bit bitmaps: B, G, R bytes from a COLORREF, alpha as given.
inline std::uint32_t PixelOf(COLORREF c, std::uint8_t alpha = 0) {
  return (static_cast<std::uint32_t>(alpha) << 24) | (GetRValue(c) << 16) | (GetGValue(c) << 8) |
         GetBValue(c);
}
inline COLORREF ColorOfPixel(std::uint32_t p) {
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}
// Reads and writes one pixel of a 24- or 32-bit bitmap as a 32-bit value (alpha 0 for 24-bit).
inline std::uint32_t ReadPixel(const PixelBitmap& b, int x, int y) {
  if (b.Format() == PixelFormat::Bgra32) return b.Row32(y)[x];
  const std::uint8_t* p = b.Row(y) + x * 3;
  return p[0] | (p[1] << 8) | (p[2] << 16);
}
inline void WritePixel(PixelBitmap& b, int x, int y, std::uint32_t v) {
  if (b.Format() == PixelFormat::Bgra32) {
    b.Row32(y)[x] = v;
    return;
  }
  std::uint8_t* p = b.Row(y) + x * 3;
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
}

}  // namespace wt::gdi

namespace wt::gdi {

// Fills a rectangle (surface coordinates) with a brush through the clip; solid colours are
// written with alpha 0, pattern brushes copy their pixels as they are.
void FillWithBrush(DcObject& dc, const RECT& surface_rect, const BrushObject& brush);
void FillSolid(DcObject& dc, const RECT& surface_rect, std::uint32_t pixel);
// Applies a raster operation (its truth table over pattern, source and destination bits) to
// one 32-bit word.
inline std::uint32_t Rop3(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  const unsigned table = (rop >> 16) & 0xFF;
  std::uint32_t out = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!(table & (1u << i))) continue;
    std::uint32_t term = (i & 4 ? p : ~p) & (i & 2 ? s : ~s) & (i & 1 ? d : ~d);
    out |= term;
  }
  return out;
}

// The selected brush of a context, or nullptr for a hollow one.
const BrushObject* SelectedBrush(const DcObject& dc);

}  // namespace wt::gdi
