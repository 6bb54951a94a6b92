/*
 * Implements device contexts as DcObject entries in the GDI handle table. The creation functions
 * build one for a memory bitmap, for a borrowed PixelBitmap, or for a surface at an origin with a
 * visible region, and SelectDefaults gives each new context the stock brush, pen and font. The
 * remaining functions read or change its DcState. Clip regions are kept in device coordinates, and
 * Clip() caches their intersection with the visible region and the bitmap bounds in surface
 * coordinates; every change to these calls ClipChanged so the cache is rebuilt. SaveDC and
 * RestoreDC keep a stack of whole DcState copies.
 */
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/DcObject.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/gdi/SysColors.h"

namespace wt {
namespace gdi {

// The kind check makes handles of other objects yield nullptr.
DcObject* FindDc(HDC dc) { return FindAs<DcObject>(dc, Kind::Dc); }

const Region& DcObject::Clip() {
  PixelBitmap* pixels = Pixels();
  int w = pixels ? pixels->Width() : 0;
  int h = pixels ? pixels->Height() : 0;
  // Besides the flag, the cache is keyed on the pixel pointer and its size, so a swapped or
  // resized bitmap is noticed even when nothing called ClipChanged.
  if (clip_valid_ && clip_pixels_ == pixels && clip_width_ == w && clip_height_ == h)
    return clip_cache_;
  // Drawing starts out limited to the bitmap. With no pixels this is 0 x 0, so the clip is empty
  // and nothing is drawn.
  Region r(RECT{0, 0, w, h});
  if (visible) {
    Region v = *visible;
    // The visible region and the clip region are in device coordinates and are moved by
    // surface_origin. Example: origin (100, 50) turns the rectangle (0, 0, 10, 10) into (100, 50,
    // 110, 60).
    v.Offset(surface_origin.x, surface_origin.y);
    r = r.Intersect(v);
  }
  if (state.clip) {
    Region c = *state.clip;
    c.Offset(surface_origin.x, surface_origin.y);
    r = r.Intersect(c);
  }
  clip_cache_ = std::move(r);
  clip_valid_ = true;
  clip_pixels_ = pixels;
  clip_width_ = w;
  clip_height_ = h;
  return clip_cache_;
}

Region DcObject::DeviceBounds() const {
  // Unlimited: a clip made from "everything" must not depend on the bitmap selected at the time
  // (a memory context often gets its bitmap after its clip). Drawing is bounded by the bitmap.
  return Region(RECT{-kRegionLimit, -kRegionLimit, kRegionLimit, kRegionLimit});
}

COLORREF DcObject::BrushColor(const BrushObject& brush) const {
  // A system-colour brush takes precedence over the DC brush flag.
  if (brush.sys_color >= 0) return GetSysColor(brush.sys_color);
  if (brush.dc_brush) return state.dc_brush_color;
  return brush.color;
}

COLORREF DcObject::PenColor(const PenObject& pen) const {
  return pen.dc_pen ? state.dc_pen_color : pen.color;
}

}  // namespace gdi

using gdi::DcObject;
using gdi::FindDc;

namespace {

// Every new context starts with the stock objects selected, as on the reference platform.
void SelectDefaults(DcObject& dc) {
  dc.state.brush_handle = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  dc.state.brush = gdi::FindShared<gdi::BrushObject>(dc.state.brush_handle, gdi::Kind::Brush);
  dc.state.pen_handle = static_cast<HPEN>(GetStockObject(BLACK_PEN));
  dc.state.pen = gdi::FindShared<gdi::PenObject>(dc.state.pen_handle, gdi::Kind::Pen);
  dc.state.font_handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  dc.state.font = gdi::FindShared<gdi::FontObject>(dc.state.font_handle, gdi::Kind::Font);
}

// A 1 x 1 bitmap, created on first use and shared by every memory context, stands for "no bitmap
// selected". SelectObject returns it as the previous bitmap when the context had no bitmap handle.
HBITMAP DefaultBitmap() {
  static HBITMAP bitmap = [] {
    auto b = std::make_shared<gdi::BitmapObject>();
    b->owned.Reset(1, 1);
    b->stock = true;
    return static_cast<HBITMAP>(gdi::Register(b));
  }();
  return bitmap;
}

HDC NewDc(std::shared_ptr<DcObject> dc) {
  SelectDefaults(*dc);
  return static_cast<HDC>(gdi::Register(std::move(dc)));
}

int ClipComplexity(DcObject& dc) { return dc.Clip().Complexity(); }

// The value returned is the complexity of the effective clip (bitmap, visible and clip region
// together), not of the clip region alone.
int SetClip(DcObject& dc, std::optional<Region> clip) {
  dc.state.clip = std::move(clip);
  dc.ClipChanged();
  // The shape that drawing now reaches: clip, visible region and bitmap together.
  return dc.Clip().Complexity();
}

// Only the window and viewport origins are applied, not surface_origin, because clip regions are
// stored in device coordinates.
Region LogicalRectToDevice(const DcObject& dc, int left, int top, int right, int bottom) {
  return Region(RECT{dc.DeviceX(left), dc.DeviceY(top), dc.DeviceX(right), dc.DeviceY(bottom)});
}

}  // namespace

// A new memory context holds the default 1 x 1 bitmap, so drawing before SelectObject lands there.
HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_shared<DcObject>();
  dc->state.bitmap_handle = DefaultBitmap();
  dc->state.bitmap = gdi::FindShared<gdi::BitmapObject>(dc->state.bitmap_handle, gdi::Kind::Bitmap);
  return NewDc(std::move(dc));
}

