#pragma once
// Icons: a 32-bit image with per-pixel alpha (straight, not premultiplied), drawn at any size.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

// Copies the image; a 24-bit image becomes opaque. nullptr for an empty image.
HICON CreateIconFromPixels(const PixelBitmap& image);
bool DestroyIcon(HICON icon);
bool GetIconSize(HICON icon, SIZE* size);
const PixelBitmap* GetIconPixels(HICON icon);

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;
constexpr UINT DI_DEFAULTSIZE = 0x0008;
// Blends the icon over the target at (x, y), scaled to cx x cy (0 with DI_DEFAULTSIZE, or 0:
// the icon's own size). The target's alpha byte is left as it was. A non-null `flickerBrush`
// fills the area first. `step` is ignored.
bool DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerBrush,
                UINT flags);
bool DrawIcon(HDC dc, int x, int y, HICON icon);

}  // namespace wt
