// Window regions and layered windows.

#include <algorithm>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowObject.h"
#include "platform/user/WindowPos.h"

namespace wt {

using detail::Window;

// Sets a window's shape region and its layered appearance. SetWindowRgn keeps the handle it is
// given, deleting the one it replaces, and stores a copy of the region's contents in shape. The
// two layered calls exclude each other one way: after SetLayeredWindowAttributes the window counts
// as attribute-driven, and UpdateLayeredWindow refuses it. UpdateLayeredWindow copies pixels
// straight into the window surface and reports the window as shown on first use. Changes reach the
// host through ReportChange.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  Window* w = detail::Find(hwnd);
  if (!w) return 0;
  // A non-null handle that is not a region fails before anything changes.
  if (region && !GetRegion(region)) return 0;
  bool visible = w->Visible();
  if (w->IsChild() && visible && redraw) {
    // A visible child's old rectangle is invalidated in its parent first, so the area the old
    // shape covered is repainted.
    Region old(w->rect);
    detail::InvalidateWindowArea(w->parent, &old, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  // Setting the same handle again keeps it rather than deleting it.
  if (w->windowRegion && w->windowRegion != region) DeleteObject(w->windowRegion);
  w->windowRegion = region;
  w->hasShape = region != nullptr;
  w->shape = region ? *GetRegion(region) : Region();
  if (w->IsTopLevel()) detail::ReportChange(w, static_cast<int>(WindowChange::Shape));
  if (visible && redraw) {
    detail::InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN into) {
  Window* w = detail::Find(hwnd);
  // Windows without a region fail; otherwise the region's contents are copied into the caller's
  // handle.
  if (!w || !into || !w->hasShape) return RGN_ERROR;
  if (!SetRegion(into, w->shape)) return RGN_ERROR;
  return w->shape.Complexity();
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, const POINT* position, const SIZE* size, HDC source,
                         const POINT* sourcePoint, COLORREF key, const BLENDFUNCTION* blend,
                         DWORD flags) {
  Window* w = detail::Find(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED) || w->layeredByAttributes || !w->IsTopLevel()) return FALSE;
  // A zero or negative size fails; a null size keeps the current one.
  if (size && (size->cx <= 0 || size->cy <= 0)) return FALSE;
  PixelBitmap* src = source ? GetDCPixels(source) : nullptr;
  if (source && !src) return FALSE;
  auto hold = detail::Hold(w);

  RECT r = w->rect;
  int x = position ? position->x : r.left;
  int y = position ? position->y : r.top;
  int cx = size ? size->cx : RectWidth(r);
  int cy = size ? size->cy : RectHeight(r);
  if (x != r.left || y != r.top || cx != RectWidth(r) || cy != RectHeight(r)) {
    SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    // SetWindowPos runs handlers that may destroy the window; the call then fails before touching
    // its surface.
    if (w->dead) return FALSE;
  }
  detail::EnsureSurface(w);
  if (src && w->surface) {
    PixelBitmap& dst = *w->surface;
    POINT sp = sourcePoint ? *sourcePoint : POINT{0, 0};
    for (int row = 0; row < dst.Height(); ++row) {
      std::uint32_t* d = dst.Row32(row);
      int sy = sp.y + row;
      // The fast path needs the whole row inside a 32-bit source. Other rows go pixel by pixel,
      // with pixels outside the source transparent.
      bool rowInside = sy >= 0 && sy < src->Height() && sp.x >= 0 && sp.x + dst.Width() <= src->Width();
      if (rowInside && src->Format() == PixelFormat::Bgra32) {
        std::copy_n(src->Row32(sy) + sp.x, dst.Width(), d);  // the common case: one row copy
        continue;
      }
      for (int col = 0; col < dst.Width(); ++col) {
        int sx = sp.x + col;
        std::uint32_t px = 0;  // outside the source: transparent
        if (sy >= 0 && sy < src->Height() && sx >= 0 && sx < src->Width()) {
          if (src->Format() == PixelFormat::Bgra32) {
            px = src->Row32(sy)[sx];
          } else {
            const std::uint8_t* p = src->Row(sy) + 3 * sx;
            // 24-bit sources use 3 bytes per pixel and are packed with alpha 255, so they draw
            // opaque.
            px = 0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
          }
        }
        d[col] = px;
      }
    }
  }
  // ULW_OPAQUE takes precedence over ULW_ALPHA; with neither flag, the earlier alpha settings
  // stay.
  if (flags & ULW_OPAQUE) {
    w->layeredPerPixel = false;
    w->layeredAlpha = 255;
  } else if (flags & ULW_ALPHA) {
    w->layeredPerPixel = blend && (blend->AlphaFormat & AC_SRC_ALPHA);
    w->layeredAlpha = blend ? blend->SourceConstantAlpha : 255;
  }
  // The color key and its enable flag are always replaced by this call's values.
  w->layeredColorKey = (flags & ULW_COLORKEY) != 0;
  w->layeredKey = key;
  bool first = !w->layeredByUpdate;
  w->layeredByUpdate = true;
  // Marked valid so a paint does not draw over the copied pixels. Damage for the whole window is
  // reported only when a source was given.
  detail::ValidateAll(w);
  detail::ReportChange(w, static_cast<int>(first ? WindowChange::Shown : WindowChange::Shape));
  if (src) {
    Region all(RECT{0, 0, RectWidth(w->rect), RectHeight(w->rect)});
    detail::ReportDamage(w, all, true);
  }
  return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
  Window* w = detail::Find(hwnd);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  bool first = !w->layeredByAttributes;
  w->layeredByAttributes = true;
  // Switching to attribute mode ends update mode and per-pixel alpha; only the first switch
  // repaints.
  w->layeredByUpdate = false;
  w->layeredPerPixel = false;
  w->layeredAlpha = (flags & LWA_ALPHA) ? alpha : 255;
  w->layeredColorKey = (flags & LWA_COLORKEY) != 0;
  w->layeredKey = key;
  if (first) {
    detail::InvalidateWindowArea(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  detail::ReportChange(w, static_cast<int>(WindowChange::Shape));
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
  Window* w = detail::Find(hwnd);
  if (!w || !w->layeredByAttributes) return FALSE;
  if (key) *key = w->layeredKey;
  if (alpha) *alpha = w->layeredAlpha;
  // LWA_ALPHA is reported only when alpha is below 255, so alpha set to 255 with LWA_ALPHA reads
  // back without it.
  if (flags) *flags = (w->layeredColorKey ? LWA_COLORKEY : 0) | (w->layeredAlpha != 255 ? LWA_ALPHA : 0);
  return TRUE;
}

}  // namespace wt
