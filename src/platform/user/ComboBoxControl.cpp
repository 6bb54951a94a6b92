// The "combobox" class as a drop-down list (CBS_DROPDOWNLIST; the other kinds behave the same
// way, without a typing field): a face showing the chosen item and an arrow, and a list
// ("ComboLBox") that drops below it. While the list is down the combo box holds the mouse: a
// click on an item chooses it, a click elsewhere cancels; Enter, Escape, F4 and Alt+arrows work
// as usual. The arrows and letters change the choice directly while the list is up.
//
// Notifications: CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDOK / CBN_SELENDCANCEL, CBN_SELCHANGE,
// CBN_SETFOCUS, CBN_KILLFOCUS.

#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/ComboList.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/StandardControls.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

// Width in pixels of the arrow strip at the face's right edge. The text field ends one pixel to
// its left.
constexpr int kArrowWidth = 17;
// Caps the dropped list's height in rows and centres the current item. With 8, the top row is the
// current index minus 4.
constexpr int kVisibleItems = 8;

// Per-window state, created on the first message and freed at WM_NCDESTROY. selAtDrop is the
// selection when the list dropped, which a cancel restores. A null font means the default control
// font is used.
struct ComboState {
  HWND list = nullptr;
  bool dropped = false;
  bool focused = false;
  bool hot = false;
  int selAtDrop = -1;
  HFONT font = nullptr;
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
ComboState* State(HWND h) { return GetControlState<ComboState>(h); }

// Every item query is answered by the list window. Without one the answer is CB_ERR, so CurSel
// then yields -1, as for "no selection".
LRESULT ToList(const ComboState& s, UINT msg, WPARAM wp, LPARAM lp) {
  return s.list ? SendMessageW(s.list, msg, wp, lp) : CB_ERR;
}

int CurSel(const ComboState& s) { return static_cast<int>(ToList(s, LB_GETCURSEL, 0, 0)); }

// Asks for the length first and allocates one extra slot for the terminator the list writes, then
// trims it off. For "Red", the buffer is 4 wide and resized to 3. A negative index or error length
// gives an empty string.
std::u16string ItemText(const ComboState& s, int index) {
  if (index < 0) return {};
  LRESULT n = ToList(s, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n < 0) return {};
  std::u16string t(static_cast<size_t>(n) + 1, u'\0');
  ToList(s, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(t.data()));
  t.resize(static_cast<size_t>(n));
  return t;
}

void Redraw(HWND h) { InvalidateRect(h, nullptr, FALSE); }

// Draws into an off-screen buffer and copies it in one step. The face colours take precedence in
// this order: disabled, dropped, hot, focused. Focus alone changes only the border.
void Paint(HWND h, HDC target, ComboState& s) {
  RECT client;
  GetClientRect(h, &client);
  BufferedPaint buffer(target, client.right, client.bottom);
  HDC dc = buffer.dc();
  SelectObject(dc, s.font ? s.font : DefaultControlFont());
  HBRUSH back = ControlColors(h, dc, WM_CTLCOLORSTATIC);
  COLORREF text = GetTextColor(dc);
  FillRect(dc, &client, back);
  bool enabled = IsWindowEnabled(h) != FALSE;
  COLORREF face = flat::kButtonFace, border = flat::kButtonBorder;
  if (!enabled) {
    face = flat::kDisabledFace;
    border = flat::kDisabledBorder;
  } else if (s.dropped) {
    face = flat::kPressedFace;
    border = flat::kPressedBorder;
  } else if (s.hot) {
    face = flat::kHotFace;
    border = flat::kHotBorder;
  } else if (s.focused) {
    border = flat::kAccent;
  }
  FillSolid(dc, client, face);
  FrameSolid(dc, client, border);
  RECT arrow{client.right - kArrowWidth, client.top, client.right, client.bottom};
  DrawChevron(dc, arrow, ArrowDirection::Down, enabled ? flat::kGlyph : flat::kDisabledBorder, 4);
  // The field is inset 3 pixels from the face. With a client width of 120, the arrow spans 103 to
  // 120 and the field spans 3 to 102.
  RECT field{client.left + 3, client.top + 3, arrow.left - 1, client.bottom - 3};
  int cur = CurSel(s);
  bool highlight = s.focused && !s.dropped && enabled;
  const SELECTIONCOLORS selection = highlight ? SelectionColors(h) : SELECTIONCOLORS{};
  // If h was destroyed during the colour calls above, stop before reading its style or parent.
  if (!IsWindow(h)) return;
  if (highlight) FillSolid(dc, field, selection.back);
  // For owner-draw styles the parent paints the current item into the field through WM_DRAWITEM.
  // itemID is the current index, which becomes the all-ones value when nothing is selected.
  // ODS_COMBOBOXEDIT marks it as the face rather than a list row.
  if (Style(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    dis.itemID = static_cast<UINT>(cur);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
    dis.hwndItem = h;
    dis.hDC = dc;
    dis.rcItem = field;
    dis.itemData = cur >= 0 ? static_cast<ULONG_PTR>(ToList(s, LB_GETITEMDATA, static_cast<WPARAM>(cur), 0)) : 0;
    if (HWND parent = GetParent(h)) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, !enabled ? flat::kDisabledText : highlight ? selection.text : text);
  RECT tr{field.left + 2, field.top, field.right - 2, field.bottom};
  DrawTextW(dc, ItemText(s, cur), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// CBN_DROPDOWN goes out first, and the window is rechecked after it, so the parent's handler can
// still change the items before the size is measured. With 20 items of height 16, the height is
// min(20, 8) × 16 + 2 = 130. An empty list still gets one row.
void Drop(HWND h, ComboState& s) {
  if (s.dropped || !s.list || !IsWindowEnabled(h)) return;
  NotifyParent(h, CBN_DROPDOWN);
  if (!IsWindow(h)) return;
  s.selAtDrop = CurSel(s);
  RECT r;
  GetWindowRect(h, &r);
  int count = std::max(1, static_cast<int>(ToList(s, LB_GETCOUNT, 0, 0)));
  int itemHeight = static_cast<int>(ToList(s, LB_GETITEMHEIGHT, 0, 0));
  int height = std::min(count, kVisibleItems) * itemHeight + 2;
  RECT screen = GetWindowHost().WorkArea();
  int y = r.bottom;
  // The list opens above the face only when it would overrun the work area below and fits above.
  if (y + height > screen.bottom && r.top - height >= screen.top) y = r.top - height;
  s.dropped = true;
  SetWindowPos(s.list, HWND_TOPMOST, r.left, y, r.right - r.left, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  int cur = CurSel(s);
  // Scrolls so the current item sits mid-list. Index 10 puts row 6 at the top.
  if (cur >= 0) ToList(s, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, cur - kVisibleItems / 2)), 0);
  if (GetFocus() != h) SetFocus(h);
  // Holding the capture routes every click to this window, which is how clicks outside the list
  // close it. Losing the capture cancels, see WM_CAPTURECHANGED.
  SetCapture(h);
  Redraw(h);
}

// The list's selection is read before a cancel restores selAtDrop. After CBN_CLOSEUP comes
// CBN_SELENDOK or CBN_SELENDCANCEL, then CBN_SELCHANGE only when the close was accepted and the
// choice differs. The window is rechecked after each notification because the parent may destroy
// it.
void CloseUp(HWND h, ComboState& s, bool accept) {
  if (!s.dropped) return;
  s.dropped = false;
  ShowWindow(s.list, SW_HIDE);
  if (GetCapture() == h) ReleaseCapture();
  Redraw(h);
  int cur = CurSel(s);
  if (!accept && cur != s.selAtDrop) ToList(s, LB_SETCURSEL, static_cast<WPARAM>(s.selAtDrop), 0);
  NotifyParent(h, CBN_CLOSEUP);
  if (!IsWindow(h)) return;
  NotifyParent(h, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!IsWindow(h)) return;
  if (accept && cur != s.selAtDrop) NotifyParent(h, CBN_SELCHANGE);
}

// Mouse input while the list is down arrives here (we hold the capture): in the list it goes on
// to the list.
bool ForwardToList(HWND h, ComboState& s, UINT msg, WPARAM wp, LPARAM lp) {
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ClientToScreen(h, &p);
  RECT lr;
  GetWindowRect(s.list, &lr);
  bool inside = PtInRect(&lr, p);
  POINT lp2 = p;
  ScreenToClient(s.list, &lp2);
  // Moves and button-ups reach the list even from outside it, so it can track a drag and see its
  // end. A button-down outside is left to the caller.
  if (inside || msg == WM_MOUSEMOVE || msg == WM_LBUTTONUP) {
    SendMessageW(s.list, msg, wp, MakePointLParam(lp2.x, lp2.y));
  }
  return inside;
}

// While the list is down the key only moves the list's highlight. The change is reported once, on
// close, when CloseUp compares the choice with selAtDrop.
void SelectByKey(HWND h, ComboState& s, WPARAM key) {
  int before = CurSel(s);
  ToList(s, WM_KEYDOWN, key, 0);
  if (!s.dropped && CurSel(s) != before) {
    Redraw(h);
    NotifyParent(h, CBN_SELCHANGE);
  }
}

}  // namespace

LRESULT ComboBoxWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ComboState* sp = State(h);
  if (!sp && msg != WM_NCDESTROY) {
    sp = new ComboState;
    SetControlState(h, sp);
  }
  if (msg == WM_NCDESTROY) {
    delete sp;
    SetControlState(h, nullptr);
    return DefWindowProcW(h, msg, wp, lp);
  }
  ComboState& s = *sp;
  switch (msg) {
    case WM_CREATE: {
      DWORD style = Style(h);
      DWORD listStyle = WS_POPUP | WS_BORDER | LBS_COMBOBOX | LBS_NOTIFY;
      if (style & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
      if (style & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
      if (style & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
      if (style & CBS_SORT) listStyle |= LBS_SORT;
      RegisterStandardControls();
      // The list is a popup owned by the top-level window, so it can extend past the parent's
      // bounds. The combo handle goes in as creation data. Returning -1 from WM_CREATE makes
      // creation fail.
      s.list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, u"ComboLBox", nullptr, listStyle,
                               0, 0, 100, 100, GetAncestor(h, GA_ROOT), nullptr, nullptr, h);
      return s.list ? 0 : -1;
    }
    case WM_DESTROY:
      if (s.list) {
        HWND list = s.list;
        // The member is cleared before destroying the list, so any message handled during that
        // destruction sees no list and ToList returns CB_ERR.
        s.list = nullptr;
        DestroyWindow(list);
      }
      return DefWindowProcW(h, msg, wp, lp);
    case WM_GETDLGCODE:
      // While dropped the control asks for every key, so a dialog does not act on Enter, Escape or
      // Tab itself.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.dropped ? DLGC_WANTALLKEYS : 0);
    case WM_SETFONT:
      s.font = reinterpret_cast<HFONT>(wp);
      ToList(s, WM_SETFONT, wp, lp);
      // The low word of lParam is WM_SETFONT's redraw flag.
      if (LOWORD(static_cast<WPARAM>(lp))) Redraw(h);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s.font);
    case WM_ERASEBKGND:
      return 1;
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      ControlPaint paint(h, wp);
      if (paint.dc()) Paint(h, paint.dc(), s);
      return 0;
    }
    case WM_ENABLE:
      if (!wp) {
        CloseUp(h, s, false);
        s.hot = false;
      }
      Redraw(h);
      return 0;
    case WM_SETFOCUS:
      s.focused = true;
      Redraw(h);
      NotifyParent(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s.focused = false;
      CloseUp(h, s, false);
      if (!IsWindow(h)) return 0;
      Redraw(h);
      NotifyParent(h, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (s.dropped) {
        if (!ForwardToList(h, s, WM_LBUTTONDOWN, wp, lp)) {
          POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
          RECT c;
          GetClientRect(h, &c);
          // A click outside the list closes it. On the face the close is accepted, anywhere else
          // it is cancelled.
          CloseUp(h, s, PtInRect(&c, p) != FALSE);
        }
        return 0;
      }
      if (GetFocus() != h) SetFocus(h);
      if (!IsWindow(h)) return 0;
      Drop(h, s);
      return 0;
    case WM_MOUSEMOVE:
      if (s.dropped) {
        ForwardToList(h, s, msg, wp, lp);
        return 0;
      }
      if (!s.hot && IsWindowEnabled(h)) {
        s.hot = true;
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = h;
        TrackMouseEvent(&track);
        Redraw(h);
      }
      return 0;
    case WM_MOUSELEAVE:
      s.hot = false;
      Redraw(h);
      return 0;
    case WM_LBUTTONUP:
      if (s.dropped) ForwardToList(h, s, msg, wp, lp);
      return 0;
    case WM_MOUSEWHEEL:
      if (s.dropped) {
        ToList(s, msg, wp, lp);
        return 0;
      }
      // With the list closed, a wheel turned away from the user moves the choice up one item, and
      // toward the user moves it down.
      if (s.focused) SelectByKey(h, s, GET_WHEEL_DELTA_WPARAM(wp) > 0 ? VK_UP : VK_DOWN);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window taking the capture. Losing it to any other window cancels the
      // drop.
      if (s.dropped && reinterpret_cast<HWND>(lp) != h) CloseUp(h, s, false);
      return 0;
    case kComboListPick:
      // A nonzero lParam closes the list and accepts the choice. Zero only repaints the face to
      // show the list's new highlight.
      if (lp) CloseUp(h, s, true);
      else Redraw(h);
      return 0;
    case WM_SYSKEYDOWN:
      if (wp == VK_DOWN || wp == VK_UP) {
        if (s.dropped) CloseUp(h, s, true);
        else Drop(h, s);
        return 0;
      }
      return DefWindowProcW(h, msg, wp, lp);
    case WM_KEYDOWN:
      switch (wp) {
        case VK_F4:
          if (s.dropped) CloseUp(h, s, true);
          else Drop(h, s);
          return 0;
        case VK_RETURN:
          if (s.dropped) CloseUp(h, s, true);
          return 0;
        case VK_ESCAPE:
          if (s.dropped) CloseUp(h, s, false);
          return 0;
        case VK_TAB:
          if (s.dropped) CloseUp(h, s, true);
          return 0;
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END: {
          // Left and right act as up and down.
          WPARAM key = wp == VK_LEFT ? VK_UP : wp == VK_RIGHT ? VK_DOWN : wp;
          SelectByKey(h, s, key);
          return 0;
        }
        default:
          return DefWindowProcW(h, msg, wp, lp);
      }
    case WM_CHAR:
      // Control characters such as Enter, Escape and Backspace are ignored. Printable ones go to
      // the list for its search by letter.
      if (wp >= 0x20) {
        int before = CurSel(s);
        ToList(s, WM_CHAR, wp, lp);
        if (!s.dropped && CurSel(s) != before) {
          Redraw(h);
          NotifyParent(h, CBN_SELCHANGE);
        }
      }
      return 0;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(ItemText(s, CurSel(s)).size());
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<char16_t*>(lp);
      int max = static_cast<int>(wp);
      // Copies at most wp − 1 characters plus a terminator. With wp 4 and "Orange", the buffer
      // gets "Ora" and the call returns 3.
      if (!out || max <= 0) return 0;
      std::u16string t = ItemText(s, CurSel(s));
      int n = std::min<int>(static_cast<int>(t.size()), max - 1);
      std::copy_n(t.data(), n, out);
      out[n] = 0;
      return n;
    }
    case CB_ADDSTRING: { LRESULT r = ToList(s, LB_ADDSTRING, wp, lp); Redraw(h); return r; }
    case CB_INSERTSTRING: { LRESULT r = ToList(s, LB_INSERTSTRING, wp, lp); Redraw(h); return r; }
    case CB_DELETESTRING: { LRESULT r = ToList(s, LB_DELETESTRING, wp, lp); Redraw(h); return r; }
    case CB_RESETCONTENT: ToList(s, LB_RESETCONTENT, 0, 0); Redraw(h); return CB_OKAY;
    case CB_GETCOUNT: return ToList(s, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return CurSel(s);
    case CB_SETCURSEL: {
      LRESULT r = ToList(s, LB_SETCURSEL, wp, 0);
      Redraw(h);
      return r;
    }
    case CB_GETLBTEXT: return ToList(s, LB_GETTEXT, wp, lp);
    case CB_GETLBTEXTLEN: return ToList(s, LB_GETTEXTLEN, wp, 0);
    case CB_FINDSTRING: return ToList(s, LB_FINDSTRING, wp, lp);
    case CB_FINDSTRINGEXACT: return ToList(s, LB_FINDSTRINGEXACT, wp, lp);
    case CB_SELECTSTRING: { LRESULT r = ToList(s, LB_SELECTSTRING, wp, lp); Redraw(h); return r; }
    case CB_GETITEMDATA: return ToList(s, LB_GETITEMDATA, wp, 0);
    case CB_SETITEMDATA: return ToList(s, LB_SETITEMDATA, wp, lp);
    case CB_SETITEMHEIGHT:
      // An index of -1 addresses the face rather than the list rows. The control's height becomes
      // lParam + 6, so 20 gives 26. CB_GETITEMHEIGHT(-1) subtracts the same 6 from the client
      // height.
      if (static_cast<std::intptr_t>(wp) == -1) {
        RECT r;
        GetWindowRect(h, &r);
        HWND parent = GetParent(h);
        POINT p{r.left, r.top};
        // SetWindowPos takes a child's position in its parent's client coordinates, so the screen
        // corner is converted to keep the control where it is.
        if (parent) ScreenToClient(parent, &p);
        SetWindowPos(h, nullptr, p.x, p.y, r.right - r.left, static_cast<int>(lp) + 6, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      return ToList(s, LB_SETITEMHEIGHT, 0, lp);
    case CB_GETITEMHEIGHT: {
      if (static_cast<std::intptr_t>(wp) == -1) {
        RECT r;
        GetClientRect(h, &r);
        return r.bottom - 6;
      }
      return ToList(s, LB_GETITEMHEIGHT, 0, 0);
    }
    case CB_SHOWDROPDOWN:
      if (wp) Drop(h, s);
      else CloseUp(h, s, true);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
      // The rectangle is in screen coordinates and is given whether or not the list is showing.
      if (lp && s.list) GetWindowRect(s.list, reinterpret_cast<RECT*>(lp));
      return s.list ? TRUE : FALSE;
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wt
