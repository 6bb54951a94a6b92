/*
 * Exposes regions through handles. Each function looks its handle up in the shared GDI object
 * table as a region object, works on the Region value held there, and reports a region complexity
 * or a bool. A handle that is not found, or belongs to another kind of object, makes the call
 * return RGN_ERROR, false or null without changing anything.
 */
#include "platform/gdi/RegionHandles.h"

#include <memory>

#include "platform/gdi/GdiObjectTable.h"

namespace wt {
namespace {

gdi::RegionObject* Find(HRGN region) {
  return gdi::FindAs<gdi::RegionObject>(region, gdi::Kind::Region);
}

}  // namespace

// The new object is passed to the table as a shared pointer, and the returned handle is the value
// Register yields, cast to HRGN.
HRGN CreateRegion(const Region& region) {
  auto r = std::make_shared<gdi::RegionObject>();
  r->region = region;
  return static_cast<HRGN>(gdi::Register(std::move(r)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // Like the reference platform, swapped corners still describe the rectangle between them.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  // Region's constructor then clamps the corners and turns a zero-area rectangle into an empty
  // region.
  return CreateRegion(Region(RECT{left, top, right, bottom}));
}

HRGN CreateRectRgnIndirect(const RECT* r) {
  return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}

bool SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  gdi::RegionObject* r = Find(region);
  if (!r) return false;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  r->region = Region(RECT{left, top, right, bottom});
  return true;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  gdi::RegionObject* d = Find(dst);
  gdi::RegionObject* ra = Find(a);
  if (!d || !ra) return RGN_ERROR;
  // RGN_COPY uses only a, so b may be null or invalid in that mode.
  if (mode == RGN_COPY) {
    d->region = ra->region;
    return d->region.Complexity();
  }
  gdi::RegionObject* rb = Find(b);
  if (!rb) return RGN_ERROR;
  // Each result is built as a new Region before it is assigned, so dst may be the same handle as a
  // or b. An unknown mode returns RGN_ERROR and leaves dst unchanged.
  switch (mode) {
    case RGN_AND: d->region = ra->region.Intersect(rb->region); break;
    case RGN_OR: d->region = ra->region.Union(rb->region); break;
    case RGN_XOR: d->region = ra->region.Xor(rb->region); break;
    case RGN_DIFF: d->region = ra->region.Subtract(rb->region); break;
    default: return RGN_ERROR;
  }
  return d->region.Complexity();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  gdi::RegionObject* r = Find(region);
  if (!r) return RGN_ERROR;
  r->region.Offset(dx, dy);
  return r->region.Complexity();
}

bool PtInRegion(HRGN region, int x, int y) {
  gdi::RegionObject* r = Find(region);
  return r && r->region.Contains(x, y);
}

bool RectInRegion(HRGN region, const RECT* rect) {
  gdi::RegionObject* r = Find(region);
  // A null rect gives false. Otherwise the result is true when any part of rect with positive area
  // overlaps the region.
  return r && rect && r->region.Intersects(*rect);
}

int GetRgnBox(HRGN region, RECT* box) {
  gdi::RegionObject* r = Find(region);
  if (!r || !box) return RGN_ERROR;
  *box = r->region.Bounds();
  // An empty region yields an all-zero box and NULLREGION.
  return r->region.Complexity();
}

bool EqualRgn(HRGN a, HRGN b) {
  gdi::RegionObject* ra = Find(a);
  gdi::RegionObject* rb = Find(b);
  // Because regions are canonical, equal rectangle lists mean equal areas.
  return ra && rb && ra->region == rb->region;
}

const Region* GetRegion(HRGN region) {
  gdi::RegionObject* r = Find(region);
  // The pointer refers to the Region inside the table's object, not to a copy.
  return r ? &r->region : nullptr;
}

bool SetRegion(HRGN handle, const Region& region) {
  gdi::RegionObject* r = Find(handle);
  if (!r) return false;
  r->region = region;
  return true;
}

}  // namespace wt
