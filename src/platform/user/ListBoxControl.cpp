// The "listbox" class (and "ComboLBox", the drop-down list of a combo box): a single-selection
// list of text items with item data, optionally sorted or owner-drawn (WM_MEASUREITEM /
// WM_DRAWITEM, as the file dialog uses for its icons), scrolled by its own bar, the wheel and the
// keyboard, with type-ahead search. LBS_NOTIFY sends LBN_SELCHANGE and LBN_DBLCLK to the parent.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/ComboList.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/ListNavigation.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/StandardControls.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timer.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

// Implements a single-selection list control. Its ListState is created on the window's first
// message and freed on WM_NCDESTROY. Rows have one height, the view scrolls by its first visible
// index, and a private vertical bar is drawn inside the client area only when rows outnumber the
// space. User actions go through UserSelect, which clamps, scrolls, repaints and notifies; LB_
// messages set cur and caret directly without notifying. A combo drop-down list takes no capture
// or timers and reports picks to its combo instead. kAutoScrollTimer drives both bar repeat and
// drag scrolling.
constexpr UINT_PTR kAutoScrollTimer = 0x1B01;

struct Item {
  std::u16string text;
  // Lists without strings leave text empty and keep the inserted value here instead.
  ULONG_PTR data = 0;
};

struct ListState {
  std::vector<Item> items;
  // Used instead of items when the list is owner-drawn with LBS_NODATA.
  int nodataCount = 0;
  // Index of the selected item, or -1 for none.
  int cur = -1;
  // The focus row, which can differ from cur after LB_SETCARETINDEX.
  int caret = 0;
  int top = 0;
  // 0 means the height is derived from the font.
  int itemHeight = 0;
  HFONT font = nullptr;
  bool focused = false;
  bool tracking = false;
  HWND combo = nullptr;  // the combo box that owns this drop-down list
  // Own scroll bar.
  ScrollPart scrollHot = ScrollPart::None;
  ScrollPart scrollPressed = ScrollPart::None;
  bool thumbDrag = false;
  // Offset of the press from the thumb's top, kept while dragging the thumb.
  int grab = 0;
  // The last pointer point in client coordinates, read by the timer for repeat and drag scrolling.
  POINT lastMouse{};
  TypeAheadBuffer typeAhead;
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
ListState* State(HWND h) { return GetControlState<ListState>(h); }
bool OwnerDraw(HWND h) { return (Style(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
// Plain lists always hold strings; owner-drawn lists hold them only with LBS_HASSTRINGS.
bool HasStrings(HWND h) { return !OwnerDraw(h) || (Style(h) & LBS_HASSTRINGS); }
// LBS_NODATA counts only together with owner drawing; Count then reads nodataCount instead of the
// item vector.
bool NoData(HWND h) { return (Style(h) & LBS_NODATA) && OwnerDraw(h); }

int Count(HWND h, const ListState& s) { return NoData(h) ? s.nodataCount : static_cast<int>(s.items.size()); }

// Measures with a temporary memory DC, so it also works before the window can paint.
int FontHeight(const ListState& s) {
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, s.font ? s.font : DefaultControlFont());
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  DeleteDC(dc);
  return tm.tmHeight;
}

// Unless set by WM_MEASUREITEM or LB_SETITEMHEIGHT, a row is the font height plus 3. For example,
// a 13-pixel font gives 16-pixel rows.
int ItemHeight(const ListState& s) { return s.itemHeight > 0 ? s.itemHeight : FontHeight(s) + 3; }

RECT ClientArea(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return r;
}

// Counts whole rows only, with a minimum of 1. For example, a 100-pixel client with 16-pixel rows
// shows 6.
int VisibleCount(HWND h, const ListState& s) { return std::max(1, static_cast<int>(RectHeight(ClientArea(h)) / ItemHeight(s))); }

bool NeedsBar(HWND h, const ListState& s) { return Count(h, s) > VisibleCount(h, s); }

RECT BarRect(HWND h) {
  RECT r = ClientArea(h);
  return RECT{r.right - GetSystemMetrics(SM_CXVSCROLL), r.top, r.right, r.bottom};
}

RECT ItemArea(HWND h, const ListState& s) {
  RECT r = ClientArea(h);
  if (NeedsBar(h, s)) r.right -= GetSystemMetrics(SM_CXVSCROLL);
  return r;
}

// The range runs over item indices, with one screen of rows as the page and top as the position.
ScrollRange BarRange(HWND h, const ListState& s) {
  ScrollRange range;
  range.min = 0;
  range.max = std::max(0, Count(h, s) - 1);
  range.page = VisibleCount(h, s);
  range.pos = s.top;
  return range;
}

ScrollLayout BarLayout(HWND h, const ListState& s, int pos) {
  ScrollRange range = BarRange(h, s);
  range.pos = pos;
  return ComputeScrollLayout(BarRect(h), true, range);
}

void Redraw(HWND h) { InvalidateRect(h, nullptr, FALSE); }

void SetTop(HWND h, ListState& s, int top) {
  // The upper bound passed is count minus visible rows (20 items with 6 visible gives 14). The
  // list repaints only when the helper reports a change.
  if (SetScrollPosition(s.top, top, Count(h, s) - VisibleCount(h, s))) Redraw(h);
}

// Scrolls the least amount: an index above the view becomes the top row, and one below it becomes
// the bottom row. For example, top 0 with 6 visible and index 9 gives top 4.
void EnsureVisible(HWND h, ListState& s, int index) {
  if (index < 0) return;
  int visible = VisibleCount(h, s);
  if (index < s.top) SetTop(h, s, index);
  else if (index >= s.top + visible) SetTop(h, s, index - visible + 1);
}

// For a combo drop-down, the combo's parent is the owner that receives WM_MEASUREITEM and
// WM_DRAWITEM.
HWND OwnerWindow(HWND h, const ListState& s) { return s.combo ? GetParent(s.combo) : GetParent(h); }

// Focus notifications always reach the parent; selection and double-click notifications need
// LBS_NOTIFY.
void Notify(HWND h, const ListState& s, UINT code) {
  if (s.combo) return;  // the combo box reports for its list
  if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
    if (!(Style(h) & LBS_NOTIFY)) return;
  }
  NotifyParent(h, code);
}

// Moves the selection (and the caret) to `index` as the user did; tells the parent.
void UserSelect(HWND h, ListState& s, int index) {
  int n = Count(h, s);
  if (n == 0) return;
  // Out-of-range targets clamp to the ends. For example, Up on row 0 stays at 0 and only repaints,
  // with no notification.
  index = std::clamp(index, 0, n - 1);
  s.caret = index;
  EnsureVisible(h, s, index);
  if (index != s.cur) {
    s.cur = index;
    Redraw(h);
    Notify(h, s, LBN_SELCHANGE);
    // The combo learns of the new selection with lParam 0; a mouse release over the list sends 1
    // instead.
    if (s.combo) SendMessageW(s.combo, kComboListPick, static_cast<WPARAM>(index), 0);
  } else {
    Redraw(h);
  }
}

int ItemAt(HWND h, const ListState& s, POINT p) {
  RECT area = ItemArea(h, s);
  // A point above the item area gives row -1. The result is clamped, so a point below the last row
  // maps to the last item.
  int row = p.y < area.top ? -1 : (p.y - area.top) / ItemHeight(s);
  int index = s.top + row;
  return std::clamp(index, 0, std::max(0, Count(h, s) - 1));
}

std::u16string Upper(std::u16string_view t) { return UpperCaseUnits(t); }

// Sorted insertion place (case-insensitive, stable for equal names).
int SortedIndex(const ListState& s, const std::u16string& text) {
  std::u16string key = Upper(text);
  int i = 0;
  for (; i < static_cast<int>(s.items.size()); ++i)
    if (Upper(s.items[static_cast<size_t>(i)].text) > key) break;
  return i;
}

// Visits each item once, starting after `after` and wrapping; any negative `after` starts at 0.
// Matching is case-insensitive and by prefix unless exact. For example, with 4 items and after =
// 2, the order is 3, 0, 1, 2; an empty list returns LB_ERR.
int FindString(HWND h, const ListState& s, int after, const char16_t* text, bool exact) {
  if (!text || !HasStrings(h)) return static_cast<int>(LB_ERR);
  std::u16string key = Upper(text);
  int n = static_cast<int>(s.items.size());
  for (int k = 1; k <= n; ++k) {
    int i = ((after < 0 ? -1 : after) + k) % n;
    std::u16string item = Upper(s.items[static_cast<size_t>(i)].text);
    if (exact ? item == key : item.compare(0, key.size(), key) == 0) return i;
  }
  return static_cast<int>(LB_ERR);
}

void TypeAhead(HWND h, ListState& s, char16_t c) {
  // Typing the same letter again steps through the items starting with it.
  const bool repeat = s.typeAhead.Type(c, GetTickCount());
  const std::u16string& typed = s.typeAhead.Text();
  // A repeated letter or a fresh first letter searches from the item after the selection. A longer
  // prefix searches from the selection itself, so the selected item stays while it still matches.
  int start = repeat || typed.size() == 1 ? s.cur : s.cur - 1;
  int found = FindString(h, s, start, typed.c_str(), false);
  if (found >= 0) UserSelect(h, s, found);
}

// ---- Painting -------------------------------------------------------------------------------

void PaintItems(HWND h, HDC dc, ListState& s) {
  RECT client = ClientArea(h);
  // The background brush and text color come from WM_CTLCOLORLISTBOX, asked on the combo's behalf
  // for a drop-down list.
  HBRUSH back = ControlColors(s.combo ? s.combo : h, dc, WM_CTLCOLORLISTBOX);
  COLORREF text = IsWindowEnabled(h) ? GetTextColor(dc) : flat::kDisabledText;
  FillRect(dc, &client, back);
  RECT area = ItemArea(h, s);
  int ih = ItemHeight(s);
  int n = Count(h, s);
  // A combo drop-down always paints its selection in the active colors.
  bool active = s.focused || s.combo;
  const SELECTIONCOLORS selection = SelectionColors(h);
  // The color requests may run handlers that destroy the window; painting stops if so.
  if (!IsWindow(h)) return;
  const COLORREF selBack = active ? selection.back : selection.inactiveBack;
  const COLORREF selText = active ? selection.text : selection.inactiveText != CLR_INVALID ? selection.inactiveText : text;
  SetBkMode(dc, TRANSPARENT);
  // The loop ends at the first row that starts below the item area, so a partly visible last row
  // is still drawn.
  for (int i = s.top; i < n; ++i) {
    RECT r{area.left, area.top + (i - s.top) * ih, area.right, area.top + (i - s.top + 1) * ih};
    if (r.top >= area.bottom) break;
    bool selected = i == s.cur;
    if (OwnerDraw(h)) {
      DRAWITEMSTRUCT dis;
      dis.CtlType = s.combo ? ODT_COMBOBOX : ODT_LISTBOX;
      dis.CtlID = static_cast<UINT>(GetDlgCtrlID(s.combo ? s.combo : h));
      dis.itemID = static_cast<UINT>(i);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = (selected ? ODS_SELECTED : 0) | (i == s.caret && s.focused ? ODS_FOCUS : 0) |
                      (IsWindowEnabled(h) ? 0 : ODS_DISABLED) | (s.focused ? 0 : ODS_NOFOCUSRECT);
      dis.hwndItem = s.combo ? s.combo : h;
      dis.hDC = dc;
      dis.rcItem = r;
      dis.itemData = NoData(h) ? 0 : s.items[static_cast<size_t>(i)].data;
      // Each owner-drawn row is clipped to its rectangle, and the DC state is restored afterwards,
      // so the owner cannot paint into neighbouring rows or leave DC changes behind.
      int saved = SaveDC(dc);
      IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
      if (HWND owner = OwnerWindow(h, s)) SendMessageW(owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
      RestoreDC(dc, saved);
      continue;
    }
    if (selected) FillSolid(dc, r, selBack);
    SetTextColor(dc, selected ? selText : text);
    RECT tr{r.left + 3, r.top, r.right - 2, r.bottom};
    DrawTextW(dc, s.items[static_cast<size_t>(i)].text, &tr,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                  ((Style(h) & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0));
    // The focus rectangle is drawn with fixed black and white colors, and only while keyboard cues
    // are shown.
    if (i == s.caret && s.focused && KeyboardCuesShown()) {
      SetTextColor(dc, RGB(0, 0, 0));
      SetBkColor(dc, RGB(255, 255, 255));
      DrawFocusRect(dc, &r);
    }
  }
  if (NeedsBar(h, s))
    PaintScrollBar(dc, BarLayout(h, s, s.top), IsWindowEnabled(h) != FALSE, s.scrollHot, s.scrollPressed, h);
}

void Paint(HWND h, HDC target, ListState& s) {
  RECT client = ClientArea(h);
  // Everything is drawn into an off-screen buffer, which is why WM_ERASEBKGND returns 1 without
  // erasing.
  BufferedPaint buffer(target, client.right, client.bottom);
  SelectObject(buffer.dc(), s.font ? s.font : DefaultControlFont());
  PaintItems(h, buffer.dc(), s);
}

// ---- Input ----------------------------------------------------------------------------------

void ScrollAction(HWND h, ListState& s, ScrollPart part) {
  // A page is one row fewer than the visible rows, with a minimum of 1, so one row overlaps
  // between pages.
  int page = std::max(1, VisibleCount(h, s) - 1);
  switch (part) {
    case ScrollPart::ArrowBack: SetTop(h, s, s.top - 1); break;
    case ScrollPart::ArrowForward: SetTop(h, s, s.top + 1); break;
    case ScrollPart::PageBack: SetTop(h, s, s.top - page); break;
    case ScrollPart::PageForward: SetTop(h, s, s.top + page); break;
    default: break;
  }
}

bool KeyDown(HWND h, ListState& s, WPARAM key) {
  int n = Count(h, s);
  if (n == 0) return false;
  // Moves from the selection, or from the caret when nothing is selected. With no selection, Up
  // and Down pick the first item.
  int from = s.cur >= 0 ? s.cur : s.caret;
  int page = std::max(1, VisibleCount(h, s) - 1);
  switch (key) {
    case VK_UP: UserSelect(h, s, s.cur < 0 ? 0 : from - 1); return true;
    case VK_DOWN: UserSelect(h, s, s.cur < 0 ? 0 : from + 1); return true;
    case VK_PRIOR: UserSelect(h, s, from - page); return true;
    case VK_NEXT: UserSelect(h, s, from + page); return true;
    case VK_HOME: UserSelect(h, s, 0); return true;
    case VK_END: UserSelect(h, s, n - 1); return true;
    default: return false;
  }
}

void MouseDown(HWND h, ListState& s, POINT p, bool dbl) {
  if (NeedsBar(h, s)) {
    RECT bar = BarRect(h);
    // A press on the bar arms it. The thumb starts a drag that remembers the grab offset; any
    // other part scrolls once and starts the repeat timer at 350 ms.
    if (PtInRect(&bar, p)) {
      ScrollLayout l = BarLayout(h, s, s.top);
      ScrollPart part = HitScrollPart(l, p);
      s.scrollPressed = part;
      if (part == ScrollPart::Thumb) {
        s.thumbDrag = true;
        s.grab = p.y - l.thumb.top;
      } else {
        ScrollAction(h, s, part);
        if (!s.combo) SetTimer(h, kAutoScrollTimer, 350, nullptr);
      }
      s.lastMouse = p;
      if (!s.combo) SetCapture(h);
      Redraw(h);
      return;
    }
  }
  if (Count(h, s) == 0) return;
  int index = ItemAt(h, s, p);
  // A double click selects and sends LBN_DBLCLK without starting a drag.
  if (dbl) {
    UserSelect(h, s, index);
    if (IsWindow(h)) Notify(h, s, LBN_DBLCLK);
    return;
  }
  s.tracking = true;
  s.lastMouse = p;
  UserSelect(h, s, index);
  if (!IsWindow(h)) return;
  if (!s.combo) {
    SetCapture(h);
    // While dragging, the 100 ms timer moves the selection when the pointer is above or below the
    // items.
    SetTimer(h, kAutoScrollTimer, 100, nullptr);
  }
}

void MouseMove(HWND h, ListState& s, POINT p) {
  s.lastMouse = p;
  if (s.thumbDrag) {
    ScrollLayout l = BarLayout(h, s, s.top);
    // The thumb is placed at the pointer minus the track top minus the grab, so it keeps its
    // offset under the pointer.
    SetTop(h, s, ScrollPosFromThumb(l, BarRange(h, s), p.y - l.track.top - s.grab));
    return;
  }
  // Parts are hot-tracked only while none is pressed. TrackMouseEvent brings WM_MOUSELEAVE, which
  // clears the highlight.
  if (NeedsBar(h, s) && s.scrollPressed == ScrollPart::None) {
    ScrollPart hot = HitScrollPart(BarLayout(h, s, s.top), p);
    if (hot != s.scrollHot) {
      s.scrollHot = hot;
      if (!s.combo) {
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = h;
        TrackMouseEvent(&track);
      }
      Redraw(h);
    }
  }
  RECT area = ItemArea(h, s);
  bool overItems = PtInRect(&area, p);
  // A drag selects the row under the pointer, clamped when outside the items. A combo list follows
  // the pointer without a press, but only over the items.
  if ((s.tracking || (s.combo && overItems)) && Count(h, s) > 0) {
    if (overItems || s.tracking) UserSelect(h, s, ItemAt(h, s, p));
  }
}

void MouseUp(HWND h, ListState& s, POINT p) {
  bool wasTracking = s.tracking;
  bool wasScrolling = s.scrollPressed != ScrollPart::None;
  s.tracking = false;
  s.thumbDrag = false;
  s.scrollPressed = ScrollPart::None;
  KillTimer(h, kAutoScrollTimer);
  if (!s.combo && GetCapture() == h) ReleaseCapture();
  Redraw(h);
  // A combo list picks on release with lParam 1, unless the press was on its bar or the release
  // lies outside the items.
  if (s.combo && !wasScrolling) {
    RECT area = ItemArea(h, s);
    if (PtInRect(&area, p) && Count(h, s) > 0) {
      int index = ItemAt(h, s, p);
      SendMessageW(s.combo, kComboListPick, static_cast<WPARAM>(index), 1);
    }
  }
  (void)wasTracking;
}

LRESULT InsertItem(HWND h, ListState& s, int index, const char16_t* text, LPARAM raw) {
  Item item;
  // Lists without strings keep lParam as the item's data.
  if (HasStrings(h)) item.text = text ? text : u"";
  else item.data = static_cast<ULONG_PTR>(raw);
  int n = static_cast<int>(s.items.size());
  // Any index outside 0..n, including -1, appends.
  if (index < 0 || index > n) index = n;
  s.items.insert(s.items.begin() + index, std::move(item));
  // Selection and caret move with their items. The caret stays at 0 when the list was empty.
  if (s.cur >= index) ++s.cur;
  if (s.caret >= index && n > 0) ++s.caret;
  Redraw(h);
  return index;
}

}  // namespace

LRESULT ListBoxWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListState* sp = State(h);
  // State is created for any message, so even WM_NCCREATE finds it.
  if (!sp && msg != WM_NCDESTROY) {
    sp = new ListState;
    SetControlState(h, sp);
  }
  if (msg == WM_NCDESTROY) {
    KillTimer(h, kAutoScrollTimer);
    delete sp;
    SetControlState(h, nullptr);
    return DefWindowProcW(h, msg, wp, lp);
  }
  ListState& s = *sp;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
      // A combo creating its drop-down passes its own handle in lpCreateParams.
      if (cs && (static_cast<DWORD>(cs->style) & LBS_COMBOBOX)) s.combo = static_cast<HWND>(cs->lpCreateParams);
      // The list draws its own bar inside the client area, only when needed: the frame keeps
      // no room for one.
      if (Style(h) & (WS_VSCROLL | WS_HSCROLL))
        SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(Style(h) & ~(WS_VSCROLL | WS_HSCROLL)));
      return DefWindowProcW(h, msg, wp, lp);
    }
    case WM_CREATE:
      // Owner-drawn lists ask their owner once for a row height, offering the font height plus 3.
      // WM_SETFONT does not reset the answer.
      if (OwnerDraw(h)) {
        MEASUREITEMSTRUCT mis;
        mis.CtlType = s.combo ? ODT_COMBOBOX : ODT_LISTBOX;
        mis.CtlID = static_cast<UINT>(GetDlgCtrlID(s.combo ? s.combo : h));
        mis.itemHeight = static_cast<UINT>(FontHeight(s) + 3);
        if (HWND owner = OwnerWindow(h, s)) SendMessageW(owner, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        s.itemHeight = static_cast<int>(mis.itemHeight);
      }
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wp);
      if (!OwnerDraw(h)) s.itemHeight = 0;
      // The low word of lParam is the redraw flag.
      if (LOWORD(static_cast<WPARAM>(lp))) Redraw(h);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s.font);
    case WM_ERASEBKGND:
      return 1;
    case WM_NCPAINT: {
      LRESULT r = DefWindowProcW(h, msg, wp, lp);
      PaintListFrame(h);
      return r;
    }
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      ControlPaint paint(h, wp);
      if (paint.dc()) Paint(h, paint.dc(), s);
      return 0;
    }
    case WM_SIZE:
      // A resize changes the visible count, so top is clamped again.
      SetTop(h, s, s.top);
      Redraw(h);
      return 0;
    case WM_ENABLE:
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      return 0;
    case WM_SETFOCUS:
      s.focused = true;
      Redraw(h);
      Notify(h, s, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s.focused = false;
      Redraw(h);
      Notify(h, s, LBN_KILLFOCUS);
      return 0;
    case WM_MOUSEACTIVATE:
      // A combo drop-down is never activated by clicks.
      if (s.combo) return MA_NOACTIVATE;
      return DefWindowProcW(h, msg, wp, lp);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Clicking a stand-alone list focuses it; the focus handlers may destroy it, hence the
      // check.
      if (!s.combo && GetFocus() != h) SetFocus(h);
      if (!IsWindow(h)) return 0;
      MouseDown(h, s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, msg == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(h, s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_MOUSELEAVE:
      if (s.scrollHot != ScrollPart::None) {
        s.scrollHot = ScrollPart::None;
        Redraw(h);
      }
      return 0;
    case WM_LBUTTONUP:
      MouseUp(h, s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_CAPTURECHANGED:
      // Losing capture ends every drag and press and stops the repeat timer.
      s.tracking = false;
      s.thumbDrag = false;
      s.scrollPressed = ScrollPart::None;
      KillTimer(h, kAutoScrollTimer);
      return 0;
    case WM_TIMER:
      if (wp == kAutoScrollTimer) {
        // Bar repeat speeds up to 50 ms and acts only while the pointer is still over the pressed
        // part.
        if (s.scrollPressed != ScrollPart::None && !s.thumbDrag) {
          SetTimer(h, kAutoScrollTimer, 50, nullptr);
          if (HitScrollPart(BarLayout(h, s, s.top), s.lastMouse) == s.scrollPressed) ScrollAction(h, s, s.scrollPressed);
        } else if (s.tracking) {
          RECT area = ItemArea(h, s);
          // Dragging above or below the items moves the selection one row per tick.
          if (s.lastMouse.y < area.top) UserSelect(h, s, s.cur - 1);
          else if (s.lastMouse.y >= area.bottom) UserSelect(h, s, s.cur + 1);
        }
      }
      return 0;
    case WM_MOUSEWHEEL:
      // Each full WHEEL_DELTA scrolls 3 rows; a delta of 120 moves top up by 3. Deltas under 120
      // divide to 0 and do nothing.
      SetTop(h, s, s.top - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3);
      return 0;
    case WM_KEYDOWN:
      if (KeyDown(h, s, wp)) return 0;
      return DefWindowProcW(h, msg, wp, lp);
    case WM_CHAR:
      // Characters below space are ignored, and type-ahead needs string items.
      if (wp >= 0x20 && HasStrings(h)) TypeAhead(h, s, static_cast<char16_t>(wp));
      return 0;
    case LB_ADDSTRING: {
      const char16_t* text = reinterpret_cast<const char16_t*>(lp);
      int index = -1;
      // Sorted string lists insert at the case-insensitive position; other lists append through
      // index -1.
      if ((Style(h) & LBS_SORT) && HasStrings(h)) index = SortedIndex(s, text ? text : u"");
      return InsertItem(h, s, index, text, lp);
    }
    case LB_INSERTSTRING:
      // lParam serves as the text pointer or as the raw item data, depending on whether the list
      // has strings.
      return InsertItem(h, s, static_cast<int>(static_cast<std::intptr_t>(wp)), reinterpret_cast<const char16_t*>(lp), lp);
    case LB_DELETESTRING: {
      int i = static_cast<int>(static_cast<std::intptr_t>(wp));
      if (i < 0 || i >= static_cast<int>(s.items.size())) return LB_ERR;
      s.items.erase(s.items.begin() + i);
      // Deleting the selected item leaves no selection, and later items shift down. The caret is
      // kept within the remaining items.
      if (s.cur == i) s.cur = -1;
      else if (s.cur > i) --s.cur;
      s.caret = std::clamp(s.caret > i ? s.caret - 1 : s.caret, 0, std::max(0, static_cast<int>(s.items.size()) - 1));
      SetTop(h, s, s.top);
      Redraw(h);
      return static_cast<LRESULT>(s.items.size());
    }
    case LB_RESETCONTENT:
      s.items.clear();
      s.nodataCount = 0;
      s.cur = -1;
      s.caret = 0;
      s.top = 0;
      Redraw(h);
      return 0;
    case LB_SETCOUNT:
      if (!NoData(h)) return LB_ERR;
      s.nodataCount = std::max(0, static_cast<int>(wp));
      // Shrinking below the selection clamps it, down to -1 when the count becomes 0.
      s.cur = std::min(s.cur, s.nodataCount - 1);
      SetTop(h, s, s.top);
      Redraw(h);
      return 0;
    case LB_GETCOUNT:
      return Count(h, s);
    case LB_SETCURSEL:
    case LB_SETSEL: {
      // LB_SETSEL takes the index in lParam and a select flag in wParam; a clear selects nothing.
      // An index of -1 clears without error; other bad indices clear and return LB_ERR.
      int i = msg == LB_SETSEL ? static_cast<int>(lp) : static_cast<int>(static_cast<std::intptr_t>(wp));
      if (msg == LB_SETSEL && !wp) i = -1;
      if (i < 0 || i >= Count(h, s)) {
        s.cur = -1;
        Redraw(h);
        return i == -1 ? 0 : LB_ERR;
      }
      s.cur = i;
      s.caret = i;
      EnsureVisible(h, s, i);
      Redraw(h);
      return i;
    }
    case LB_GETCURSEL:
      return s.cur;
    case LB_GETSEL: {
      int i = static_cast<int>(static_cast<std::intptr_t>(wp));
      if (i < 0 || i >= Count(h, s)) return LB_ERR;
      // With single selection, only the current item reports as selected.
      return i == s.cur ? 1 : 0;
    }
    case LB_GETTEXT: {
      int i = static_cast<int>(static_cast<std::intptr_t>(wp));
      if (i < 0 || i >= static_cast<int>(s.items.size())) return LB_ERR;
      if (!HasStrings(h)) {
        // Without strings, the item data is written as a ULONG_PTR and its size is returned.
        if (lp) *reinterpret_cast<ULONG_PTR*>(lp) = s.items[static_cast<size_t>(i)].data;
        return sizeof(ULONG_PTR);
      }
      const std::u16string& t = s.items[static_cast<size_t>(i)].text;
      if (lp) {
        auto* out = reinterpret_cast<char16_t*>(lp);
        // The caller's buffer must hold the text length, which LB_GETTEXTLEN gives, plus a
        // terminator.
        std::copy(t.begin(), t.end(), out);
        out[t.size()] = 0;
      }
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN: {
      int i = static_cast<int>(static_cast<std::intptr_t>(wp));
      if (i < 0 || i >= static_cast<int>(s.items.size())) return LB_ERR;
      return HasStrings(h) ? static_cast<LRESULT>(s.items[static_cast<size_t>(i)].text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    case LB_GETITEMDATA: {
      int i = static_cast<int>(static_cast<std::intptr_t>(wp));
      if (i < 0 || i >= static_cast<int>(s.items.size())) return LB_ERR;
      return static_cast<LRESULT>(s.items[static_cast<size_t>(i)].data);
    }
    case LB_SETITEMDATA: {
      int i = static_cast<int>(static_cast<std::intptr_t>(wp));
      if (i < 0 || i >= static_cast<int>(s.items.size())) return LB_ERR;
      s.items[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(lp);
      return 0;
    }
    case LB_GETTOPINDEX:
      return s.top;
    case LB_SETTOPINDEX:
      SetTop(h, s, static_cast<int>(static_cast<std::intptr_t>(wp)));
      return 0;
    case LB_GETITEMRECT: {
      int i = static_cast<int>(static_cast<std::intptr_t>(wp));
      if (i < 0 || i >= Count(h, s) || !lp) return LB_ERR;
      RECT area = ItemArea(h, s);
      int ih = ItemHeight(s);
      *reinterpret_cast<RECT*>(lp) = RECT{area.left, area.top + (i - s.top) * ih, area.right, area.top + (i - s.top + 1) * ih};
      return 1;
    }
    case LB_ITEMFROMPOINT: {
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      RECT area = ItemArea(h, s);
      bool outside = !PtInRect(&area, p) || Count(h, s) == 0;
      int index = Count(h, s) ? ItemAt(h, s, p) : 0;
      // A point counts as outside when it is off the item area or past the last row, but index
      // still holds the clamped nearest item. The result packs the index in the low word and the
      // flag in the high word.
      if (!outside && (p.y - area.top) / ItemHeight(s) + s.top >= Count(h, s)) outside = true;
      return MAKELONG(static_cast<WORD>(index), outside ? 1 : 0);
    }
    case LB_SETITEMHEIGHT:
      // The height comes from the low word of lParam and is clamped to 1..255.
      s.itemHeight = std::clamp(static_cast<int>(LOWORD(static_cast<WPARAM>(lp))), 1, 255);
      SetTop(h, s, s.top);
      Redraw(h);
      return 0;
    case LB_GETITEMHEIGHT:
      return ItemHeight(s);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return FindString(h, s, static_cast<int>(static_cast<std::intptr_t>(wp)), reinterpret_cast<const char16_t*>(lp),
                        msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      int found = FindString(h, s, static_cast<int>(static_cast<std::intptr_t>(wp)), reinterpret_cast<const char16_t*>(lp), false);
      if (found >= 0) {
        // Selects without notifying, unlike type-ahead.
        s.cur = s.caret = found;
        EnsureVisible(h, s, found);
        Redraw(h);
      }
      return found;
    }
    case LB_SETCARETINDEX: {
      int i = static_cast<int>(static_cast<std::intptr_t>(wp));
      if (i < 0 || i >= Count(h, s)) return LB_ERR;
      s.caret = i;
      EnsureVisible(h, s, i);
      Redraw(h);
      return 0;
    }
    case LB_GETCARETINDEX:
      return s.caret;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wt
