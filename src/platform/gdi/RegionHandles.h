#pragma once
// Region objects (HRGN) for painters and the window layer; the arithmetic is Region's.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Region.h"

namespace wt {

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* r);
HRGN CreateRegion(const Region& region);  // ours: a handle holding a copy
bool SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// dst = a op b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY takes a alone). dst may be a or b.
// Returns the complexity of dst, RGN_ERROR for a bad handle or mode.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
bool PtInRegion(HRGN region, int x, int y);
bool RectInRegion(HRGN region, const RECT* r);  // any part of r inside
int GetRgnBox(HRGN region, RECT* box);
bool EqualRgn(HRGN a, HRGN b);
// The region behind a handle, nullptr for a bad handle. Valid until the handle is deleted or
// changed.
const Region* GetRegion(HRGN region);
// Replaces the content; false for a bad handle.
bool SetRegion(HRGN handle, const Region& region);

}  // namespace wt
