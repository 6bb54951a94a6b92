/*
 * Blends text into the colour bytes of a context's pixel bitmap. DrawShapedText walks the glyphs
 * in visual order with a pen in 26.6 units and rounds each glyph image to a pixel position. It
 * narrows the image box with Limit to the caller's clip and hands each part that ForEachClipped
 * yields to Blend with the glyph's coverage. DrawTextLine does the same for a solid box at full
 * coverage.
 */
#include "platform/gdi/TextRaster.h"

#include <algorithm>

namespace wt::gdi {
namespace {

// Mixes the colour into a rectangle of pixels with per-pixel coverage (nullptr = full).
void Blend(PixelBitmap& pixels, const RECT& part, COLORREF color, const std::uint8_t* coverage,
           int coverage_stride, int coverage_x, int coverage_y) {
  const int bpp = pixels.BytesPerPixel();
  const int tb = GetBValue(color), tg = GetGValue(color), tr = GetRValue(color);
  for (int y = part.top; y < part.bottom; ++y) {
    std::uint8_t* p = pixels.Row(y) + part.left * bpp;
    // Coverage rows are addressed from the glyph's top-left corner (coverage_x, coverage_y), so a
    // clipped part starts partway into a row.
    const std::uint8_t* cov =
        coverage ? coverage + (y - coverage_y) * coverage_stride + (part.left - coverage_x) : nullptr;
    for (int x = part.left; x < part.right; ++x, p += bpp) {
      const int a = cov ? *cov++ : 255;
      if (a == 0) continue;
      if (a == 255) {
        p[0] = static_cast<std::uint8_t>(tb);
        p[1] = static_cast<std::uint8_t>(tg);
        p[2] = static_cast<std::uint8_t>(tr);
        continue;
      }
      // Adds a/255 of the difference, rounded half away from zero. For example, black text over
      // white at a=128 gives 255 + (-32640 - 127) / 255 = 255 - 128 = 127.
      p[0] = static_cast<std::uint8_t>(p[0] + ((tb - p[0]) * a + (tb >= p[0] ? 127 : -127)) / 255);
      p[1] = static_cast<std::uint8_t>(p[1] + ((tg - p[1]) * a + (tg >= p[1] ? 127 : -127)) / 255);
      p[2] = static_cast<std::uint8_t>(p[2] + ((tr - p[2]) * a + (tr >= p[2] ? 127 : -127)) / 255);
    }
  }
}

RECT Limit(const RECT& r, const RECT* clip) {
  if (!clip) return r;
  return RECT{std::max(r.left, clip->left), std::max(r.top, clip->top),
              std::min(r.right, clip->right), std::min(r.bottom, clip->bottom)};
}

}  // namespace

void DrawShapedText(DcObject& dc, const ShapedText& text, int x, int baseline, COLORREF color,
                    const RECT* clip, const int* positions) {
  PixelBitmap* pixels = dc.Pixels();
  if (!pixels) return;
  std::int64_t pen = std::int64_t{x} * 64;
  for (const ShapedGlyph& g : text.glyphs) {
    if (positions) pen = (std::int64_t{x} + positions[g.cluster]) * 64;
    const GlyphImage& image = g.face->Glyph(g.glyph);
    if (image.width > 0 && image.height > 0) {
      // Adding 32 before the shift rounds 26.6 units to the nearest pixel: 680 gives (680 + 32) >>
      // 6 = 11. y_offset points up, so it is subtracted from the baseline.
      const int gx = Saturate(((pen + g.x_offset + 32) >> 6) + image.left);
      const int gy = Saturate(std::int64_t{baseline} - ((g.y_offset + 32) >> 6) - image.top);
      RECT box = Limit(RECT{gx, gy, Saturate(std::int64_t{gx} + image.width), Saturate(std::int64_t{gy} + image.height)}, clip);
      ForEachClipped(dc, box, [&](const RECT& part) {
        Blend(*pixels, part, color, image.coverage.data(), image.width, gx, gy);
      });
    }
    if (!positions) pen += g.x_advance;
  }
}

void DrawTextLine(DcObject& dc, int x0, int x1, int y, int thickness, COLORREF color,
                  const RECT* clip) {
  PixelBitmap* pixels = dc.Pixels();
  if (!pixels || x1 <= x0) return;
  // A thickness of 0 or less still draws one row.
  RECT box = Limit(RECT{x0, y, x1, y + std::max(thickness, 1)}, clip);
  ForEachClipped(dc, box, [&](const RECT& part) { Blend(*pixels, part, color, nullptr, 0, 0, 0); });
}

}  // namespace wt::gdi
