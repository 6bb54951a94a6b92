// Composition of window layers.

#include "platform/display/Compositor.h"

#include <algorithm>

#include "platform/gdi/Rect.h"

namespace wt {

namespace {

// Computes a * b / 255 rounded to nearest without a division; for example 128 * 255 gives t =
// 32768, and (32768 + 128) >> 8 = 128, while 255 * 255 gives t = 65153 and (65153 + 254) >> 8 =
// 255.
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;  // a * b / 255, rounded
}

// The layer's pixel in BGRA with premultiplied alpha, as composition needs it.
struct LayerPixels {
  const SurfaceLayer& layer;
  std::uint32_t key = 0;

  explicit LayerPixels(const SurfaceLayer& l) : layer(l) {
    // COLORREF holds red in the low byte, but the layer's pixels are BGRA, so the key is rebuilt
    // with blue lowest and red in bits 16–23 to compare against a pixel whose alpha byte is masked
    // off.
    key = (GetBValue(l.colorKey)) | (GetGValue(l.colorKey) << 8) | (GetRValue(l.colorKey) << 16);
  }
};

void BlendSpan(std::uint32_t* dst, const std::uint32_t* src, int n, const SurfaceLayer& layer,
               std::uint32_t key) {
  const std::uint32_t ca = layer.constantAlpha;
  // With no per-pixel alpha, full constant alpha and no colour key, every source pixel covers the
  // destination, so the span is copied with alpha forced to 255.
  if (!layer.perPixelAlpha && ca == 255 && !layer.useColorKey) {
    for (int i = 0; i < n; ++i) dst[i] = src[i] | 0xFF000000u;
    return;
  }
  for (int i = 0; i < n; ++i) {
    std::uint32_t s = src[i];
    if (layer.useColorKey && (s & 0x00FFFFFFu) == key) continue;
    // Without per-pixel alpha the top byte of the source is ignored and the pixel counts as fully
    // opaque.
    std::uint32_t sa = layer.perPixelAlpha ? (s >> 24) : 255;
    if (ca == 255) {
      if (sa == 255) {
        dst[i] = s | 0xFF000000u;
        continue;
      }
      // Under full constant alpha, a premultiplied pixel of all zeros adds nothing and removes
      // nothing, so the destination stays as it is.
      if (s == 0) continue;  // fully transparent
    }
    std::uint32_t sb = s & 0xFF, sg = (s >> 8) & 0xFF, sr = (s >> 16) & 0xFF;
    // Constant alpha scales all four premultiplied channels alike; for example ca = 128 turns a
    // blue of 200 into Mul255(200, 128) = 100.
    if (ca != 255) {
      sa = Mul255(sa, ca);
      sb = Mul255(sb, ca);
      sg = Mul255(sg, ca);
      sr = Mul255(sr, ca);
    }
    // A pixel scaled down to nothing would leave the destination unchanged, so the arithmetic is
    // skipped.
    if (sa == 0 && sb == 0 && sg == 0 && sr == 0) continue;
    std::uint32_t d = dst[i];
    std::uint32_t inv = 255 - sa;
    // Premultiplied "over": source plus destination times (255 - sa) / 255, for example sa = 128,
    // sb = 100 over a blue of 200 gives 100 + Mul255(200, 127) = 200; the min keeps a source
    // channel larger than its alpha from overflowing the byte.
    std::uint32_t db = std::min<std::uint32_t>(255, sb + Mul255(d & 0xFF, inv));
    std::uint32_t dg = std::min<std::uint32_t>(255, sg + Mul255((d >> 8) & 0xFF, inv));
    std::uint32_t dr = std::min<std::uint32_t>(255, sr + Mul255((d >> 16) & 0xFF, inv));
    // The screen is kept opaque, so the result's alpha is always 255 whatever the layer's alpha
    // was.
    dst[i] = 0xFF000000u | (dr << 16) | (dg << 8) | db;
  }
}

void ComposeRect(PixelBitmap& screen, const RECT& area, const SurfaceLayer& layer) {
  RECT part;
  // Only the overlap of the damaged rectangle with the window's bounds is touched; a window
  // outside the damage costs nothing.
  if (!IntersectRect(&part, &area, &layer.bounds)) return;
  const PixelBitmap& src = *layer.pixels;
  LayerPixels lp(layer);
  auto blit = [&](const RECT& r) {
    RECT clipped;
    // The bitmap may be smaller than the bounds; clipping to the bitmap's own extent, placed at
    // the window's top-left, keeps the row reads inside it and leaves the rest of the bounds
    // showing what lies beneath.
    RECT srcBox{layer.bounds.left, layer.bounds.top, layer.bounds.left + src.Width(),
                layer.bounds.top + src.Height()};
    if (!IntersectRect(&clipped, &r, &srcBox)) return;
    int n = clipped.right - clipped.left;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
      std::uint32_t* d = screen.Row32(y) + clipped.left;
      // The screen row y maps to bitmap row y - top, and the column likewise to clipped.left -
      // left, since the bitmap's (0, 0) sits at the window's top-left.
      const std::uint32_t* s = src.Row32(y - layer.bounds.top) + (clipped.left - layer.bounds.left);
      BlendSpan(d, s, n, layer, lp.key);
    }
  };
  if (!layer.shape) {
    blit(part);
    return;
  }
  // The shape's rectangles are in window coordinates, so each is moved to screen coordinates and
  // cut to the damaged part before blending.
  for (RECT s : layer.shape->Rects()) {
    OffsetRect(&s, layer.bounds.left, layer.bounds.top);
    RECT piece;
    if (IntersectRect(&piece, &s, &part)) blit(piece);
  }
}

}  // namespace

