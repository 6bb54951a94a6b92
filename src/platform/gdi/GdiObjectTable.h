#pragma once
// Internal: the table behind drawing-object handles. Objects are shared so that a context that
// still has an object selected keeps it alive after DeleteObject removed its handle.

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/Font.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "platform/gdi/Region.h"

namespace wt::gdi {

class FontInstance;

enum class Kind { Bitmap, Brush, Pen, Font, Region, Icon, Dc };

struct Object {
  explicit Object(Kind k) : kind(k) {}
  virtual ~Object() = default;
  Kind kind;
  bool stock = false;  // stock objects and system-colour brushes survive DeleteObject
};

struct BitmapObject : Object {
  BitmapObject() : Object(Kind::Bitmap) {}
  PixelBitmap owned;
  PixelBitmap* pixels = &owned;  // a borrowed bitmap when wrapped
  HDC selected_into = nullptr;
};

struct BrushObject : Object {
  BrushObject() : Object(Kind::Brush) {}
  UINT style = 0;            // BS_SOLID or BS_NULL
  COLORREF color = 0;
  int sys_color = -1;        // >= 0: follows that system colour
  bool dc_brush = false;     // takes the context's DC brush colour
  std::optional<PixelBitmap> pattern;  // 32-bit tile of a pattern brush
};

struct PenObject : Object {
  PenObject() : Object(Kind::Pen) {}
  int style = 0;
  int width = 1;
  COLORREF color = 0;
  bool dc_pen = false;
};

struct FontObject : Object {
  FontObject() : Object(Kind::Font) {}
  LOGFONTW log;
  std::shared_ptr<FontInstance> instance;
};

struct RegionObject : Object {
  RegionObject() : Object(Kind::Region) {}
  Region region;
};

struct IconObject : Object {
  IconObject() : Object(Kind::Icon) {}
  PixelBitmap image;  // 32-bit, straight alpha
};

// Registers an object and returns its new handle value.
void* Register(std::shared_ptr<Object> object);
// The object behind a handle, or nullptr (bad, deleted or foreign handle).
std::shared_ptr<Object> Find(const void* handle);
Object* FindRaw(const void* handle);
template <class T>
T* FindAs(const void* handle, Kind kind) {
  Object* o = FindRaw(handle);
  return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}
template <class T>
std::shared_ptr<T> FindShared(const void* handle, Kind kind) {
  std::shared_ptr<Object> o = Find(handle);
  return o && o->kind == kind ? std::static_pointer_cast<T>(o) : nullptr;
}
// Removes a handle from the table; false if it was not there.
bool Unregister(const void* handle);

// Brushes given as a system colour index + 1 (as FillRect allows) resolve to the shared
// system-colour brush.
BrushObject* FindBrush(HBRUSH brush);

}  // namespace wt::gdi
