/*
 * Icons are IconObjects in the shared handle table, each holding a Bgra32 image with straight
 * alpha. DrawIconEx resolves the context and the icon and can fill the target with a brush first.
 * It then samples each clipped target pixel from the icon with a box average and blends it over
 * the target's colour channels.
 */
#include "platform/gdi/Icon.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/DcObject.h"
#include "platform/gdi/Drawing.h"

namespace wt {
namespace {

gdi::IconObject* Find(HICON icon) { return gdi::FindAs<gdi::IconObject>(icon, gdi::Kind::Icon); }

// The icon pixel for target column/row i of n, averaged over the covered source pixels
// (premultiplied, so transparent pixels do not darken edges) and returned straight.
std::uint32_t SamplePixel(const PixelBitmap& image, int tx, int tw, int ty, int th) {
  const int w = image.Width(), h = image.Height();
  // The source span for column tx is [tx*w/tw, (tx+1)*w/tw) and is at least one pixel wide. With
  // w=32, tw=16 and tx=3 it covers columns 6 and 7; with w=16, tw=32 and tx=3 it covers column 1
  // only.
  int x0 = static_cast<int>(static_cast<std::int64_t>(tx) * w / tw);
  int x1 = std::max(x0 + 1, static_cast<int>(static_cast<std::int64_t>(tx + 1) * w / tw));
  int y0 = static_cast<int>(static_cast<std::int64_t>(ty) * h / th);
  int y1 = std::max(y0 + 1, static_cast<int>(static_cast<std::int64_t>(ty + 1) * h / th));
  x1 = std::min(x1, w);
  y1 = std::min(y1, h);
  if (x1 - x0 == 1 && y1 - y0 == 1) return image.Row32(y0)[x0];
  std::uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      std::uint32_t p = image.Row32(y)[x];
      // Colours are weighted by alpha, so a transparent pixel adds nothing to the colour sums.
      std::uint32_t pa = p >> 24;
      a += pa;
      r += ((p >> 16) & 0xFF) * pa;
      g += ((p >> 8) & 0xFF) * pa;
      b += (p & 0xFF) * pa;
      ++n;
    }
  }
  if (a == 0) return 0;
  auto c = [&](std::uint64_t v) { return static_cast<std::uint32_t>((v + a / 2) / a); };
  // Alpha is the plain mean over n pixels and each colour is the alpha-weighted mean, both
  // rounded. For example, one opaque red pixel and one transparent pixel give alpha 128 and red
  // 255.
  return (static_cast<std::uint32_t>((a + n / 2) / n) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

}  // namespace

HICON CreateIconFromPixels(const PixelBitmap& image) {
  if (image.Empty()) return nullptr;
  auto icon = std::make_shared<gdi::IconObject>();
  if (image.Format() == PixelFormat::Bgra32) {
    icon->image = image;
  } else {
    icon->image = image.ConvertedTo(PixelFormat::Bgra32);
    // Every converted pixel has its alpha byte forced to 0xFF.
    for (int y = 0; y < icon->image.Height(); ++y)
      for (int x = 0; x < icon->image.Width(); ++x) icon->image.Row32(y)[x] |= 0xFF000000u;
  }
  return static_cast<HICON>(gdi::Register(std::move(icon)));
}

// The call fails without touching the table unless the handle is an icon.
bool DestroyIcon(HICON icon) { return Find(icon) && gdi::Unregister(icon); }

bool GetIconSize(HICON icon, SIZE* size) {
  gdi::IconObject* i = Find(icon);
  if (!i || !size) return false;
  *size = SIZE{i->image.Width(), i->image.Height()};
  return true;
}

const PixelBitmap* GetIconPixels(HICON icon) {
  gdi::IconObject* i = Find(icon);
  return i ? &i->image : nullptr;
}

bool DrawIconEx(HDC handle, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH flicker_brush,
                UINT flags) {
  gdi::DcObject* dc = gdi::FindDc(handle);
  gdi::IconObject* i = Find(icon);
  if (!dc || !i || !dc->Pixels()) return false;
  const PixelBitmap& image = i->image;
  // Each axis falls back to the icon's size on its own. With cx = 0 and cy = 20, the icon keeps
  // its width and is 20 rows tall.
  if (cx <= 0) cx = image.Width();
  if (cy <= 0) cy = image.Height();
  RECT target = dc->SurfaceRect(x, y, cx, cy);
  // The fill also happens when DI_IMAGE is absent; in that case the call stops after the fill and
  // still succeeds.
  if (flicker_brush) {
    if (const gdi::BrushObject* b = gdi::FindBrush(flicker_brush)) gdi::FillWithBrush(*dc, target, *b);
  }
  if (!(flags & DI_IMAGE)) return true;
  PixelBitmap& pixels = *dc->Pixels();
  gdi::ForEachClipped(*dc, target, [&](const RECT& part) {
    for (int ty = part.top; ty < part.bottom; ++ty) {
      for (int tx = part.left; tx < part.right; ++tx) {
        std::uint32_t s = SamplePixel(image, tx - target.left, cx, ty - target.top, cy);
        std::uint32_t a = s >> 24;
        if (a == 0) continue;
        std::uint32_t d = gdi::ReadPixel(pixels, tx, ty);
        std::uint32_t out = d & 0xFF000000u;  // the target keeps its alpha
        for (int c = 0; c < 3; ++c) {
          std::uint32_t sc = (s >> (8 * c)) & 0xFF, dc_ = (d >> (8 * c)) & 0xFF;
          // This is a rounded straight-alpha blend per channel. Source 255 over target 0 at alpha
          // 128 gives (32640 + 127) / 255 = 128.
          out |= ((sc * a + dc_ * (255 - a) + 127) / 255) << (8 * c);
        }
        gdi::WritePixel(pixels, tx, ty, out);
      }
    }
  });
  return true;
}

bool DrawIcon(HDC dc, int x, int y, HICON icon) {
  return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

}  // namespace wt