void ComposeScreen(PixelBitmap& screen, std::span<const SurfaceLayer> layers, const Region& damage,
                   COLORREF desktop) {
  // Damage outside the bitmap is dropped, so every Row32 index below stays inside the screen.
  RECT box{0, 0, screen.Width(), screen.Height()};
  Region area = damage.Intersect(box);
  // Converts the COLORREF desktop colour to an opaque BGRA pixel, red moving from the low byte to
  // bits 16–23.
  std::uint32_t fill = 0xFF000000u | (GetRValue(desktop) << 16) | (GetGValue(desktop) << 8) | GetBValue(desktop);
  // Each damaged rectangle is first filled with the desktop colour and then gets every layer in
  // span order, bottom first, so upper windows blend over lower ones.
  for (const RECT& r : area.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      std::fill(screen.Row32(y) + r.left, screen.Row32(y) + r.right, fill);
    }
    for (const SurfaceLayer& layer : layers) {
      // Layers with no pixels, an empty bitmap or any format other than Bgra32 are not drawn; the
      // area shows what is beneath them.
      if (layer.pixels && !layer.pixels->Empty() && layer.pixels->Format() == PixelFormat::Bgra32) {
        ComposeRect(screen, r, layer);
      }
    }
  }
}

PixelBitmap RenderLayer(const SurfaceLayer& layer) {
  // A window with no pixels gives an empty bitmap, which callers treat as "not shown".
  if (!layer.pixels || layer.pixels->Empty()) return PixelBitmap();
  const PixelBitmap& src = *layer.pixels;
  PixelBitmap out(src.Width(), src.Height());
  // Compose over transparent black, then undo the premultiplication.
  SurfaceLayer at = layer;
  // Moving the bounds to the origin makes window coordinates equal bitmap coordinates, so the
  // shape can be applied without an offset.
  at.bounds = RECT{0, 0, src.Width(), src.Height()};
  LayerPixels lp(at);
  Region area(at.bounds);
  // The shape, in window coordinates, cuts the area; pixels outside it are never written.
  if (layer.shape) area = area.Intersect(*layer.shape);
  for (const RECT& r : area.Rects()) {
    for (int y = r.top; y < r.bottom; ++y) {
      const std::uint32_t* s = src.Row32(y);
      std::uint32_t* d = out.Row32(y);
      for (int x = r.left; x < r.right; ++x) {
        std::uint32_t p = s[x];
        if (at.useColorKey && (p & 0x00FFFFFFu) == lp.key) continue;
        std::uint32_t a = at.perPixelAlpha ? (p >> 24) : 255;
        // Output alpha combines per-pixel and constant alpha, for example a per-pixel alpha of 200
        // with a constant alpha of 128 gives Mul255(200, 128) = 100.
        a = Mul255(a, at.constantAlpha);
        if (a == 0) continue;
        std::uint32_t b = p & 0xFF, g = (p >> 8) & 0xFF, rr = (p >> 16) & 0xFF;
        // Premultiplied colours are divided by their own alpha, rounded, to get straight colour,
        // for example blue 64 at alpha 128 gives (16320 + 64) / 128 = 128; constant alpha only
        // reaches the alpha byte because straight colour does not depend on it.
        if (at.perPixelAlpha) {
          std::uint32_t pa = p >> 24;
          // max(pa, 1) keeps the divisor nonzero; a zero alpha has already been skipped above.
          b = std::min<std::uint32_t>(255, (b * 255 + pa / 2) / std::max<std::uint32_t>(pa, 1));
          g = std::min<std::uint32_t>(255, (g * 255 + pa / 2) / std::max<std::uint32_t>(pa, 1));
          rr = std::min<std::uint32_t>(255, (rr * 255 + pa / 2) / std::max<std::uint32_t>(pa, 1));
        }
        d[x] = (a << 24) | (rr << 16) | (g << 8) | b;
      }
    }
  }
  return out;
}

}  // namespace wt
