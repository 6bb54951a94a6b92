#pragma once
// Internal: puts shaped text onto a device context's pixels. Coverage mixes the text colour
// into the colour bytes; the alpha byte of every pixel stays as it was.

#include "platform/gdi/DcObject.h"
#include "platform/gdi/TextShaper.h"

namespace wt::gdi {

// Draws at pen position x on the baseline (surface coordinates), within `clip` (surface
// coordinates, nullptr = only the context's clip). With `positions` (one per code unit, pixels
// from x) clusters are placed there instead of at the font's advances.
void DrawShapedText(DcObject& dc, const ShapedText& text, int x, int baseline, COLORREF color,
                    const RECT* clip, const int* positions = nullptr);

// A solid line [x0, x1) x [y, y + thickness) in the text colour, alpha kept (underlines).
void DrawTextLine(DcObject& dc, int x0, int x1, int y, int thickness, COLORREF color,
                  const RECT* clip);

}  // namespace wt::gdi
