/*
 * Implements the general object calls and the brush and pen constructors on the handle table. Each
 * create call builds a shared BrushObject or PenObject, keeps only the 24 RGB bits of its colour
 * and registers it for a new handle. DeleteObject, GetObjectType and GetObjectW look the handle up
 * with FindRaw and branch on its Kind, so an unknown handle gives 0 or false. Stock objects are
 * built on first request, marked stock so DeleteObject keeps them, and then reused.
 */
#include "platform/gdi/GdiObjects.h"

#include <array>
#include <cstring>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcObject.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjectTable.h"
#include "platform/gdi/SysColors.h"

namespace wt {
namespace {

// A null buffer asks for the size, and a buffer smaller than T gets nothing and 0. For example,
// GetObjectW with a 4-byte buffer for a LOGPEN writes nothing and returns 0.
template <class T>
int CopyOut(const T& value, int size, void* out) {
  if (!out) return static_cast<int>(sizeof(T));
  if (size < static_cast<int>(sizeof(T))) return 0;
  std::memcpy(out, &value, sizeof(T));
  return static_cast<int>(sizeof(T));
}

// An index without a stock object, such as 9, returns nullptr. GetStockObject stores that null, so
// the index is tried again on the next call.
HGDIOBJ MakeStock(int which) {
  std::shared_ptr<gdi::Object> object;
  auto brush = [](COLORREF c, UINT style = BS_SOLID) {
    auto b = std::make_shared<gdi::BrushObject>();
    b->color = c;
    b->style = style;
    return b;
  };
  auto pen = [](COLORREF c, int style = PS_SOLID) {
    auto p = std::make_shared<gdi::PenObject>();
    p->color = c;
    p->style = style;
    return p;
  };
  switch (which) {
    case WHITE_BRUSH: object = brush(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: object = brush(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: object = brush(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: object = brush(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: object = brush(RGB(0, 0, 0)); break;
    case NULL_BRUSH: object = brush(0, BS_NULL); break;
    case WHITE_PEN: object = pen(RGB(255, 255, 255)); break;
    case BLACK_PEN: object = pen(RGB(0, 0, 0)); break;
    case NULL_PEN: object = pen(0, PS_NULL); break;
    // Both font indices get a FontObject holding the message font's LOGFONTW; no FontInstance is
    // attached here.
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: {
      auto f = std::make_shared<gdi::FontObject>();
      f->log = MessageLogFont();
      object = f;
      break;
    }
    // Its white colour is a starting value; dc_brush makes drawing use the context's colour
    // instead.
    case DC_BRUSH: {
      auto b = brush(RGB(255, 255, 255));
      b->dc_brush = true;
      object = b;
      break;
    }
    case DC_PEN: {
      auto p = pen(RGB(0, 0, 0));
      p->dc_pen = true;
      object = p;
      break;
    }
    default: return nullptr;
  }
  // The flag is set before registering, so DeleteObject never sees the handle as an ordinary
  // object.
  object->stock = true;
  return gdi::Register(std::move(object));
}

}  // namespace

bool DeleteObject(HGDIOBJ handle) {
  gdi::Object* o = gdi::FindRaw(handle);
  // Contexts and icons are refused here; icons are released with DestroyIcon.
  if (!o || o->kind == gdi::Kind::Dc || o->kind == gdi::Kind::Icon) return false;
  // Stock objects report success but stay registered, so a cached stock handle stays valid.
  if (o->stock) return true;
  return gdi::Unregister(handle);
}

DWORD GetObjectType(HGDIOBJ handle) {
  gdi::Object* o = gdi::FindRaw(handle);
  if (!o) return 0;
  switch (o->kind) {
    case gdi::Kind::Bitmap: return OBJ_BITMAP;
    case gdi::Kind::Brush: return OBJ_BRUSH;
    case gdi::Kind::Pen: return OBJ_PEN;
    case gdi::Kind::Font: return OBJ_FONT;
    case gdi::Kind::Region: return OBJ_REGION;
    case gdi::Kind::Icon: return OBJ_ICON;
    case gdi::Kind::Dc: return static_cast<gdi::DcObject*>(o)->is_surface ? OBJ_DC : OBJ_MEMDC;
  }
  return 0;
}

int GetObjectW(HGDIOBJ handle, int size, void* out) {
  gdi::Object* o = gdi::FindRaw(handle);
  if (!o) return 0;
  switch (o->kind) {
    case gdi::Kind::Bitmap: {
      const PixelBitmap& p = *static_cast<gdi::BitmapObject*>(o)->pixels;
      BITMAP b;
      b.bmWidth = p.Width();
      b.bmHeight = p.Height();
      // Stride can be negative, so only its magnitude is reported.
      b.bmWidthBytes = static_cast<LONG>(p.Stride() < 0 ? -p.Stride() : p.Stride());
      b.bmBitsPixel = static_cast<WORD>(p.BytesPerPixel() * 8);
      if (!p.Empty()) {
        // The first stored row: row 0 when top-down, the last row when bottom-up.
        b.bmBits = const_cast<std::uint8_t*>(p.Order() == RowOrder::TopDown ? p.Row(0)
                                                                            : p.Row(p.Height() - 1));
      }
      return CopyOut(b, size, out);
    }
    case gdi::Kind::Brush: {
      auto* b = static_cast<gdi::BrushObject*>(o);
      LOGBRUSH lb;
      lb.lbStyle = b->style;
      // A brush that follows a system colour reports that colour's current value, not its stored
      // color.
      lb.lbColor = b->sys_color >= 0 ? GetSysColor(b->sys_color) : b->color;
      return CopyOut(lb, size, out);
    }
    case gdi::Kind::Pen: {
      auto* p = static_cast<gdi::PenObject*>(o);
      LOGPEN lp;
      lp.lopnStyle = static_cast<UINT>(p->style);
      lp.lopnWidth = POINT{p->width, 0};
      lp.lopnColor = p->color;
      return CopyOut(lp, size, out);
    }
    case gdi::Kind::Font:
      return CopyOut(static_cast<gdi::FontObject*>(o)->log, size, out);
    default:
      return 0;
  }
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_shared<gdi::BrushObject>();
  // Only the 0x00BBGGRR bits are kept; for example, 0x01FF0000 is stored as 0x00FF0000.
  b->color = color & 0x00FFFFFF;
  return static_cast<HBRUSH>(gdi::Register(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) return nullptr;
  auto b = std::make_shared<gdi::BrushObject>();
  b->style = brush->lbStyle;
  b->color = brush->lbColor & 0x00FFFFFF;
  return static_cast<HBRUSH>(gdi::Register(std::move(b)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  PixelBitmap* pixels = GetBitmapPixels(bitmap);
  if (!pixels || pixels->Empty()) return nullptr;
  auto b = std::make_shared<gdi::BrushObject>();
  // A Bgra32 bitmap is copied as it is; any other format is converted, so the tile is always
  // 32-bit.
  b->pattern = pixels->Format() == PixelFormat::Bgra32 ? *pixels
                                                        : pixels->ConvertedTo(PixelFormat::Bgra32);
  return static_cast<HBRUSH>(gdi::Register(std::move(b)));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL &&
      style != PS_INSIDEFRAME)
    return nullptr;
  auto p = std::make_shared<gdi::PenObject>();
  p->style = style;
  // A width of 0 or less becomes 1.
  p->width = std::max(width, 1);
  p->color = color & 0x00FFFFFF;
  return static_cast<HPEN>(gdi::Register(std::move(p)));
}

HGDIOBJ GetStockObject(int which) {
  static std::array<HGDIOBJ, DC_PEN + 1> stock{};
  // The bounds check comes before indexing, so a negative or too large index returns nullptr.
  if (which < 0 || which > DC_PEN) return nullptr;
  if (!stock[which]) stock[which] = MakeStock(which);
  return stock[which];
}

}  // namespace wt
