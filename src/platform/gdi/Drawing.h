#pragma once
// Painting on a device context: block transfers, fills, frames, lines, gradients, pixels.
//
// Alpha on 32-bit bitmaps, as the skin painters expect of the platform: block copies (SRCCOPY)
// copy all four bytes; a 24-bit source gives alpha 0. Solid fills, frames, lines and SetPixel
// write the colour with alpha 0. GradientFill writes the vertices' alpha. AlphaBlend composes
// premultiplied pixels. DrawFocusRect inverts colour only. Text (Text.h) and icons leave alpha.

#include "platform/gdi/GdiTypes.h"

namespace wt {

// Raster operations (the values the Parts name). Bitwise operations work on all four bytes.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;    // dst | src
constexpr DWORD SRCAND = 0x008800C6;      // dst & src
constexpr DWORD SRCINVERT = 0x00660046;   // dst ^ src
constexpr DWORD SRCERASE = 0x00440328;    // src & ~dst
constexpr DWORD NOTSRCCOPY = 0x00330008;  // ~src
constexpr DWORD DSTINVERT = 0x00550009;   // ~dst
constexpr DWORD PATCOPY = 0x00F00021;     // brush
constexpr DWORD PATINVERT = 0x005A0049;   // dst ^ brush
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Copies w x h pixels from (sx, sy) of src to (x, y) of dst; the part of the source rectangle
// outside the source bitmap is not copied. src may equal dst (overlaps are handled); src may
// be nullptr for raster operations without a source.
bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop);
// Scales; a negative width or height mirrors, (x, -w) covering x - w + 1 .. x. COLORONCOLOR
// picks the nearest source pixel, HALFTONE averages the covered source pixels when shrinking.
bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop);
bool PatBlt(HDC dc, int x, int y, int w, int h, DWORD rop);

// Copies like StretchBlt (nearest pixel) but leaves out source pixels of colour `key`.
bool TransparentBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                    UINT key);

constexpr BYTE AC_SRC_OVER = 0x00;
constexpr BYTE AC_SRC_ALPHA = 0x01;
struct BLENDFUNCTION {
  BYTE BlendOp = AC_SRC_OVER;
  BYTE BlendFlags = 0;
  BYTE SourceConstantAlpha = 255;
  BYTE AlphaFormat = 0;  // AC_SRC_ALPHA: the source has premultiplied per-pixel alpha
};
// dst = src * k + dst * (1 - srcAlpha * k) with k = SourceConstantAlpha / 255, per byte.
bool AlphaBlend(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                BLENDFUNCTION blend);

// A brush handle may also be a system colour index + 1, as the reference platform allows.
int FillRect(HDC dc, const RECT* r, HBRUSH brush);
int FrameRect(HDC dc, const RECT* r, HBRUSH brush);  // a one-pixel frame inside r
bool InvertRect(HDC dc, const RECT* r);
bool FillRgn(HDC dc, HRGN region, HBRUSH brush);  // region in logical coordinates
// Outline with the selected pen, inside filled with the selected brush.
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
// Lines with the selected pen from the current position; the end point is not drawn.
bool MoveToEx(HDC dc, int x, int y, POINT* previous);
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const POINT* points, int count);
// The dotted focus frame: every other pixel of the frame inverted; a second call undoes it.
bool DrawFocusRect(HDC dc, const RECT* r);

COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the clip or the bitmap
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Gouraud-shaded rectangles and triangles. Colour channels are 16-bit (8-bit value << 8).
struct TRIVERTEX {
  LONG x = 0;
  LONG y = 0;
  COLOR16 Red = 0;
  COLOR16 Green = 0;
  COLOR16 Blue = 0;
  COLOR16 Alpha = 0;
};
struct GRADIENT_RECT {
  ULONG UpperLeft = 0;
  ULONG LowerRight = 0;
};
struct GRADIENT_TRIANGLE {
  ULONG Vertex1 = 0;
  ULONG Vertex2 = 0;
  ULONG Vertex3 = 0;
};
constexpr ULONG GRADIENT_FILL_RECT_H = 0;
constexpr ULONG GRADIENT_FILL_RECT_V = 1;
constexpr ULONG GRADIENT_FILL_TRIANGLE = 2;
// `mesh` points to GRADIENT_RECT or GRADIENT_TRIANGLE records by mode; false for a vertex
// index out of range.
bool GradientFill(HDC dc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh,
                  ULONG meshCount, ULONG mode);

}  // namespace wt
