#pragma once
// Fills and copies on device contexts: solid rectangles, the four strips of a border, and the
// clip region cut around windowless children.

#include <span>

#include "platform/gdi/GdiTypes.h"

namespace wt {

// Fills the rectangle with the resolved colour; the context's state is saved and restored.
void FillRectColor(HDC dc, const RECT& area, COLORREF color);

// Fills the four strips inside `area` with one brush of the resolved colour, in this order:
// top (full width), left (below the top strip), bottom (right of the left strip), right
// (between top and bottom strips).
void FillFrameColor(HDC dc, const RECT& area, int left, int top, int right, int bottom,
                    COLORREF color);

// Copies the four border strips of width b of a w x h frame at (x, y) from (sx, sy) of the
// source with SRCCOPY: left (b x h), top (w x b), right (b x h, from b down), bottom
// ((w - b) x h, from h - b down). The right and bottom blocks reach past the frame; the target's
// clipping keeps them to the window.
void CopyFrameStrips(HDC target, int x, int y, int w, int h, HDC source, int sx, int sy, int b);

// What ClipOutGraphicChildren needs to know of each child control of a parent.
struct ChildControlFacts {
  int left = 0, top = 0, width = 0, height = 0;  // in the parent's client coordinates
  bool visible = false;
  bool windowless = false;  // a graphic control, painted by its parent
};

// Excludes every visible windowless child, moved by (dx, dy), from the clip region.
void ClipOutGraphicChildren(HDC dc, std::span<const ChildControlFacts> children, int dx, int dy);

}  // namespace wt
