/*
 * Paints on device contexts with GDI: solid fills and border strips with a temporary brush of the
 * resolved colour, block copies of a frame's four strips, and clip exclusion of windowless
 * children. Each fill creates its own brush and deletes it before returning, so no brush outlives
 * a call.
 */
#include "skin/paint/primitives/DeviceStrips.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {

void FillRectColor(HDC dc, const RECT& area, COLORREF color) {
  const int saved = SaveDC(dc);
  HBRUSH brush = CreateSolidBrush(ResolveColor(color));
  SelectObject(dc, brush);
  FillRect(dc, &area, brush);
  // SaveDC returns 0 on failure; restoring the saved state deselects the brush before it is
  // deleted below.
  if (saved > 0) RestoreDC(dc, saved);
  DeleteObject(brush);
}

void FillFrameColor(HDC dc, const RECT& r, int left, int top, int right, int bottom,
                    COLORREF color) {
  HBRUSH brush = CreateSolidBrush(ResolveColor(color));
  // For r = {0, 0, 100, 50} and every width 2: top {0,0,100,2}, left {0,2,2,50}, bottom
  // {2,48,100,50}, right {98,2,100,48}, so no strip overlaps another.
  const RECT strips[] = {
      {r.left, r.top, r.right, r.top + top},
      {r.left, r.top + top, r.left + left, r.bottom},
      {r.left + left, r.bottom - bottom, r.right, r.bottom},
      {r.right - right, r.top + top, r.right, r.bottom - bottom},
  };
  for (const RECT& strip : strips) FillRect(dc, &strip, brush);
  DeleteObject(brush);
}

void CopyFrameStrips(HDC target, int x, int y, int w, int h, HDC source, int sx, int sy, int b) {
  BitBlt(target, x, y, b, h, source, sx, sy, SRCCOPY);
  BitBlt(target, x + b, y, w, b, source, sx + b, sy, SRCCOPY);
  BitBlt(target, x + w - b, y + b, b, h, source, sx + w - b, sy + b, SRCCOPY);
  BitBlt(target, x + b, y + h - b, w - b, h, source, sx + b, sy + h - b, SRCCOPY);
}

void ClipOutGraphicChildren(HDC dc, std::span<const ChildControlFacts> children, int dx, int dy) {
  for (const ChildControlFacts& child : children) {
    if (!child.visible || !child.windowless) continue;
    ExcludeClipRect(dc, child.left + dx, child.top + dy, child.left + child.width + dx,
                    child.top + child.height + dy);
  }
}

}  // namespace wt