HDC CreateDCForBitmap(PixelBitmap* pixels) {
  if (!pixels) return nullptr;
  auto dc = std::make_shared<DcObject>();
  // The wrapper lives as long as the context holds it; it has no handle of its own.
  auto wrapper = std::make_shared<gdi::BitmapObject>();
  wrapper->pixels = pixels;
  dc->state.bitmap = std::move(wrapper);
  // With no handle, GetCurrentObject(OBJ_BITMAP) returns nullptr, and the first bitmap selected
  // reports DefaultBitmap() as the previous one.
  dc->state.bitmap_handle = nullptr;
  return NewDc(std::move(dc));
}

HDC CreateDCForSurface(PixelBitmap* surface, POINT origin, const Region* visible) {
  if (!surface) return nullptr;
  auto dc = std::make_shared<DcObject>();
  dc->is_surface = true;
  dc->surface = surface;
  dc->surface_origin = origin;
  if (visible) dc->visible = *visible;
  return NewDc(std::move(dc));
}

// Moving the origin or replacing the surface changes the clip's surface coordinates, hence the
// ClipChanged call.
bool SetDCSurface(HDC handle, PixelBitmap* surface, POINT origin) {
  DcObject* dc = FindDc(handle);
  if (!dc || !dc->is_surface || !surface) return false;
  dc->surface = surface;
  dc->surface_origin = origin;
  dc->ClipChanged();
  return true;
}

bool SetDCVisibleRegion(HDC handle, const Region* visible) {
  DcObject* dc = FindDc(handle);
  if (!dc || !dc->is_surface) return false;
  if (visible) dc->visible = *visible;
  else dc->visible.reset();
  dc->ClipChanged();
  return true;
}

