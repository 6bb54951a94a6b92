// Layer pixels for X windows.

#include "platform/display/x11/SurfacePixels.h"

#include <algorithm>

#include "platform/gdi/Rect.h"

namespace wt::x11 {

namespace {

// Multiplies two 0..255 values and divides by 255 with rounding, using only shifts; for example
// Mul255(128, 128) gives t = 16512, then (16512 + 64) >> 8 = 64, and Mul255(255, 255) gives 255,
// so full alpha stays full.
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Only a non-empty 32-bit BGRA bitmap is read; every other format counts as having no pixels, and
// the callers then yield 0 or nothing.
bool HasPixels(const SurfaceLayer& layer) {
  return layer.pixels && !layer.pixels->Empty() && layer.pixels->Format() == PixelFormat::Bgra32;
}

// Reorders the COLORREF's red, green and blue into the surface's 0x00RRGGBB layout, so the key can
// be compared with a pixel's low 24 bits directly.
std::uint32_t KeyOf(const SurfaceLayer& layer) {
  return GetBValue(layer.colorKey) | (GetGValue(layer.colorKey) << 8) | (GetRValue(layer.colorKey) << 16);
}

// One pixel of the surface, premultiplied, with key and constant alpha applied (region aside).
inline std::uint32_t Premultiplied(const SurfaceLayer& layer, std::uint32_t s, std::uint32_t key) {
  // The key ignores the pixel's own alpha, and a keyed pixel becomes fully transparent before any
  // alpha is applied.
  if (layer.useColorKey && (s & 0x00FFFFFFu) == key) return 0;
  std::uint32_t a = layer.perPixelAlpha ? (s >> 24) : 255;
  std::uint32_t b = s & 0xFF, g = (s >> 8) & 0xFF, r = (s >> 16) & 0xFF;
  if (layer.perPixelAlpha) {  // premultiplied colour can never exceed its alpha
    b = std::min(b, a);
    g = std::min(g, a);
    r = std::min(r, a);
  }
  std::uint32_t ca = layer.constantAlpha;
  if (ca != 255) {
    a = Mul255(a, ca);
    b = Mul255(b, ca);
    g = Mul255(g, ca);
    r = Mul255(r, ca);
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Premultiplied to straight colour, opaque.
inline std::uint32_t Straight(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 0) return 0;
  if (a == 255) return p & 0x00FFFFFFu;
  // Undoes the premultiplication with rounding and clamps to 255; for example colour 64 at alpha
  // 128 gives (16320 + 64) / 128 = 128.
  auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

}  // namespace

std::uint32_t LayerPixel(const SurfaceLayer& layer, int x, int y) {
  if (!HasPixels(layer) || !layer.pixels->Contains(x, y)) return 0;
  if (layer.shape && !layer.shape->Contains(x, y)) return 0;
  return Premultiplied(layer, layer.pixels->Row32(y)[x], KeyOf(layer));
}

void ConvertLayerArea(const SurfaceLayer& layer, SurfaceMode mode, const RECT& area,
                      std::uint32_t* dst, std::size_t dstStride) {
  if (!HasPixels(layer)) return;
  const PixelBitmap& src = *layer.pixels;
  // Clamps to both the bitmap and the layer's bounds, so a surface that is larger or smaller than
  // the window is never read past its end.
  RECT box{0, 0, std::min<LONG>(src.Width(), RectWidth(layer.bounds)),
           std::min<LONG>(src.Height(), RectHeight(layer.bounds))};
  RECT r;
  if (!IntersectRect(&r, &area, &box)) return;
  const std::uint32_t key = KeyOf(layer);
  // With no alpha, key or constant alpha, Premultiplied would only force alpha to 255, so this
  // shortcut yields the same pixel for less work; it skips the region, which only the zeroing
  // below handles.
  const bool plain = !layer.perPixelAlpha && !layer.useColorKey && layer.constantAlpha == 255;
  for (int y = r.top; y < r.bottom; ++y) {
    const std::uint32_t* s = src.Row32(y);
    // dst is addressed in window coordinates, so the caller's buffer must cover at least r.bottom
    // rows of dstStride pixels.
    std::uint32_t* d = dst + static_cast<std::size_t>(y) * dstStride;
    for (int x = r.left; x < r.right; ++x) {
      std::uint32_t p = plain ? (s[x] | 0xFF000000u) : Premultiplied(layer, s[x], key);
      d[x] = mode == SurfaceMode::Composited ? p : Straight(p);
    }
  }
  // Outside the window region nothing shows (composited) or the shape cuts it off anyway.
  if (layer.shape && mode == SurfaceMode::Composited) {
    // Only the part of the converted area that lies outside the region is cleared; pixels outside
    // `area` keep what they had.
    Region outside = Region(r).Subtract(*layer.shape);
    for (const RECT& o : outside.Rects()) {
      for (int y = o.top; y < o.bottom; ++y) {
        std::fill(dst + static_cast<std::size_t>(y) * dstStride + o.left,
                  dst + static_cast<std::size_t>(y) * dstStride + o.right, 0u);
      }
    }
  }
}

bool NeedsShape(const SurfaceLayer& layer, SurfaceMode mode) {
  if (layer.shape) return true;
  // In Opaque mode a layer with per-pixel alpha, a colour key or constant alpha below kOpaqueAlpha
  // also needs a shape, so that its transparent parts are cut away.
  return mode == SurfaceMode::Opaque && ShapeFollowsPixels(layer, mode);
}

bool ShapeFollowsPixels(const SurfaceLayer& layer, SurfaceMode mode) {
  if (mode != SurfaceMode::Opaque) return false;
  return layer.perPixelAlpha || layer.useColorKey || layer.constantAlpha < kOpaqueAlpha;
}

std::vector<RECT> ShapeRects(const SurfaceLayer& layer, std::uint32_t minAlpha) {
  std::vector<RECT> out;
  if (!HasPixels(layer)) return out;
  const PixelBitmap& src = *layer.pixels;
  const int w = std::min<int>(src.Width(), RectWidth(layer.bounds));
  const int h = std::min<int>(src.Height(), RectHeight(layer.bounds));
  const std::uint32_t key = KeyOf(layer);
  std::vector<std::pair<int, int>> runs, previous;
  std::size_t bandStart = 0;  // index in `out` of the previous band's first rectangle
  for (int y = 0; y < h; ++y) {
    runs.clear();
    const std::uint32_t* s = src.Row32(y);
    int start = -1;
    // Running x one past the last column closes a run that reaches the right edge.
    for (int x = 0; x <= w; ++x) {
      bool in = false;
      if (x < w) {
        std::uint32_t p = Premultiplied(layer, s[x], key);
        in = (p >> 24) >= minAlpha && (!layer.shape || layer.shape->Contains(x, y));
      }
      if (in && start < 0) start = x;
      if (!in && start >= 0) {
        runs.emplace_back(start, x);
        start = -1;
      }
    }
    // A row whose runs match the previous row's rectangles extends that band; for example runs
    // [2,5) on rows 0 and 1 give a single rectangle {2,0,5,2}, while [2,6) on row 2 starts a new
    // band.
    if (!runs.empty() && runs == previous && !out.empty() && out.back().bottom == y) {
      for (std::size_t i = bandStart; i < out.size(); ++i) out[i].bottom = y + 1;
    } else {
      bandStart = out.size();
      for (auto [a, b] : runs) out.push_back(RECT{a, y, b, y + 1});
    }
    // The swap keeps this row's runs for the next comparison; the old vector is cleared at the top
    // of the loop.
    previous.swap(runs);
  }
  return out;
}

}  // namespace wt::x11
