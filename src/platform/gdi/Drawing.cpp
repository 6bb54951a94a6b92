/*
 * Turns fills, frames, lines, focus frames and single-pixel access into writes on a device
 * context's pixels. Each public entry finds the context with FindDc and maps logical coordinates
 * to surface coordinates with SurfaceRect, SurfaceX or SurfaceY. Area fills go to FillSolid or
 * FillWithBrush, where ForEachClipped splits each surface rectangle into the parts drawing may
 * reach. Lines are walked pixel by pixel in PixelLine, and single pixels test dc.Clip()
 * themselves. The current position kept by MoveToEx and LineTo is stored in logical coordinates,
 * so an origin change between two calls also moves where the next line starts.
 */
#include "platform/gdi/Drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/gdi/DcObject.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionHandles.h"

namespace wt {
namespace gdi {

// Writes one packed pixel over the surface rectangle r, limited to the parts ForEachClipped
// yields; a context without pixels draws nothing.
void FillSolid(DcObject& dc, const RECT& r, std::uint32_t pixel) {
  PixelBitmap* pixels = dc.Pixels();
  if (!pixels) return;
  ForEachClipped(dc, r, [&](const RECT& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      // 32-bit BGRA rows are filled in one pass per row; any other format goes through WritePixel
      // pixel by pixel.
      if (pixels->Format() == PixelFormat::Bgra32) {
        std::fill_n(pixels->Row32(y) + part.left, part.right - part.left, pixel);
      } else {
        for (int x = part.left; x < part.right; ++x) WritePixel(*pixels, x, y, pixel);
      }
    }
  });
}

// A null brush draws nothing and a brush without a pattern falls back to a solid fill; a pattern
// brush tiles its bitmap over r.
void FillWithBrush(DcObject& dc, const RECT& r, const BrushObject& brush) {
  if (brush.style == BS_NULL) return;
  if (!brush.pattern) {
    FillSolid(dc, r, PixelOf(dc.BrushColor(brush)));
    return;
  }
  PixelBitmap* pixels = dc.Pixels();
  if (!pixels) return;
  const PixelBitmap& tile = *brush.pattern;
  // The tile is anchored at device (0, 0).
  ForEachClipped(dc, r, [&](const RECT& part) {
    for (int y = part.top; y < part.bottom; ++y) {
      // The double modulo keeps the tile index non-negative left of or above device 0: with y -
      // origin = -3 and a tile height of 8, -3 % 8 is -3, plus 8 gives 5, and 5 % 8 is 5.
      int ty = ((y - dc.surface_origin.y) % tile.Height() + tile.Height()) % tile.Height();
      for (int x = part.left; x < part.right; ++x) {
        int tx = ((x - dc.surface_origin.x) % tile.Width() + tile.Width()) % tile.Width();
        WritePixel(*pixels, x, y, tile.Row32(ty)[tx]);
      }
    }
  });
}

// Returns the selected brush, or nullptr when there is none or it is BS_NULL, so callers can treat
// both cases as "no fill".
const BrushObject* SelectedBrush(const DcObject& dc) {
  const BrushObject* b = dc.state.brush.get();
  return b && b->style != BS_NULL ? b : nullptr;
}

}  // namespace gdi

using gdi::DcObject;
using gdi::FindDc;