bool DeleteDC(HDC handle) {
  // The kind check keeps DeleteDC from unregistering handles that are not contexts.
  if (!FindDc(handle)) return false;
  return gdi::Unregister(handle);
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  DcObject* dc = FindDc(handle);
  if (!dc) return nullptr;
  std::shared_ptr<gdi::Object> o = gdi::Find(object);
  if (!o) return nullptr;
  gdi::DcState& s = dc->state;
  switch (o->kind) {
    case gdi::Kind::Bitmap: {
      // Surface contexts draw onto their surface and refuse bitmaps, returning nullptr.
      if (dc->is_surface) return nullptr;
      HGDIOBJ previous = s.bitmap_handle ? s.bitmap_handle : DefaultBitmap();
      s.bitmap = std::static_pointer_cast<gdi::BitmapObject>(o);
      s.bitmap_handle = static_cast<HBITMAP>(object);
      // The effective clip depends on the bitmap's size.
      dc->ClipChanged();
      return previous;
    }
    case gdi::Kind::Brush: {
      HGDIOBJ previous = s.brush_handle;
      s.brush = std::static_pointer_cast<gdi::BrushObject>(o);
      s.brush_handle = static_cast<HBRUSH>(object);
      return previous;
    }
    case gdi::Kind::Pen: {
      HGDIOBJ previous = s.pen_handle;
      s.pen = std::static_pointer_cast<gdi::PenObject>(o);
      s.pen_handle = static_cast<HPEN>(object);
      return previous;
    }
    case gdi::Kind::Font: {
      HGDIOBJ previous = s.font_handle;
      s.font = std::static_pointer_cast<gdi::FontObject>(o);
      s.font_handle = static_cast<HFONT>(object);
      return previous;
    }
    case gdi::Kind::Region: {
      // Selecting a region sets it as the clip, and the complexity code comes back in place of a
      // previous object.
      int complexity = SelectClipRgn(handle, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<std::uintptr_t>(complexity));
    }
    default:
      return nullptr;
  }
}

HGDIOBJ GetCurrentObject(HDC handle, UINT kind) {
  DcObject* dc = FindDc(handle);
  if (!dc) return nullptr;
  switch (kind) {
    case OBJ_BITMAP: return dc->is_surface ? nullptr : dc->state.bitmap_handle;
    case OBJ_BRUSH: return dc->state.brush_handle;
    case OBJ_PEN: return dc->state.pen_handle;
    case OBJ_FONT: return dc->state.font_handle;
    default: return nullptr;
  }
}

PixelBitmap* GetDCPixels(HDC handle) {
  DcObject* dc = FindDc(handle);
  return dc ? dc->Pixels() : nullptr;
}

bool SetViewportOrgEx(HDC handle, int x, int y, POINT* previous) {
  DcObject* dc = FindDc(handle);
  if (!dc) return false;
  if (previous) *previous = dc->state.viewport;
  dc->state.viewport = POINT{x, y};
  return true;
}

bool GetViewportOrgEx(HDC handle, POINT* origin) {
  DcObject* dc = FindDc(handle);
  if (!dc || !origin) return false;
  *origin = dc->state.viewport;
  return true;
}

bool OffsetViewportOrgEx(HDC handle, int dx, int dy, POINT* previous) {
  DcObject* dc = FindDc(handle);
  if (!dc) return false;
  if (previous) *previous = dc->state.viewport;
  dc->state.viewport.x += dx;
  dc->state.viewport.y += dy;
  return true;
}

bool SetWindowOrgEx(HDC handle, int x, int y, POINT* previous) {
  DcObject* dc = FindDc(handle);
  if (!dc) return false;
  if (previous) *previous = dc->state.window;
  dc->state.window = POINT{x, y};
  return true;
}

bool GetWindowOrgEx(HDC handle, POINT* origin) {
  DcObject* dc = FindDc(handle);
  if (!dc || !origin) return false;
  *origin = dc->state.window;
  return true;
}

bool LPtoDP(HDC handle, POINT* points, int count) {
  DcObject* dc = FindDc(handle);
  if (!dc || (!points && count > 0)) return false;
  // Points are converted through DeviceX/DeviceY, so the results are saturated at +-2^28.
  for (int i = 0; i < count; ++i) points[i] = POINT{dc->DeviceX(points[i].x), dc->DeviceY(points[i].y)};
  return true;
}

bool DPtoLP(HDC handle, POINT* points, int count) {
  DcObject* dc = FindDc(handle);
  if (!dc || (!points && count > 0)) return false;
  // The inverse of LPtoDP, without saturation.
  const POINT shift{dc->state.window.x - dc->state.viewport.x, dc->state.window.y - dc->state.viewport.y};
  for (int i = 0; i < count; ++i) points[i] = POINT{points[i].x + shift.x, points[i].y + shift.y};
  return true;
}

