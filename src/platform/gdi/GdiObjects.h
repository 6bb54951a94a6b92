#pragma once
// Drawing objects in general (delete, query, stock objects) and the simple ones: brushes and pens.
// Bitmaps, regions, fonts and icons have their own headers.

#include "platform/gdi/GdiTypes.h"

namespace wt {

// Frees any drawing object (bitmap, brush, pen, font, region). Stock objects and system-colour
// brushes are not freed (true is returned). An object still selected into a device context is
// freed when that context releases it (as if deleted then), so a late delete is never a crash.
bool DeleteObject(HGDIOBJ object);
// OBJ_BITMAP, OBJ_BRUSH, ... or 0 for a handle that is not (or no longer) an object.
DWORD GetObjectType(HGDIOBJ object);

// Copies the description of an object: BITMAP for bitmaps, LOGFONTW for fonts, LOGBRUSH for
// brushes, LOGPEN for pens. With out == nullptr returns the size needed. Returns the bytes
// written, 0 on failure (bad handle, buffer too small).
int GetObjectW(HGDIOBJ object, int size, void* out);
inline int GetObject(HGDIOBJ object, int size, void* out) { return GetObjectW(object, size, out); }

// Brushes.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = 1;
struct LOGBRUSH {
  UINT lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  std::uintptr_t lbHatch = 0;
};
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
// Tiles the bitmap from the device origin; the bitmap is copied, so it may be deleted after.
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// Pens. Lines are one pixel wide unless the width says more; PS_DOT and PS_DASH apply to
// one-pixel pens only (wider ones draw solid, as is usual).
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
struct LOGPEN {
  UINT lopnStyle = PS_SOLID;
  POINT lopnWidth{};
  COLORREF lopnColor = 0;
};
HPEN CreatePen(int style, int width, COLORREF color);

// Stock objects: shared, never freed.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;
constexpr int DC_BRUSH = 18;  // colour set per device context with SetDCBrushColor
constexpr int DC_PEN = 19;    // colour set per device context with SetDCPenColor
HGDIOBJ GetStockObject(int which);

}  // namespace wt
