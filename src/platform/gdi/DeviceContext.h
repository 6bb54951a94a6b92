#pragma once
// Device contexts: where drawing goes (a bitmap, or a window's surface seen through an origin
// and a visible region), the coordinate origins, the clip region and the drawing state.
//
// Coordinates: logical (what drawing calls take) -> device (x - window origin + viewport
// origin) -> surface (device + surface origin). The visible region (given by the window layer)
// and the clip region (chosen by the painter) are in device coordinates; drawing reaches only
// pixels inside both and inside the bitmap.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

class Region;

// A memory device context with a 1 x 1 32-bit bitmap selected; `reference` is ignored (every
// device here draws 32-bit pixels).
HDC CreateCompatibleDC(HDC reference);
// A memory device context drawing on a caller's bitmap, which must outlive the context.
HDC CreateDCForBitmap(PixelBitmap* pixels);
// For the window layer: a context drawing on a window surface. `origin` is where device (0, 0)
// lies on the surface (the client area's offset for a client context); `visible` (device
// coordinates, nullptr = the whole surface) limits every drawing, underneath the clip region.
// GetObjectType reports OBJ_DC for it, and selecting a bitmap into it fails.
HDC CreateDCForSurface(PixelBitmap* surface, POINT origin, const Region* visible);
// Re-aims a surface context (a resized surface, a new update region); false for other contexts.
bool SetDCSurface(HDC dc, PixelBitmap* surface, POINT origin);
bool SetDCVisibleRegion(HDC dc, const Region* visible);
// Frees the context; the objects selected into it are not freed.
bool DeleteDC(HDC dc);

// Selects a bitmap, brush, pen, font or region (a region is copied as the clip region and the
// complexity is returned as a handle value). Returns the previous object of that kind, nullptr
// on failure. A bitmap can be selected into one memory context at a time.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);  // kind: OBJ_BITMAP, OBJ_BRUSH, OBJ_PEN, OBJ_FONT
// The bitmap a context draws on (the surface for window contexts), nullptr for a bad handle.
PixelBitmap* GetDCPixels(HDC dc);

// Origins.
bool SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
bool GetViewportOrgEx(HDC dc, POINT* origin);
bool OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
bool SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
bool GetWindowOrgEx(HDC dc, POINT* origin);
bool LPtoDP(HDC dc, POINT* points, int count);
bool DPtoLP(HDC dc, POINT* points, int count);

// Clipping. Regions given to SelectClipRgn / ExtSelectClipRgn are in device coordinates;
// rectangles of IntersectClipRect / ExcludeClipRect are logical. Without a clip region these
// start from an unlimited one (so the result does not depend on the bitmap selected at the
// time). Each returns the complexity of what drawing now reaches (clip region, visible region
// and bitmap together), RGN_ERROR on failure.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
int SelectClipRgn(HDC dc, HRGN region);  // nullptr removes the clip region
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
// Copies the clip region (device coordinates) into an existing region: 1 when there is one,
// 0 when there is none, -1 on failure.
int GetClipRgn(HDC dc, HRGN into);
// The bounds of what can be drawn (visible and clip region and the bitmap), logical coordinates.
int GetClipBox(HDC dc, RECT* box);
bool PtVisible(HDC dc, int x, int y);
bool RectVisible(HDC dc, const RECT* r);

// State. SaveDC returns the new depth (> 0); RestoreDC takes a depth, or -1 for the last save.
int SaveDC(HDC dc);
bool RestoreDC(HDC dc, int saved);

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
COLORREF SetTextColor(HDC dc, COLORREF color);  // these four return the previous value,
COLORREF GetTextColor(HDC dc);                  // CLR_INVALID / 0 for a bad handle
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetDCBrushColor(HDC dc, COLORREF color);
COLORREF SetDCPenColor(HDC dc, COLORREF color);

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;  // a box filter when shrinking
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Device capabilities: LOGPIXELSX/Y are 96, BITSPIXEL 32, HORZRES/VERTRES the bitmap's size.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
int GetDeviceCaps(HDC dc, int index);

}  // namespace wt