int SelectClipRgn(HDC handle, HRGN region) {
  DcObject* dc = FindDc(handle);
  if (!dc) return RGN_ERROR;
  // A null region removes the clip region.
  if (!region) return SetClip(*dc, std::nullopt);
  const Region* r = GetRegion(region);
  if (!r) return RGN_ERROR;
  return SetClip(*dc, *r);
}

int ExtSelectClipRgn(HDC handle, HRGN region, int mode) {
  DcObject* dc = FindDc(handle);
  if (!dc) return RGN_ERROR;
  if (mode == RGN_COPY) return SelectClipRgn(handle, region);
  const Region* r = GetRegion(region);
  if (!r) return RGN_ERROR;
  // No clip region counts as everything. Example: RGN_AND with no clip gives r itself, and
  // RGN_DIFF gives everything outside r.
  Region current = dc->state.clip ? *dc->state.clip : dc->DeviceBounds();
  switch (mode) {
    case RGN_AND: return SetClip(*dc, current.Intersect(*r));
    case RGN_OR: return SetClip(*dc, current.Union(*r));
    case RGN_XOR: return SetClip(*dc, current.Xor(*r));
    case RGN_DIFF: return SetClip(*dc, current.Subtract(*r));
    default: return RGN_ERROR;
  }
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  DcObject* dc = FindDc(handle);
  if (!dc) return RGN_ERROR;
  Region rect = LogicalRectToDevice(*dc, left, top, right, bottom);
  // Without a clip region, the rectangle becomes the clip.
  if (!dc->state.clip) return SetClip(*dc, rect);
  return SetClip(*dc, dc->state.clip->Intersect(rect));
}

int ExcludeClipRect(HDC handle, int left, int top, int right, int bottom) {
  DcObject* dc = FindDc(handle);
  if (!dc) return RGN_ERROR;
  Region rect = LogicalRectToDevice(*dc, left, top, right, bottom);
  // With no clip region, the result is everything except the rectangle.
  Region current = dc->state.clip ? *dc->state.clip : dc->DeviceBounds();
  return SetClip(*dc, current.Subtract(rect));
}

int OffsetClipRgn(HDC handle, int dx, int dy) {
  DcObject* dc = FindDc(handle);
  if (!dc) return RGN_ERROR;
  // With no clip region there is nothing to move, and the complexity of the effective clip is
  // still returned.
  if (dc->state.clip) {
    dc->state.clip->Offset(dx, dy);
    dc->ClipChanged();
  }
  return ClipComplexity(*dc);
}

int GetClipRgn(HDC handle, HRGN into) {
  DcObject* dc = FindDc(handle);
  // Returns -1 for a bad context or region, 0 when there is no clip region (into is left
  // unchanged), and 1 after copying it.
  if (!dc || !GetRegion(into)) return -1;
  if (!dc->state.clip) return 0;
  SetRegion(into, *dc->state.clip);
  return 1;
}