namespace {

// Cuts the segment to the box (Liang-Barsky); false when nothing of it lies inside.
bool ClipSegment(const RECT& box, int* x0, int* y0, int* x1, int* y1) {
  // The box is treated as inclusive up to right - 1 and bottom - 1, so the clipped end points are
  // pixels inside it; doubles keep the products free of int overflow.
  const double dx = static_cast<double>(*x1) - *x0, dy = static_cast<double>(*y1) - *y0;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(*x0) - box.left, box.right - 1.0 - *x0,
                       static_cast<double>(*y0) - box.top, box.bottom - 1.0 - *y0};
  for (int i = 0; i < 4; ++i) {
    // A zero p means the segment runs parallel to that edge: it is dropped if it lies outside,
    // otherwise that edge sets no limit.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // Negative p values are entering edges and raise t0; positive ones are leaving edges and lower
    // t1. For box {0, 0, 10, 10} and (-5, 5)-(15, 5): t0 = 0.25 and t1 = 0.7, giving (0, 5)-(9,
    // 5).
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  // The entering parameter lies past the leaving one only when the segment misses the box.
  if (t0 > t1) return false;
  const int nx0 = static_cast<int>(std::lround(*x0 + t0 * dx)), ny0 = static_cast<int>(std::lround(*y0 + t0 * dy));
  const int nx1 = static_cast<int>(std::lround(*x0 + t1 * dx)), ny1 = static_cast<int>(std::lround(*y0 + t1 * dy));
  *x0 = nx0;
  *y0 = ny0;
  *x1 = nx1;
  *y1 = ny1;
  return true;
}

// Draws from (x0, y0) up to, but not including, (x1, y1) in surface coordinates with the pen's
// colour; a PS_NULL pen or a context without pixels draws nothing.
void PixelLine(DcObject& dc, int x0, int y0, int x1, int y1, const gdi::PenObject& pen) {
  PixelBitmap* pixels = dc.Pixels();
  if (!pixels || pen.style == PS_NULL) return;
  const std::uint32_t value = gdi::PixelOf(dc.PenColor(pen));
  const Region& clip = dc.Clip();
  const int w = pen.width;
  // The dash cycle is 18 pixels on and 6 off for PS_DASH and 3 on and 3 off for PS_DOT; dashing
  // applies only to one-pixel pens, so wider pens draw solid.
  const int dash_on = pen.style == PS_DOT ? 3 : 18, dash_off = pen.style == PS_DOT ? 3 : 6;
  const bool dashed = w == 1 && (pen.style == PS_DOT || pen.style == PS_DASH);
  // A very long line is first cut to the drawable area, so that the walk stays short.
  if (std::abs(std::int64_t{x1} - x0) + std::abs(std::int64_t{y1} - y0) > 4096) {
    // The box is grown by the pen width plus one so that the squares of a wide pen still reach the
    // clip edge after the cut.
    RECT b = clip.Bounds();
    if (!ClipSegment(RECT{b.left - w - 1, b.top - w - 1, b.right + w + 1, b.bottom + w + 1}, &x0,
                     &y0, &x1, &y1))
      return;
  }
  // Bresenham with dy kept negative: err tracks the combined error of both axes, and each step
  // moves x, y or both.
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  // The loop ends on reaching (x1, y1) without drawing it, so joined segments do not draw the
  // shared point twice.
  for (int step = 0; !(x == x1 && y == y1); ++step) {
    if (!dashed || step % (dash_on + dash_off) < dash_on) {
      if (w == 1) {
        if (clip.Contains(x, y)) gdi::WritePixel(*pixels, x, y, value);
      } else {
        // A wide pen stamps a w by w square around each point: for w = 3 at x = 10 it covers
        // 9..11. FillSolid does the clipping.
        gdi::FillSolid(dc, RECT{x - w / 2, y - w / 2, x - w / 2 + w, y - w / 2 + w}, value);
      }
    }
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

}  // namespace

bool PatBlt(HDC handle, int x, int y, int w, int h, DWORD rop) {
  DcObject* dc = FindDc(handle);
  if (!dc || !dc->Pixels()) return false;
  // The sums are done in 64 bits so that negating a width of INT_MIN or adding it to x cannot
  // overflow.
  std::int64_t x0 = x, y0 = y, w0 = w, h0 = h;
  // A negative width runs leftwards from x: x = 10 with w = -4 becomes x = 6, w = 4, covering
  // 6..9.
  if (w0 < 0) { x0 += w0; w0 = -w0; }
  if (h0 < 0) { y0 += h0; h0 = -h0; }
  RECT r = dc->SurfaceRect(x0, y0, w0, h0);
  const gdi::BrushObject* brush = gdi::SelectedBrush(*dc);
  // PATCOPY with a null or missing brush leaves the pixels as they were but still reports success.
  if (rop == PATCOPY) {
    if (brush) gdi::FillWithBrush(*dc, r, *brush);
    return true;
  }
  // Whiteness is written with alpha 0, as the other solid fills are.
  if (rop == WHITENESS) {
    gdi::FillSolid(*dc, r, 0x00FFFFFF);
    return true;
  }
  // Every other operation runs Rop3 on each pixel with the brush colour as pattern and 0 as
  // source; without a brush the pattern is 0.
  const std::uint32_t p = brush ? gdi::PixelOf(dc->BrushColor(*brush)) : 0;
  PixelBitmap& pixels = *dc->Pixels();
  gdi::ForEachClipped(*dc, r, [&](const RECT& part) {
    for (int yy = part.top; yy < part.bottom; ++yy)
      for (int xx = part.left; xx < part.right; ++xx)
        gdi::WritePixel(pixels, xx, yy, gdi::Rop3(rop, p, 0, gdi::ReadPixel(pixels, xx, yy)));
  });
  return true;
}

// Returns 0 for an unknown context, a null rectangle or a brush handle FindBrush does not resolve,
// and 1 otherwise.
int FillRect(HDC handle, const RECT* r, HBRUSH brush) {
  DcObject* dc = FindDc(handle);
  const gdi::BrushObject* b = gdi::FindBrush(brush);
  if (!dc || !r || !b) return 0;
  gdi::FillWithBrush(*dc, dc->SurfaceRect(*r), *b);
  return 1;
}

int FrameRect(HDC handle, const RECT* r, HBRUSH brush) {
  DcObject* dc = FindDc(handle);
  const gdi::BrushObject* b = gdi::FindBrush(brush);
  if (!dc || !r || !b) return 0;
  // An empty or inverted rectangle draws nothing but counts as success.
  if (r->right <= r->left || r->bottom <= r->top) return 1;
  RECT s = dc->SurfaceRect(*r);
  // The top and bottom strips span the full width and the side strips stop short of them, so
  // corner pixels are drawn once. In a one-pixel-high rectangle the top and bottom strips are the
  // same row.
  gdi::FillWithBrush(*dc, RECT{s.left, s.top, s.right, s.top + 1}, *b);
  gdi::FillWithBrush(*dc, RECT{s.left, s.bottom - 1, s.right, s.bottom}, *b);
  gdi::FillWithBrush(*dc, RECT{s.left, s.top + 1, s.left + 1, s.bottom - 1}, *b);
  gdi::FillWithBrush(*dc, RECT{s.right - 1, s.top + 1, s.right, s.bottom - 1}, *b);
  return 1;
}

// XOR with 0x00FFFFFF inverts the colour bytes and keeps each pixel's alpha.
bool InvertRect(HDC handle, const RECT* r) {
  DcObject* dc = FindDc(handle);
  if (!dc || !r || !dc->Pixels()) return false;
  PixelBitmap& pixels = *dc->Pixels();
  gdi::ForEachClipped(*dc, dc->SurfaceRect(*r), [&](const RECT& part) {
    for (int y = part.top; y < part.bottom; ++y)
      for (int x = part.left; x < part.right; ++x)
        gdi::WritePixel(pixels, x, y, gdi::ReadPixel(pixels, x, y) ^ 0x00FFFFFF);
  });
  return true;
}

bool FillRgn(HDC handle, HRGN region, HBRUSH brush) {
  DcObject* dc = FindDc(handle);
  const Region* rgn = GetRegion(region);
  const gdi::BrushObject* b = gdi::FindBrush(brush);
  if (!dc || !rgn || !b) return false;
  // Each rectangle of the region is mapped from logical to surface coordinates separately; an
  // empty region draws nothing and returns true.
  for (const RECT& r : rgn->Rects()) gdi::FillWithBrush(*dc, dc->SurfaceRect(r), *b);
  return true;
}

bool Rectangle(HDC handle, int left, int top, int right, int bottom) {
  DcObject* dc = FindDc(handle);
  if (!dc) return false;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const gdi::PenObject* pen = dc->state.pen.get();
  const bool outline = pen && pen->style != PS_NULL;
  // The outline width is capped at half the rectangle's size, rounded up, so opposite edges cannot
  // cross: a 5-pixel-wide rectangle with a 10-pixel pen gets w = 3. The 64-bit sums avoid overflow
  // for extreme coordinates.
  const int w = outline ? static_cast<int>(std::min<std::int64_t>(
                              {pen->width, (std::int64_t{right} - left + 1) / 2,
                               (std::int64_t{bottom} - top + 1) / 2}))
                        : 0;
  RECT s = dc->SurfaceRect(RECT{left, top, right, bottom});
  // The interior fill is drawn first and the outline strips over it afterwards.
  if (const gdi::BrushObject* brush = gdi::SelectedBrush(*dc)) {
    // Without an outline the shape covers one pixel less to the right and bottom.
    RECT inner = outline ? RECT{s.left + w, s.top + w, s.right - w, s.bottom - w}
                         : RECT{s.left, s.top, s.right - 1, s.bottom - 1};
    gdi::FillWithBrush(*dc, inner, *brush);
  }
  // A pen of width 0 leaves w at 0, so no outline is drawn, although the interior was still shrunk
  // by w.
  if (outline && w > 0) {
    const std::uint32_t v = gdi::PixelOf(dc->PenColor(*pen));
    gdi::FillSolid(*dc, RECT{s.left, s.top, s.right, s.top + w}, v);
    gdi::FillSolid(*dc, RECT{s.left, s.bottom - w, s.right, s.bottom}, v);
    gdi::FillSolid(*dc, RECT{s.left, s.top + w, s.left + w, s.bottom - w}, v);
    gdi::FillSolid(*dc, RECT{s.right - w, s.top + w, s.right, s.bottom - w}, v);
  }
  return true;
}

bool MoveToEx(HDC handle, int x, int y, POINT* previous) {
  DcObject* dc = FindDc(handle);
  if (!dc) return false;
  if (previous) *previous = dc->state.position;
  dc->state.position = POINT{x, y};
  return true;
}

bool LineTo(HDC handle, int x, int y) {
  DcObject* dc = FindDc(handle);
  if (!dc) return false;
  // Both ends are converted with the origins current at this call, not those in effect when the
  // position was set.
  const POINT from = dc->state.position;
  if (dc->state.pen) {
    PixelLine(*dc, dc->SurfaceX(from.x), dc->SurfaceY(from.y), dc->SurfaceX(x), dc->SurfaceY(y),
              *dc->state.pen);
  }
  // The position moves even without a selected pen, so later lines start from here.
  dc->state.position = POINT{x, y};
  return true;
}

bool Polyline(HDC handle, const POINT* points, int count) {
  if (!points || count < 2 || !FindDc(handle)) return false;
  // The current position is saved and restored, so a polyline leaves it unchanged; the last point
  // itself is not drawn.
  POINT saved;
  MoveToEx(handle, points[0].x, points[0].y, &saved);
  for (int i = 1; i < count; ++i) LineTo(handle, points[i].x, points[i].y);
  MoveToEx(handle, saved.x, saved.y, nullptr);
  return true;
}

bool DrawFocusRect(HDC handle, const RECT* r) {
  DcObject* dc = FindDc(handle);
  if (!dc || !r || !dc->Pixels()) return false;
  RECT s = dc->SurfaceRect(*r);
  if (s.right <= s.left || s.bottom <= s.top) return true;
  PixelBitmap& pixels = *dc->Pixels();
  const Region& clip = dc->Clip();
  // Every frame pixel once (corners included once), on a checkerboard anchored at device 0,0.
  auto toggle = [&](int x, int y) {
    // Only pixels whose device coordinates add up to an even number are toggled, keeping the
    // dotted pattern fixed to the device rather than to the rectangle.
    if (((x - dc->surface_origin.x) + (y - dc->surface_origin.y)) % 2 != 0) return;
    if (!clip.Contains(x, y)) return;
    gdi::WritePixel(pixels, x, y, gdi::ReadPixel(pixels, x, y) ^ 0x00FFFFFF);
  };
  for (int x = s.left; x < s.right; ++x) {
    toggle(x, s.top);
    // A one-pixel-high frame has its top and bottom on the same row, so that row is toggled once;
    // toggling it twice would undo it.
    if (s.bottom - 1 > s.top) toggle(x, s.bottom - 1);
  }
  for (int y = s.top + 1; y < s.bottom - 1; ++y) {
    toggle(s.left, y);
    if (s.right - 1 > s.left) toggle(s.right - 1, y);
  }
  return true;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  DcObject* dc = FindDc(handle);
  if (!dc || !dc->Pixels()) return CLR_INVALID;
  int sx = dc->SurfaceX(x), sy = dc->SurfaceY(y);
  // Pixels outside Clip() report CLR_INVALID rather than a colour.
  if (!dc->Clip().Contains(sx, sy)) return CLR_INVALID;
  return gdi::ColorOfPixel(gdi::ReadPixel(*dc->Pixels(), sx, sy));
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  DcObject* dc = FindDc(handle);
  if (!dc || !dc->Pixels()) return CLR_INVALID;
  int sx = dc->SurfaceX(x), sy = dc->SurfaceY(y);
  if (!dc->Clip().Contains(sx, sy)) return CLR_INVALID;
  gdi::WritePixel(*dc->Pixels(), sx, sy, gdi::PixelOf(color));
  // Returns the colour with its top byte cleared rather than the colour read back from the pixel.
  return color & 0x00FFFFFF;
}

}  // namespace wt
