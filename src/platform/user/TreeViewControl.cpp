// The tree-view class "SysTreeView32": a hierarchy of items with text, images from an image
// list and an application value, expanded and collapsed by mouse and keyboard, scrolled by its
// own bars and the wheel, with type-ahead search and in-place label editing in an "edit" child.
// The parent hears about everything through WM_NOTIFY (TVN_*, NM_*), and can veto selection
// changes, expansion and label edits there.
//
// One row per shown item, `indent` pixels per level:
//
//   |<- indent ->|<- indent ->|
//   |            |   [+]      | icon | label text |
//                 button column   ^ content starts at (level + root column) * indent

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
#include "platform/user/ScrollBarGeometry.h"
#include "platform/user/StandardControls.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timer.h"
#include "platform/user/TreeViewInternal.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {
namespace treeview {

// Reads the live style on each call.
DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
// The per-window TreeState that TreeViewWindowProc creates and deletes.
TreeState* State(HWND h) { return GetControlState<TreeState>(h); }
// Invalidates the whole client area without asking for an erase.
void Redraw(HWND h) { InvalidateRect(h, nullptr, FALSE); }

}  // namespace treeview

namespace {

using namespace treeview;

// ---- Input ----------------------------------------------------------------------------------

void ScrollBy(HWND h, TreeState& s, bool vertical, ScrollPart part) {
  // Vertical steps are rows: one per arrow, and a page is the rows shown minus one, at least 1.
  // Horizontal steps are pixels: the indent per arrow, and the item area's width minus the indent
  // per page. Example: 10 rows shown give a page of 9. Thumb and None do nothing.
  Layout l = ComputeLayout(h, s);
  if (vertical) {
    int page = std::max(1, l.rowsShown - 1);
    switch (part) {
      case ScrollPart::ArrowBack: SetTop(h, s, s.top - 1); break;
      case ScrollPart::ArrowForward: SetTop(h, s, s.top + 1); break;
      case ScrollPart::PageBack: SetTop(h, s, s.top - page); break;
      case ScrollPart::PageForward: SetTop(h, s, s.top + page); break;
      default: break;
    }
  } else {
    int page = std::max(1, static_cast<int>(RectWidth(l.items)) - s.indent);
    switch (part) {
      case ScrollPart::ArrowBack: SetXOffset(h, s, s.xOffset - s.indent); break;
      case ScrollPart::ArrowForward: SetXOffset(h, s, s.xOffset + s.indent); break;
      case ScrollPart::PageBack: SetXOffset(h, s, s.xOffset - page); break;
      case ScrollPart::PageForward: SetXOffset(h, s, s.xOffset + page); break;
      default: break;
    }
  }
}

// A press on a bar; true when the point was on one.
bool BarDown(HWND h, TreeState& s, POINT p) {
  // The vertical bar is tried first. A thumb press starts a drag and keeps the grab offset inside
  // the thumb. Any other part scrolls once and starts the repeat timer, with 350 ms before the
  // first repeat.
  Layout l = ComputeLayout(h, s);
  for (bool vertical : {true, false}) {
    if (vertical ? !l.vbar : !l.hbar) continue;
    RECT bar = vertical ? VBarRect(l) : HBarRect(l);
    if (!PtInRect(&bar, p)) continue;
    BarState& b = vertical ? s.vbar : s.hbar;
    ScrollLayout sl = ComputeScrollLayout(bar, vertical, vertical ? VRange(s, l) : HRange(s, l));
    b.pressed = HitScrollPart(sl, p);
    if (b.pressed == ScrollPart::Thumb) {
      b.drag = true;
      b.grab = vertical ? p.y - sl.thumb.top : p.x - sl.thumb.left;
    } else {
      ScrollBy(h, s, vertical, b.pressed);
      SetTimer(h, kScrollTimer, 350, nullptr);
    }
    s.lastMouse = p;
    // Capture keeps the moves and the button-up coming to the tree after the pointer leaves it.
    SetCapture(h);
    Redraw(h);
    return true;
  }
  return false;
}

// During a drag, the pointer minus the grab offset becomes a thumb position and then a scroll
// position. Otherwise only the hovered part is tracked. TME_LEAVE asks for WM_MOUSELEAVE, so the
// hover can be cleared.
void BarMove(HWND h, TreeState& s, POINT p) {
  s.lastMouse = p;
  Layout l = ComputeLayout(h, s);
  if (s.vbar.drag) {
    ScrollLayout sl = ComputeScrollLayout(VBarRect(l), true, VRange(s, l));
    // Example: track top 17, grab 5 and pointer y 60 put the thumb 38 pixels into the track.
    SetTop(h, s, ScrollPosFromThumb(sl, VRange(s, l), p.y - sl.track.top - s.vbar.grab));
    return;
  }
  if (s.hbar.drag) {
    ScrollLayout sl = ComputeScrollLayout(HBarRect(l), false, HRange(s, l));
    SetXOffset(h, s, ScrollPosFromThumb(sl, HRange(s, l), p.x - sl.track.left - s.hbar.grab));
    return;
  }
  ScrollPart vhot = l.vbar ? HitScrollPart(ComputeScrollLayout(VBarRect(l), true, VRange(s, l)), p) : ScrollPart::None;
  ScrollPart hhot = l.hbar ? HitScrollPart(ComputeScrollLayout(HBarRect(l), false, HRange(s, l)), p) : ScrollPart::None;
  if (vhot != s.vbar.hot || hhot != s.hbar.hot) {
    s.vbar.hot = vhot;
    s.hbar.hot = hhot;
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = h;
    TrackMouseEvent(&track);
    Redraw(h);
  }
}

// Runs on button-up and on capture loss. It stops the repeat timer and redraws only if a part had
// been pressed.
void BarsReleased(HWND h, TreeState& s) {
  bool any = s.vbar.pressed != ScrollPart::None || s.hbar.pressed != ScrollPart::None;
  s.vbar.pressed = s.hbar.pressed = ScrollPart::None;
  s.vbar.drag = s.hbar.drag = false;
  KillTimer(h, kScrollTimer);
  if (any) Redraw(h);
}

// The edit timer, armed item, running edit and focus are dealt with before the hit test.
// Committing the edit and moving the focus can run parent code, hence the window checks.
void MouseDown(HWND h, TreeState& s, POINT p, bool dbl) {
  bool wasFocused = s.focused;
  KillTimer(h, kEditTimer);
  TreeItem* armed = s.editArmed;
  s.editArmed = nullptr;
  if (s.edit) EndEdit(h, s, false);
  if (!IsWindow(h)) return;
  if (GetFocus() != h) SetFocus(h);
  if (!IsWindow(h)) return;
  if (BarDown(h, s, p)) return;
  UINT flags = 0;
  TreeItem* item = HitTest(h, s, p, &flags);
  if (!item) return;
  // A button click toggles expansion without selecting the item.
  if (flags & TVHT_ONITEMBUTTON) {
    Expand(h, s, item, TVE_TOGGLE);
    return;
  }
  // With TVS_FULLROWSELECT any hit on the row counts. Otherwise only icon, label or state icon do.
  bool onItem = (flags & TVHT_ONITEM) || (Style(h) & TVS_FULLROWSELECT);
  if (!onItem) return;
  if (dbl) {
    NMHDR hdr;
    // The double click leaves the selection as it is. Returning 0 from NM_DBLCLK lets the tree
    // toggle the item, and nonzero stops it.
    if (SendNotify(h, &hdr, NM_DBLCLK) == 0 && IsWindow(h) && s.items.Find(item) == item) Expand(h, s, item, TVE_TOGGLE);
    return;
  }
  bool wasSelected = item == s.selected;
  if (!Select(h, s, item, TVC_BYMOUSE) || !IsWindow(h)) return;
  // A second single click on the selected label starts editing it once no double click follows.
  if (wasSelected && wasFocused && (flags & TVHT_ONITEMLABEL) && (Style(h) & TVS_EDITLABELS) && armed == nullptr) {
    s.editArmed = item;
    SetTimer(h, kEditTimer, GetDoubleClickTime(), nullptr);
  }
}

void TypeAhead(HWND h, TreeState& s, char16_t c) {
  // The same letter again steps through the items starting with it.
  const bool repeat = s.typeAhead.Type(c, GetTickCount());
  const std::u16string& typed = s.typeAhead.Text();
  const auto& rows = s.items.Rows();
  int n = static_cast<int>(rows.size());
  if (n == 0) return;
  int cur = s.items.RowOf(s.selected);
  // A longer prefix may still match the current item; a new search starts after it.
  int start = (typed.size() > 1 && !repeat) ? cur : cur + 1;
  std::u16string key = UpperCaseUnits(typed);
  for (int k = 0; k < n; ++k) {
    // Wraps around. Example: 5 rows, start 4, k 2 gives row 1.
    int i = ((start < 0 ? 0 : start) + k) % n;
    std::u16string text = UpperCaseUnits(rows[static_cast<size_t>(i)]->text);
    if (text.compare(0, key.size(), key) == 0) {
      Select(h, s, rows[static_cast<size_t>(i)], TVC_BYKEYBOARD);
      return;
    }
  }
}

// TVN_KEYDOWN goes out for every key and its answer is ignored. True means handled. False sends
// the key to DefWindowProcW, and every key but Enter gets false when the tree has no rows.
bool KeyDown(HWND h, TreeState& s, WPARAM key) {
  NMTVKEYDOWN kd;
  kd.wVKey = static_cast<WORD>(key);
  SendNotify(h, &kd.hdr, TVN_KEYDOWN);
  if (!IsWindow(h)) return true;
  const auto& rows = s.items.Rows();
  int n = static_cast<int>(rows.size());
  if (key == VK_RETURN) {
    NotifySimple(h, NM_RETURN);
    return true;
  }
  if (n == 0) return false;
  int cur = s.items.RowOf(s.selected);
  int page = std::max(1, ComputeLayout(h, s).rowsShown - 1);
  // Clamps to a real row. Example: cur 2, page 9, Page Up gives -7, so row 0.
  auto selectRow = [&](int row) {
    Select(h, s, rows[static_cast<size_t>(std::clamp(row, 0, n - 1))], TVC_BYKEYBOARD);
    return true;
  };
  TreeItem* item = s.selected;
  switch (key) {
    // With no selection (cur -1), Up and Down both select the first row.
    case VK_UP: return selectRow(cur < 0 ? 0 : cur - 1);
    case VK_DOWN: return selectRow(cur < 0 ? 0 : cur + 1);
    case VK_PRIOR: return selectRow(cur - page);
    case VK_NEXT: return selectRow(cur + page);
    case VK_HOME: return selectRow(0);
    case VK_END: return selectRow(n - 1);
    // Left collapses an open item that has children, else moves to its parent. A top-level item
    // stays where it is.
    case VK_LEFT:
      if (!item) return true;
      if ((item->state & TVIS_EXPANDED) && !item->children.empty()) Expand(h, s, item, TVE_COLLAPSE);
      else if (!s.items.IsRoot(item->parent)) Select(h, s, item->parent, TVC_BYKEYBOARD);
      return true;
    case VK_BACK:
      if (item && !s.items.IsRoot(item->parent)) Select(h, s, item->parent, TVC_BYKEYBOARD);
      return true;
    // Right opens a closed item that has children, or steps to the first child of an open one.
    case VK_RIGHT:
      if (!item) return true;
      if (!(item->state & TVIS_EXPANDED)) {
        if (HasChildren(h, item)) Expand(h, s, item, TVE_EXPAND);
      } else if (!item->children.empty()) {
        Select(h, s, item->children.front(), TVC_BYKEYBOARD);
      }
      return true;
    case kVkAdd:
      if (item) Expand(h, s, item, TVE_EXPAND);
      return true;
    case kVkSubtract:
      if (item) Expand(h, s, item, TVE_COLLAPSE);
      return true;
    case kVkF2:
      if (item && (Style(h) & TVS_EDITLABELS)) BeginEdit(h, s, item);
      return true;
    default:
      return false;
  }
}

// Writes the whole text and a terminator with no length given. The buffer receives text.size() + 1
// units.
void CopyText(const std::u16string& text, char16_t* out) {
  if (!out) return;
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
}

}  // namespace