int GetClipBox(HDC handle, RECT* box) {
  DcObject* dc = FindDc(handle);
  if (!dc || !box) return RGN_ERROR;
  const Region& clip = dc->Clip();
  RECT b = clip.Bounds();
  // An empty clip reports NULLREGION with a zero box.
  if (clip.IsEmpty()) {
    *box = RECT{};
    return NULLREGION;
  }
  // Surface to logical.
  const int dx = dc->state.window.x - dc->state.viewport.x - dc->surface_origin.x;
  // This undoes SurfaceX: logical = surface + window - viewport - origin. Example: window 0,
  // viewport 10, origin 100: surface x 110 becomes logical 0.
  const int dy = dc->state.window.y - dc->state.viewport.y - dc->surface_origin.y;
  *box = RECT{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
  return clip.Complexity();
}

bool PtVisible(HDC handle, int x, int y) {
  DcObject* dc = FindDc(handle);
  // The logical point is converted to surface coordinates before testing the cached clip.
  return dc && dc->Clip().Contains(dc->SurfaceX(x), dc->SurfaceY(y));
}

bool RectVisible(HDC handle, const RECT* r) {
  DcObject* dc = FindDc(handle);
  return dc && r && dc->Clip().Intersects(dc->SurfaceRect(*r));
}

int SaveDC(HDC handle) {
  DcObject* dc = FindDc(handle);
  if (!dc) return 0;
  // The saved copy holds shared pointers to the selected objects, keeping them alive while it is
  // on the stack. The returned depth is 1 for the first save.
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

bool RestoreDC(HDC handle, int saved) {
  DcObject* dc = FindDc(handle);
  if (!dc) return false;
  const int depth = static_cast<int>(dc->saved.size());
  // A positive value is the 1-based level that SaveDC returned; a negative one counts back from
  // the top. Example: with depth 3, -1 gives index 2 and 1 gives index 0. The chosen entry and
  // every entry above it are dropped.
  int index = saved < 0 ? depth + saved : saved - 1;  // -1: the last save
  if (index < 0 || index >= depth) return false;
  gdi::DcState state = std::move(dc->saved[index]);
  // Keeps a surface context without a selected bitmap after restoring.
  if (dc->is_surface) {
    state.bitmap = nullptr;
    state.bitmap_handle = nullptr;
  }
  dc->saved.resize(index);
  dc->state = std::move(state);
  dc->ClipChanged();
  return true;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  DcObject* dc = FindDc(handle);
  if (!dc) return CLR_INVALID;
  // The top byte is masked off (0x01FF0000 is stored as 0x00FF0000), and the previous colour is
  // returned.
  return std::exchange(dc->state.text_color, color & 0x00FFFFFF);
}

COLORREF GetTextColor(HDC handle) {
  DcObject* dc = FindDc(handle);
  return dc ? dc->state.text_color : CLR_INVALID;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  DcObject* dc = FindDc(handle);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->state.bk_color, color & 0x00FFFFFF);
}

COLORREF GetBkColor(HDC handle) {
  DcObject* dc = FindDc(handle);
  return dc ? dc->state.bk_color : CLR_INVALID;
}

int SetBkMode(HDC handle, int mode) {
  DcObject* dc = FindDc(handle);
  // Only TRANSPARENT and OPAQUE are accepted; anything else returns 0 and leaves the mode
  // unchanged.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->state.bk_mode, mode);
}

int GetBkMode(HDC handle) {
  DcObject* dc = FindDc(handle);
  return dc ? dc->state.bk_mode : 0;
}

COLORREF SetDCBrushColor(HDC handle, COLORREF color) {
  DcObject* dc = FindDc(handle);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->state.dc_brush_color, color & 0x00FFFFFF);
}

COLORREF SetDCPenColor(HDC handle, COLORREF color) {
  DcObject* dc = FindDc(handle);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->state.dc_pen_color, color & 0x00FFFFFF);
}

int SetStretchBltMode(HDC handle, int mode) {
  DcObject* dc = FindDc(handle);
  // Modes outside BLACKONWHITE..HALFTONE return 0 and leave the mode unchanged.
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(dc->state.stretch_mode, mode);
}

int GetStretchBltMode(HDC handle) {
  DcObject* dc = FindDc(handle);
  return dc ? dc->state.stretch_mode : 0;
}

int GetDeviceCaps(HDC handle, int index) {
  DcObject* dc = FindDc(handle);
  if (!dc) return 0;
  PixelBitmap* pixels = dc->Pixels();
  switch (index) {
    case HORZRES: return pixels ? pixels->Width() : 0;
    case VERTRES: return pixels ? pixels->Height() : 0;
    // A context without pixels reports 32 bits per pixel.
    case BITSPIXEL: return pixels ? pixels->BytesPerPixel() * 8 : 32;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
  }
}

}  // namespace wt
