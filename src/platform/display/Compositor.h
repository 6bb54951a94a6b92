#pragma once
// Composition of top-level windows into one picture: the desktop colour, then every layer from
// the bottom up, cut by its window region, opaque or blended by its premultiplied per-pixel alpha
// and its constant alpha, without the pixels of its colour key.

#include <span>

#include "platform/gdi/PixelBitmap.h"
#include "platform/gdi/Region.h"
#include "platform/user/WindowHost.h"

namespace wt {

inline constexpr COLORREF kDefaultDesktopColor = RGB(58, 110, 165);

// Recomposes the damaged part of `screen` (screen coordinates, (0, 0) at the bitmap's top-left).
// The result is opaque (alpha 255).
void ComposeScreen(PixelBitmap& screen, std::span<const SurfaceLayer> layers, const Region& damage,
                   COLORREF desktop = kDefaultDesktopColor);

// One window as it would show over nothing: straight (not premultiplied) alpha, 0 outside its
// region and where it is transparent.
PixelBitmap RenderLayer(const SurfaceLayer& layer);

}  // namespace wt