// The state is created on the first message and freed on WM_NCDESTROY. Input goes to the helpers
// above, and TVM_* messages go to the treeview item functions.
LRESULT TreeViewWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  using namespace treeview;
  TreeState* sp = State(h);
  if (!sp && msg != WM_NCDESTROY) {
    sp = new TreeState;
    SetControlState(h, sp);
  }
  // Both timers stop before the state is deleted and detached, so no later message finds freed
  // state.
  if (msg == WM_NCDESTROY) {
    KillTimer(h, kEditTimer);
    KillTimer(h, kScrollTimer);
    delete sp;
    SetControlState(h, nullptr);
    return DefWindowProcW(h, msg, wp, lp);
  }
  TreeState& s = *sp;
  switch (msg) {
    case WM_NCCREATE:
      // The tree draws its bars inside the client area, only when needed.
      if (Style(h) & (WS_VSCROLL | WS_HSCROLL))
        SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(Style(h) & ~(WS_VSCROLL | WS_HSCROLL)));
      return DefWindowProcW(h, msg, wp, lp);
    case WM_DESTROY:
      // A running edit is cancelled, so the label is left unchanged.
      if (s.edit) EndEdit(h, s, true);
      // The parent frees what it keeps per item.
      if (!s.items.Root()->children.empty()) DeleteItem(h, s, s.items.Root());
      return 0;
    case WM_GETDLGCODE:
      // Without DLGC_WANTALLKEYS, Tab and the dialog keys stay with the dialog.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wp);
      // Every cached text width was measured with the old font and is reset. The low word of lp
      // asks for a redraw.
      for (TreeItem* item : s.items.Subtree(s.items.Root())) item->textWidth = -1;
      s.widthDirty = true;
      if (LOWORD(static_cast<WPARAM>(lp))) Redraw(h);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s.font);
    case WM_ERASEBKGND:
      // Nonzero tells the system the background is handled, so no separate erase happens.
      return 1;
    case WM_NCPAINT: {
      LRESULT r = DefWindowProcW(h, msg, wp, lp);
      // The list frame is drawn over the default non-client painting.
      PaintListFrame(h);
      return r;
    }
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      // Both messages share ControlPaint, which is handed wp (the DC of WM_PRINTCLIENT).
      ControlPaint paint(h, wp);
      if (paint.dc()) Paint(h, paint.dc(), s);
      return 0;
    }
    case WM_SIZE:
      // Passing the current positions through again lets them be fitted to the new size.
      SetTop(h, s, s.top);
      SetXOffset(h, s, s.xOffset);
      Redraw(h);
      return 0;
    case WM_ENABLE:
      RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
      return 0;
    case WM_SETFOCUS:
      s.focused = true;
      Redraw(h);
      NotifySimple(h, NM_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s.focused = false;
      Redraw(h);
      NotifySimple(h, NM_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      MouseDown(h, s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, msg == WM_LBUTTONDBLCLK);
      return 0;
    case WM_LBUTTONUP: {
      // Read before BarsReleased clears it. A release that ends a bar press sends no NM_CLICK.
      bool onBar = s.vbar.pressed != ScrollPart::None || s.hbar.pressed != ScrollPart::None;
      BarsReleased(h, s);
      if (GetCapture() == h) ReleaseCapture();
      if (!onBar) NotifySimple(h, NM_CLICK);
      return 0;
    }
    case WM_RBUTTONDOWN: {
      if (GetFocus() != h) SetFocus(h);
      if (!IsWindow(h)) return 0;
      NMHDR hdr;
      // Only when NM_RCLICK returns 0 does the tree send WM_CONTEXTMENU to itself, with screen
      // coordinates.
      if (SendNotify(h, &hdr, NM_RCLICK) == 0 && IsWindow(h)) {
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        ClientToScreen(h, &p);
        SendMessageW(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(p.x, p.y));
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      BarMove(h, s, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_MOUSELEAVE:
      if (s.vbar.hot != ScrollPart::None || s.hbar.hot != ScrollPart::None) {
        s.vbar.hot = s.hbar.hot = ScrollPart::None;
        Redraw(h);
      }
      return 0;
    case WM_CAPTURECHANGED:
      BarsReleased(h, s);
      return 0;
    case WM_TIMER:
      if (wp == kEditTimer) {
        // The edit timer is one-shot. The edit begins only if the armed item is still selected and
        // still in the tree.
        KillTimer(h, kEditTimer);
        TreeItem* armed = s.editArmed;
        s.editArmed = nullptr;
        if (armed && armed == s.selected && s.items.Find(armed) == armed) BeginEdit(h, s, armed);
      } else if (wp == kScrollTimer) {
        // After the 350 ms first delay, the timer repeats every 50 ms. Scrolling happens only
        // while the last pointer position is still over the pressed part, so moving off the part
        // pauses it.
        SetTimer(h, kScrollTimer, 50, nullptr);
        Layout l = ComputeLayout(h, s);
        if (s.vbar.pressed != ScrollPart::None && !s.vbar.drag && l.vbar &&
            HitScrollPart(ComputeScrollLayout(VBarRect(l), true, VRange(s, l)), s.lastMouse) == s.vbar.pressed)
          ScrollBy(h, s, true, s.vbar.pressed);
        if (s.hbar.pressed != ScrollPart::None && !s.hbar.drag && l.hbar &&
            HitScrollPart(ComputeScrollLayout(HBarRect(l), false, HRange(s, l)), s.lastMouse) == s.hbar.pressed)
          ScrollBy(h, s, false, s.hbar.pressed);
      }
      return 0;
    case WM_MOUSEWHEEL:
      // Three rows per WHEEL_DELTA notch, and integer division drops part notches. Example: 120
      // scrolls up 3, -240 down 6, 60 not at all.
      SetTop(h, s, s.top - GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA * 3);
      return 0;
    case WM_KEYDOWN:
      if (KeyDown(h, s, wp)) return 0;
      return DefWindowProcW(h, msg, wp, lp);
    case WM_CHAR:
      // Characters below 0x20 (Enter, Escape, Tab, Backspace) take no part in the search.
      if (wp >= 0x20) TypeAhead(h, s, static_cast<char16_t>(wp));
      return 0;
    case WM_COMMAND:
      return 0;  // the edit's notifications: the subclass already handles the focus loss

    // ---- Items
    case TVM_INSERTITEMW: {
      // The text is set here, and ApplyItem gets the fields with TVIF_TEXT masked off. Returns the
      // new handle, or 0 for an unknown parent or a failed insert. Redraws only when the item got
      // a visible row.
      auto* in = reinterpret_cast<const TVINSERTSTRUCTW*>(lp);
      if (!in) return 0;
      TreeItem* parent = s.items.FindParent(in->hParent);
      if (!parent) return 0;
      std::u16string text;
      if ((in->item.mask & TVIF_TEXT) && in->item.pszText && in->item.pszText != LPSTR_TEXTCALLBACKW) text = in->item.pszText;
      TreeItem* item = s.items.Insert(parent, in->hInsertAfter, std::move(text));
      if (!item) return 0;
      TVITEMW fields = in->item;
      fields.mask &= ~TVIF_TEXT;
      ApplyItem(s, item, fields);
      if (s.items.IsShown(item)) Redraw(h);
      return reinterpret_cast<LRESULT>(item);
    }
    case TVM_DELETEITEM: {
      auto handle = reinterpret_cast<HTREEITEM>(lp);
      // Null or TVI_ROOT empties the whole tree. The request is refused while a TVN_DELETEITEM
      // handler is running.
      TreeItem* item = handle == TVI_ROOT || !handle ? s.items.Root() : s.items.Find(handle);
      if (!item || s.deleting) return FALSE;
      DeleteItem(h, s, item);
      return TRUE;
    }
    case TVM_EXPAND:
      return Expand(h, s, s.items.Find(reinterpret_cast<HTREEITEM>(lp)), static_cast<UINT>(wp)) ? TRUE : FALSE;
    case TVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lp);
      if (!r) return FALSE;
      // The item handle arrives in the first bytes of the RECT, which the result then overwrites.
      // A nonzero wp asks for the label's rectangle.
      TreeItem* item = s.items.Find(*reinterpret_cast<HTREEITEM*>(r));
      if (!item) return FALSE;
      return ItemRect(h, s, item, wp != 0, r) ? TRUE : FALSE;
    }
    case TVM_GETCOUNT:
      return s.items.Count();
    case TVM_GETINDENT:
      return s.indent;
    case TVM_SETINDENT:
      // The indent is never below 4 pixels.
      s.indent = std::max(4, static_cast<int>(wp));
      s.widthDirty = true;
      Redraw(h);
      return 0;
    case TVM_GETIMAGELIST:
      // Any wp other than TVSIL_STATE means the normal list. The previous list is returned from
      // the set.
      return reinterpret_cast<LRESULT>(static_cast<int>(wp) == TVSIL_STATE ? s.stateImages : s.images);
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = static_cast<int>(wp) == TVSIL_STATE ? s.stateImages : s.images;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lp);
      s.widthDirty = true;
      SetTop(h, s, s.top);
      Redraw(h);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM: {
      auto handle = reinterpret_cast<HTREEITEM>(lp);
      // TVGN_CHILD with null or TVI_ROOT starts at the hidden root, giving the first top-level
      // item. An unknown handle gives a null item, which the fixed relations ignore.
      TreeItem* item = (wp == TVGN_CHILD && (!handle || handle == TVI_ROOT)) ? s.items.Root() : s.items.Find(handle);
      return reinterpret_cast<LRESULT>(NextItem(s, static_cast<UINT>(wp), item));
    }
    case TVM_SELECTITEM: {
      auto handle = reinterpret_cast<HTREEITEM>(lp);
      TreeItem* item = s.items.Find(handle);
      // A null handle clears the selection or the drop highlight. An unknown non-null handle is
      // refused.
      if (handle && !item) return FALSE;
      switch (wp) {
        case TVGN_CARET: return Select(h, s, item, TVC_UNKNOWN) ? TRUE : FALSE;
        case TVGN_DROPHILITE:
          s.dropHilite = item;
          Redraw(h);
          return TRUE;
        case TVGN_FIRSTVISIBLE:
          if (!item) return FALSE;
          EnsureVisible(h, s, item);
          // The item is made visible, then asked to become the top row.
          SetTop(h, s, s.items.RowOf(item));
          return TRUE;
        default: return FALSE;
      }
    }
    case TVM_GETEDITCONTROL:
      return reinterpret_cast<LRESULT>(s.edit);
    case TVM_GETVISIBLECOUNT: {
      Layout l = ComputeLayout(h, s);
      // Counts whole rows only. Example: 100 pixels at 16 per row gives 6.
      return RectHeight(l.items) / ItemHeight(s);
    }
    case TVM_HITTEST: {
      auto* info = reinterpret_cast<TVHITTESTINFO*>(lp);
      if (!info) return 0;
      info->hItem = HitTest(h, s, info->pt, &info->flags);
      return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN:
    case TVM_SORTCHILDRENCB: {
      TreeItem* parent = nullptr;
      PFNTVCOMPARE compare = &CompareText;
      LPARAM param = 0;
      // TVM_SORTCHILDREN sorts by text through CompareText, recursively when wp is nonzero. The
      // callback form receives lParams and never recurses.
      bool byItem = msg == TVM_SORTCHILDREN;
      if (byItem) {
        parent = s.items.FindParent(reinterpret_cast<HTREEITEM>(lp));
      } else {
        auto* cb = reinterpret_cast<const TVSORTCB*>(lp);
        if (!cb || !cb->lpfnCompare) return FALSE;
        parent = s.items.FindParent(cb->hParent);
        compare = cb->lpfnCompare;
        param = cb->lParam;
      }
      if (!parent) return FALSE;
      SortChildren(s, parent, compare, param, byItem, byItem && wp != 0);
      Redraw(h);
      return TRUE;
    }
    case TVM_ENSUREVISIBLE: {
      TreeItem* item = s.items.Find(reinterpret_cast<HTREEITEM>(lp));
      if (!item) return FALSE;
      EnsureVisible(h, s, item);
      return TRUE;
    }
    case TVM_ENDEDITLABELNOW: {
      bool editing = s.edit != nullptr;
      EndEdit(h, s, wp != 0);
      return editing ? TRUE : FALSE;
    }
    case TVM_SETITEMHEIGHT: {
      int old = ItemHeight(s);
      // The height is read as a signed 16-bit value, and zero or below is stored as 0. The
      // effective height from before is returned.
      int height = static_cast<int>(static_cast<short>(LOWORD(wp)));
      s.itemHeight = height <= 0 ? 0 : height;
      SetTop(h, s, s.top);
      Redraw(h);
      return old;
    }
    case TVM_GETITEMHEIGHT:
      return ItemHeight(s);
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
      COLORREF& slot = msg == TVM_SETBKCOLOR ? s.back : s.text;
      COLORREF old = slot;
      slot = static_cast<COLORREF>(lp);
      Redraw(h);
      // The 32-bit value is sign-extended into LRESULT, so 0xFFFFFFFF comes back as -1.
      return static_cast<LRESULT>(static_cast<std::int32_t>(old));
    }
    case TVM_GETBKCOLOR:
      return static_cast<LRESULT>(static_cast<std::int32_t>(s.back));
    case TVM_GETTEXTCOLOR:
      return static_cast<LRESULT>(static_cast<std::int32_t>(s.text));
    case TVM_GETITEMSTATE: {
      TreeItem* item = s.items.Find(reinterpret_cast<HTREEITEM>(wp));
      // Returns only the bits asked for in lp, and 0 for an unknown item.
      return item ? static_cast<LRESULT>(item->state & static_cast<UINT>(lp)) : 0;
    }
    case TVM_GETITEMW:
      return GetItem(h, s, reinterpret_cast<TVITEMW*>(lp));
    case TVM_SETITEMW: {
      auto* in = reinterpret_cast<const TVITEMW*>(lp);
      TreeItem* item = in ? s.items.Find(in->hItem) : nullptr;
      if (!item) return FALSE;
      ApplyItem(s, item, *in);
      // The text may have changed width, so the horizontal offset is passed through again.
      if (s.items.IsShown(item)) {
        SetXOffset(h, s, s.xOffset);
        Redraw(h);
      }
      return TRUE;
    }
    case TVM_GETISEARCHSTRINGW:
      CopyText(s.typeAhead.Text(), reinterpret_cast<char16_t*>(lp));
      // Returns the length without the terminator.
      return static_cast<LRESULT>(s.typeAhead.Text().size());
    case TVM_EDITLABELW:
      // Starts an edit whether or not TVS_EDITLABELS is set. Returns the edit window, or null.
      return reinterpret_cast<LRESULT>(BeginEdit(h, s, s.items.Find(reinterpret_cast<HTREEITEM>(lp))));
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wt
