#pragma once
// Turning a window's layer (its 32-bit surface with alpha, region, colour key and constant
// alpha) into what an X window shows. With a compositing manager the X window has a 32-bit
// visual and gets premultiplied ARGB; without one it gets opaque pixels and is cut, with the
// Shape extension, to the pixels that are (nearly) opaque, so nothing shows black where the
// window is transparent. No X calls here: the results are plain pixels and rectangles.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/user/WindowHost.h"

namespace wt::x11 {

enum class SurfaceMode {
  Composited,  // premultiplied ARGB for a 32-bit visual
  Opaque,      // 0x00RRGGBB for the default visual, cut by a shape
};

// Combined alpha (per-pixel times constant) from which a pixel counts as opaque when no
// compositing manager blends: soft shadows and faint glows vanish, frames and forms stay.
inline constexpr std::uint32_t kOpaqueAlpha = 192;

// The layer's pixel at window coordinates (x, y) as premultiplied ARGB with everything applied
// (region, colour key, constant alpha); 0 outside the surface.
std::uint32_t LayerPixel(const SurfaceLayer& layer, int x, int y);

// Converts `area` (window coordinates, clipped to the layer) into `dst`, a buffer of the
// window's size with `dstStride` pixels per row.
void ConvertLayerArea(const SurfaceLayer& layer, SurfaceMode mode, const RECT& area,
                      std::uint32_t* dst, std::size_t dstStride);

// True when the layer needs a shape in this mode beyond its plain rectangle.
bool NeedsShape(const SurfaceLayer& layer, SurfaceMode mode);
// True when the shape depends on the pixels (and so changes when they are repainted).
bool ShapeFollowsPixels(const SurfaceLayer& layer, SurfaceMode mode);

// The pixels whose combined alpha is at least `minAlpha`, as y-x banded rectangles (window
// coordinates): rows with the same runs are merged into one band.
std::vector<RECT> ShapeRects(const SurfaceLayer& layer, std::uint32_t minAlpha);

}  // namespace wt::x11
