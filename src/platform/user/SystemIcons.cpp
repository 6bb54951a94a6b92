/*
 * Draws the standard application and message-box icons into 32-bit bitmaps and caches one icon
 * handle per (id, size) pair. DrawIcon scales shapes designed on a 32-unit grid into coverage
 * masks and paints them in layers with PaintMask: a coloured base first, then a white or dark mark
 * over it. The question icon's mark is text drawn through a DC on the bitmap. StandardIcon checks
 * the id and size, then builds and caches the icon, and LoadIconW maps the integer-resource form
 * to a 32-pixel icon.
 */
#include "platform/user/SystemIcons.h"

#include <map>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Text.h"
#include "platform/user/ShapeRaster.h"

namespace wt {

namespace {

constexpr COLORREF kErrorRed = RGB(232, 17, 35);
constexpr COLORREF kWarningYellow = RGB(255, 185, 0);
constexpr COLORREF kInfoBlue = RGB(0, 120, 215);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(32, 32, 32);

// Shapes are designed on a 32-unit square and scaled to the size asked for.
PixelBitmap DrawIcon(UINT id, int size) {
  PixelBitmap px(size, size);
  // This is the scale from the design grid. At 16 pixels k is 0.5, so the 15-unit circle becomes a
  // 7.5-pixel radius centred at (8, 8).
  double k = size / 32.0;
  CoverageMask base(size, size), mark(size, size);
  switch (id) {
    case IDI_ERROR:
      base.FillCircle(16 * k, 16 * k, 15 * k);
      PaintMask(px, base, kErrorRed);
      // The two strokes cross at the grid centre (16, 16) to form the X. The X is kept in its own
      // mask, so it is painted white over the red rather than merged into the base.
      mark.StrokeLine(11 * k, 11 * k, 21 * k, 21 * k, 2.6 * k);
      mark.StrokeLine(21 * k, 11 * k, 11 * k, 21 * k, 2.6 * k);
      PaintMask(px, mark, kWhite);
      break;
    case IDI_WARNING:
      base.FillPolygon({{16 * k, 2.5 * k}, {30.5 * k, 28.5 * k}, {1.5 * k, 28.5 * k}});
      // Round-capped strokes along the three edges give the filled triangle rounded corners.
      base.StrokeLine(16 * k, 2.5 * k, 30.5 * k, 28.5 * k, 2.5 * k);
      base.StrokeLine(30.5 * k, 28.5 * k, 1.5 * k, 28.5 * k, 2.5 * k);
      base.StrokeLine(1.5 * k, 28.5 * k, 16 * k, 2.5 * k, 2.5 * k);
      PaintMask(px, base, kWarningYellow);
      mark.StrokeLine(16 * k, 11 * k, 16 * k, 19.5 * k, 3 * k);
      mark.FillCircle(16 * k, 24.2 * k, 1.9 * k);
      PaintMask(px, mark, kInk);
      break;
    case IDI_INFORMATION:
      base.FillCircle(16 * k, 16 * k, 15 * k);
      PaintMask(px, base, kInfoBlue);
      mark.FillCircle(16 * k, 9.5 * k, 2.1 * k);
      mark.StrokeLine(16 * k, 14.5 * k, 16 * k, 24 * k, 3.2 * k);
      PaintMask(px, mark, kWhite);
      break;
    case IDI_QUESTION: {
      base.FillCircle(16 * k, 16 * k, 15 * k);
      PaintMask(px, base, kInfoBlue);
      HDC dc = CreateDCForBitmap(&px);
      // The font height is 22 units, rounded to the nearest pixel: 22 at 32 pixels and 11 at 16
      // pixels.
      LOGFONTW lf = MakeLogFont(u"Tahoma", static_cast<int>(22 * k + 0.5), FW_BOLD);
      HFONT font = CreateFontIndirectW(&lf);
      HGDIOBJ old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, kWhite);
      RECT r{0, 0, size, size};
      DrawTextW(dc, u"?", &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
      SelectObject(dc, old);
      DeleteObject(font);
      DeleteDC(dc);
      break;
    }
    // Only IDI_APPLICATION reaches this case, because StandardIcon rejects every other id first.
    default: {  // the application: a window with a blue caption
      base.FillRoundRect(3 * k, 5 * k, 29 * k, 27 * k, 2 * k);
      PaintMask(px, base, RGB(96, 96, 96));
      CoverageMask client(size, size);
      client.FillRoundRect(4.2 * k, 10 * k, 27.8 * k, 25.8 * k, 1 * k);
      PaintMask(px, client, kWhite);
      CoverageMask caption(size, size);
      caption.FillRoundRect(4.2 * k, 6.2 * k, 27.8 * k, 9.5 * k, 1 * k);
      PaintMask(px, caption, kInfoBlue);
      break;
    }
  }
  return px;
}

}  // namespace

HICON StandardIcon(UINT id, int size) {
  if (id != IDI_APPLICATION && id != IDI_ERROR && id != IDI_WARNING && id != IDI_INFORMATION && id != IDI_QUESTION)
    return nullptr;
  if (size <= 0 || size > 256) return nullptr;
  // Cached handles are never destroyed, and repeated calls with the same id and size return the
  // same handle.
  static std::map<std::pair<UINT, int>, HICON> cache;
  auto key = std::make_pair(id, size);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  HICON icon = CreateIconFromPixels(DrawIcon(id, size));
  cache[key] = icon;
  return icon;
}

HICON LoadIconW(HINSTANCE instance, const char16_t* name) {
  // Only the integer-resource form with a null instance is recognised; named resources and module
  // instances give nullptr.
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  return StandardIcon(static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name)), 32);
}

}  // namespace wt
