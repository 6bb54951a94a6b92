// The tree view's geometry: rows of one height, `indent` pixels per level, bars inside the
// client area only when the rows or the widest label do not fit; and its notifications.

#include <algorithm>
#include <string>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/StandardControls.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timer.h"
#include "platform/user/TreeViewInternal.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt::treeview {

namespace {

class MeasureDC {
 public:
  // The tree's font is selected into a memory DC so measurements match what painting uses; the
  // destructor deletes the DC.
  explicit MeasureDC(const TreeState& s) : dc_(CreateCompatibleDC(nullptr)) { SelectObject(dc_, FontOf(s)); }
  ~MeasureDC() { DeleteDC(dc_); }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
};

}  // namespace


// ---- Notifications --------------------------------------------------------------------------

LRESULT SendNotify(HWND h, NMHDR* hdr, UINT code) {
  hdr->hwndFrom = h;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
  hdr->code = code;
  HWND parent = GetParent(h);
  // Without a parent the notification is dropped and reads as 0, which callers take as no veto.
  if (!parent) return 0;
  return SendMessageW(parent, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

void Describe(TreeItem* item, TVITEMW* out) {
  // The mask is set even for a missing item; then hItem is null and the other fields are left
  // unset.
  out->mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  out->hItem = item;
  if (!item) return;
  out->state = item->state;
  out->stateMask = 0xFFFF;
  out->lParam = item->param;
  out->iImage = item->image;
  out->iSelectedImage = item->selectedImage;
}

LRESULT NotifyTree(HWND h, UINT code, UINT action, TreeItem* oldItem, TreeItem* newItem) {
  NMTREEVIEWW nm;
  nm.action = action;
  Describe(oldItem, &nm.itemOld);
  Describe(newItem, &nm.itemNew);
  // ptDrag is the cursor at the time of sending, in client coordinates.
  GetCursorPos(&nm.ptDrag);
  ScreenToClient(h, &nm.ptDrag);
  return SendNotify(h, &nm.hdr, code);
}

void NotifySimple(HWND h, UINT code) {
  NMHDR hdr;
  SendNotify(h, &hdr, code);
}

bool HasChildren(HWND h, TreeItem* item) {
  // Real children decide first; a mark of 0 or 1 is answered without asking the parent.
  if (!item->children.empty()) return true;
  if (item->childrenMark != I_CHILDRENCALLBACK) return item->childrenMark > 0;
  NMTVDISPINFOW di;
  di.item.mask = TVIF_CHILDREN;
  di.item.hItem = item;
  di.item.lParam = item->param;
  di.item.state = item->state;
  SendNotify(h, &di.hdr, TVN_GETDISPINFOW);
  // The parent may destroy the tree while handling the notification; then the item must not be
  // touched.
  if (!IsWindow(h)) return false;
  bool has = di.item.cChildren > 0;
  // With TVIF_DI_SETITEM the answer is stored, so later calls stop asking the parent.
  if (di.item.mask & TVIF_DI_SETITEM) item->childrenMark = has ? 1 : 0;
  return has;
}

// ---- Geometry -------------------------------------------------------------------------------

HFONT FontOf(const TreeState& s) { return s.font ? s.font : DefaultControlFont(); }

int ItemHeight(const TreeState& s) {
  // An explicit height wins; otherwise text height plus 3 or icon height plus 2: a 16-pixel font
  // with 16-pixel icons gives max(19, 18) = 19.
  if (s.itemHeight > 0) return s.itemHeight;
  MeasureDC m(s);
  TEXTMETRICW tm;
  GetTextMetricsW(m.dc(), &tm);
  int cy = 0;
  ImageList_GetIconSize(s.images, nullptr, &cy);
  return std::max(static_cast<int>(tm.tmHeight) + 3, cy + 2);
}

int IconWidth(const TreeState& s) {
  int cx = 0;
  return ImageList_GetIconSize(s.images, &cx, nullptr) ? cx : 0;
}

int TextWidth(const TreeState& s, TreeItem* item) {
  if (item->textWidth < 0) {
    MeasureDC m(s);
    SIZE size{};
    GetTextExtentPoint32W(m.dc(), item->text, &size);
    item->textWidth = size.cx;
  }
  return item->textWidth;
}

// Where the content (icon, then label) of an item starts, before horizontal scrolling.
int ContentLeft(HWND h, const TreeState& s, const TreeItem* item) {
  // TVS_LINESATROOT adds one column for the top level's buttons and lines: depth 2 with indent 19
  // gives 3 × 19 = 57.
  int columns = item->depth + ((Style(h) & TVS_LINESATROOT) ? 1 : 0);
  return columns * s.indent;
}

int LabelLeft(HWND h, const TreeState& s, const TreeItem* item) {
  int icon = IconWidth(s);
  // The icon gap counts only when there are icons: 57 + 16 + 3 = 76 for 16-pixel icons.
  return ContentLeft(h, s, item) + (icon ? icon + kIconGap : 0);
}

int LabelWidth(const TreeState& s, TreeItem* item) { return TextWidth(s, item) + 2 * kLabelPad; }

int ContentWidth(HWND h, TreeState& s) {
  const auto& rows = s.items.Rows();
  // The cached width holds while no change bumped the rows' version and nothing set widthDirty.
  if (!s.widthDirty && s.contentWidthVersion == s.items.Version()) return s.contentWidth;
  int widest = 0;
  // Only shown rows count, so a wide label in a collapsed branch adds no scrolling.
  for (TreeItem* item : rows) widest = std::max(widest, LabelLeft(h, s, item) + LabelWidth(s, item));
  s.contentWidth = widest;
  s.contentWidthVersion = s.items.Version();
  s.widthDirty = false;
  return widest;
}

Layout ComputeLayout(HWND h, TreeState& s) {
  Layout l;
  GetClientRect(h, &l.items);
  const int rows = static_cast<int>(s.items.Rows().size());
  const int ih = ItemHeight(s);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  const bool scrolls = !(Style(h) & TVS_NOSCROLL);
  // A content width of 0 means no horizontal bar can appear.
  l.contentWidth = (Style(h) & TVS_NOHSCROLL) || !scrolls ? 0 : ContentWidth(h, s);
  // A bar on one side can make the other one necessary: decide twice.
  for (int pass = 0; pass < 2; ++pass) {
    RECT r;
    GetClientRect(h, &r);
    if (l.vbar) r.right -= bar;
    if (l.hbar) r.bottom -= bar;
    l.vbar = scrolls && rows * ih > RectHeight(r);
    l.hbar = scrolls && l.contentWidth > RectWidth(r);
  }
  if (l.vbar) l.items.right -= bar;
  if (l.hbar) l.items.bottom -= bar;
  // Clamped so a window smaller than the bars gives an empty area, not an inverted one.
  l.items.right = std::max(l.items.left, l.items.right);
  l.items.bottom = std::max(l.items.top, l.items.bottom);
  // A partly shown last row is not counted; at least one row is, even in a window shorter than a
  // row.
  l.rowsShown = std::max(1, static_cast<int>(RectHeight(l.items) / ih));
  return l;
}

// The bars occupy the strips taken from the client area, just outside the items rectangle.
RECT VBarRect(const Layout& l) { return RECT{l.items.right, l.items.top, l.items.right + GetSystemMetrics(SM_CXVSCROLL), l.items.bottom}; }
RECT HBarRect(const Layout& l) { return RECT{l.items.left, l.items.bottom, l.items.right, l.items.bottom + GetSystemMetrics(SM_CYHSCROLL)}; }

ScrollRange VRange(TreeState& s, const Layout& l) {
  ScrollRange r;
  r.min = 0;
  // Positions are row indexes: 50 rows gives max 49 with a page of rowsShown.
  r.max = std::max(0, static_cast<int>(s.items.Rows().size()) - 1);
  r.page = l.rowsShown;
  r.pos = s.top;
  return r;
}

ScrollRange HRange(const TreeState& s, const Layout& l) {
  ScrollRange r;
  r.min = 0;
  // The horizontal range is in pixels, one page being the width of the items area.
  r.max = std::max(0, l.contentWidth - 1);
  r.page = std::max(1, static_cast<int>(RectWidth(l.items)));
  r.pos = s.xOffset;
  return r;
}

void SetTop(HWND h, TreeState& s, int top) {
  Layout l = ComputeLayout(h, s);
  // The highest useful top leaves the last row at the bottom: 50 rows with 20 shown gives 30;
  // redraws only when the position changed.
  if (SetScrollPosition(s.top, top, static_cast<int>(s.items.Rows().size()) - l.rowsShown)) Redraw(h);
}

void SetXOffset(HWND h, TreeState& s, int x) {
  Layout l = ComputeLayout(h, s);
  // Without a horizontal bar the only offset allowed is 0.
  const int lastX = l.hbar ? l.contentWidth - static_cast<int>(RectWidth(l.items)) : 0;
  if (SetScrollPosition(s.xOffset, x, lastX)) Redraw(h);
}

bool ItemRect(HWND h, TreeState& s, TreeItem* item, bool labelOnly, RECT* out) {
  int row = s.items.RowOf(item);
  // RowOf rebuilds stale rows first; a hidden item has row -1 and no rectangle.
  if (row < 0) return false;
  Layout l = ComputeLayout(h, s);
  int ih = ItemHeight(s);
  // Rows scrolled off still get a rectangle, above the top or below the bottom of the area.
  int y = l.items.top + (row - s.top) * ih;
  if (!labelOnly) {
    *out = RECT{l.items.left, y, l.items.right, y + ih};
    return true;
  }
  // Only the label rectangle follows horizontal scrolling; the row rectangle spans the area.
  int x = LabelLeft(h, s, item) - s.xOffset;
  *out = RECT{x, y, x + LabelWidth(s, item), y + ih};
  return true;
}



// Hit test in client coordinates.
TreeItem* HitTest(HWND h, TreeState& s, POINT p, UINT* flags) {
  Layout l = ComputeLayout(h, s);
  *flags = 0;
  if (p.y < l.items.top) *flags |= TVHT_ABOVE;
  if (p.y >= l.items.bottom) *flags |= TVHT_BELOW;
  if (p.x < l.items.left) *flags |= TVHT_TOLEFT;
  if (p.x >= l.items.right) *flags |= TVHT_TORIGHT;
  // Outside flags combine, e.g. TVHT_ABOVE | TVHT_TOLEFT, and no item is returned.
  if (*flags) return nullptr;
  const auto& rows = s.items.Rows();
  int row = s.top + (p.y - l.items.top) / ItemHeight(s);
  // A point inside the area but below the last row is TVHT_NOWHERE.
  if (row < 0 || row >= static_cast<int>(rows.size())) {
    *flags = TVHT_NOWHERE;
    return nullptr;
  }
  TreeItem* item = rows[static_cast<size_t>(row)];
  // The point is moved into unscrolled content coordinates, matching ContentLeft and LabelLeft.
  int x = p.x + s.xOffset;
  int content = ContentLeft(h, s, item);
  int label = LabelLeft(h, s, item);
  // An item has a button column only with TVS_HASBUTTONS and a column left of its content, that is
  // depth above 0 or lines at root.
  bool buttonColumn = (Style(h) & TVS_HASBUTTONS) && (item->depth > 0 || (Style(h) & TVS_LINESATROOT));
  // The button column is the indent just left of the content: with indent 19 and content at 57, x
  // from 38 to 56 hits the button if the item has children, which may ask the parent.
  if (x < content) {
    *flags = (buttonColumn && x >= content - s.indent && HasChildren(h, item)) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
  } else if (x < label) {
    *flags = TVHT_ONITEMICON;
  } else if (x < label + LabelWidth(s, item)) {
    *flags = TVHT_ONITEMLABEL;
  } else {
    *flags = TVHT_ONITEMRIGHT;
  }
  return item;
}


}  // namespace wt::treeview
