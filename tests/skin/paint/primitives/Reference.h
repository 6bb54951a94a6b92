#pragma once
// Plain reference models of the bitmap primitives for the random tests: one pixel at a time,
// the formulas exactly as the operations are documented, clipping by testing every position.
// Deliberately slow and free of the production code's row plans and tables.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/ParentBackground.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt::test::ref {

bool Paintable(const PixelBitmap& b);
bool Inside(const PixelBitmap& b, long long x, long long y);
std::uint8_t RoundByte(double v);

void FillRect32(PixelBitmap& b, RECT r, COLORREF color);
void BlendBitmapRect(PixelBitmap& t, const PixelBitmap& s, int w, POINT p, RECT r);
void BlendColorRect(PixelBitmap& b, RECT r, int keep, COLORREF c);
void LayerOver(PixelBitmap& t, int x, int y, Pixel32 key, double f, RECT r, const PixelBitmap& s);
void CopyKeyedPart(PixelBitmap& t, const PixelBitmap& s, int x, bool u, const ParentBackground& g,
                   Pixel32 key, RECT r, int y);
void PutBitmap32(PixelBitmap& t, const PixelBitmap& s, int x, COLORREF key, int y);
void CopyMaskedPart(RECT tr, RECT sr, PixelBitmap& t, RECT item, bool u, const ParentBackground& g,
                    const PixelBitmap& s);
void CopyAlphaPart(RECT tr, RECT sr, PixelBitmap& t, bool u, const ParentBackground& g,
                   const PixelBitmap& s);
void TintBitmap(PixelBitmap& b, COLORREF c, double f);
void ColorizeByMask(PixelBitmap& t, const PixelBitmap& m, COLORREF c);
// filter: 0 box .. 6 Mitchell
void ResampleBitmap(const PixelBitmap& s, PixelBitmap& t, int w, int filter, int h);

}  // namespace wt::test::ref
