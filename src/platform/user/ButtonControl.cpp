// The "button" class: push buttons (plain and default), check boxes (two and three states,
// manual and automatic), radio buttons, group boxes and owner-drawn buttons.
//
// Behaviour: a left press takes the focus and the capture and shows the button pushed while the
// pointer stays on it; releasing on it clicks. The space bar pushes on key-down and clicks on
// key-up; losing the focus in between cancels. A click toggles automatic check boxes (three-state
// ones cycle unchecked, checked, indeterminate), checks an automatic radio button and unchecks
// the others of its group, and tells the parent BN_CLICKED.

#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/ShapeRaster.h"
#include "platform/user/StandardControls.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

// Pixel side of the check box and radio glyph; kBoxTextGap is the space between that glyph and the
// caption.
constexpr int kBoxSize = 13;  // check box and radio glyph
constexpr int kBoxTextGap = 4;

// Per-window state, created on the first message and deleted on WM_NCDESTROY. check holds
// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE. font and image come from WM_SETFONT and
// BM_SETIMAGE and are never destroyed here.
struct ButtonState {
  UINT check = BST_UNCHECKED;
  bool pushed = false;     // shown pressed (mouse or space held, or BM_SETSTATE)
  bool focused = false;
  // hot means the pointer is over the enabled button; it is cleared by WM_MOUSELEAVE or by
  // disabling.
  bool hot = false;
  bool mouseDown = false;  // the left button went down on this button and the capture is ours
  // Set when the space bar pushed the button; releasing the key clicks.
  bool spaceDown = false;
  HFONT font = nullptr;
  HANDLE image = nullptr;
  UINT imageType = IMAGE_BITMAP;
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
DWORD Kind(HWND h) { return Style(h) & BS_TYPEMASK; }

bool IsCheckKind(DWORD k) {
  return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}
bool IsRadioKind(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }

ButtonState* State(HWND h) { return GetControlState<ButtonState>(h); }

void Redraw(HWND h) {
  InvalidateRect(h, nullptr, FALSE);
}

UINT DrawFlags(HWND h) {
  // Hides the & underlines while keyboard cues are off.
  UINT f = KeyboardCuesShown() ? 0 : DT_HIDEPREFIX;
  (void)h;
  return f;
}

// The text colour the parent chose, greyed when disabled.
COLORREF TextColor(HWND h, HDC dc) {
  return IsWindowEnabled(h) ? GetTextColor(dc) : flat::kDisabledText;
}

// A disabled button's icon: its shapes kept, its colours turned into a light grey.
HICON GreyedIcon(HICON icon) {
  // Returns a new icon the caller must destroy, or null when the icon has no pixels.
  const PixelBitmap* px = GetIconPixels(icon);
  if (!px) return nullptr;
  PixelBitmap grey = px->ConvertedTo(PixelFormat::Bgra32);
  for (int y = 0; y < grey.Height(); ++y) {
    std::uint32_t* row = grey.Row32(y);
    for (int x = 0; x < grey.Width(); ++x) {
      const std::uint32_t p = row[x];
      // The weights sum to 256, so white stays 255 after the shift.
      std::uint32_t l = (((p >> 16) & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + (p & 0xFF) * 29) >> 8;
      // Moves the grey halfway to white, so black 0 becomes 127 and 100 becomes 177. The alpha
      // byte is kept.
      l += (255 - l) / 2;
      row[x] = (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
    }
  }
  return CreateIconFromPixels(grey);
}

// Centres the image in area without scaling: an icon 16 wide in an area 80 wide starts 32 pixels
// in. Bitmaps are copied opaque and are not greyed when disabled.
void DrawImage(HDC dc, const ButtonState& s, const RECT& area, bool enabled) {
  if (!s.image) return;
  if (s.imageType == IMAGE_ICON) {
    SIZE size{};
    HICON icon = static_cast<HICON>(s.image);
    if (!GetIconSize(icon, &size)) return;
    HICON shown = enabled ? icon : GreyedIcon(icon);
    if (!shown) return;
    DrawIconEx(dc, (area.left + area.right - size.cx) / 2, (area.top + area.bottom - size.cy) / 2, shown, 0, 0, 0,
               nullptr, DI_NORMAL);
    if (shown != icon) DestroyIcon(shown);
  } else {
    PixelBitmap* px = GetBitmapPixels(static_cast<HBITMAP>(s.image));
    if (!px) return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, s.image);
    BitBlt(dc, (area.left + area.right - px->Width()) / 2, (area.top + area.bottom - px->Height()) / 2,
           px->Width(), px->Height(), mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
  }
}

void PaintPushButton(HWND h, HDC dc, const ButtonState& s, const RECT& client) {
  DWORD style = Style(h);
  bool enabled = IsWindowEnabled(h) != FALSE;
  // A push-like check box shows pushed while it is checked, even with no press.
  bool pushed = s.pushed || ((style & BS_PUSHLIKE) && s.check == BST_CHECKED);
  bool isDefault = Kind(h) == BS_DEFPUSHBUTTON;
  // Colours go by precedence: disabled, then pushed, then hot, then an accent border for a default
  // or focused button.
  COLORREF face = flat::kButtonFace, border = flat::kButtonBorder;
  if (!enabled) {
    face = flat::kDisabledFace;
    border = flat::kDisabledBorder;
  } else if (pushed) {
    face = flat::kPressedFace;
    border = flat::kPressedBorder;
  } else if (s.hot) {
    face = flat::kHotFace;
    border = flat::kHotBorder;
  } else if (isDefault || s.focused) {
    border = flat::kAccent;
  }
  // Buttons sit on their parent's background: ask for it so rounded-off skins blend later.
  HBRUSH back = ControlColors(h, dc, WM_CTLCOLORBTN);
  COLORREF parentText = GetTextColor(dc);
  FillRect(dc, &client, back);
  FillSolid(dc, client, face);
  FrameSolid(dc, client, border);
  // An idle default or focused button gets a second accent frame just inside the first, which
  // makes its border two pixels wide.
  if (enabled && (isDefault || s.focused) && !pushed && !s.hot) {
    RECT inner = client;
    InflateRect(&inner, -1, -1);
    FrameSolid(dc, inner, flat::kAccent);
  }
  RECT area = client;
  // Content is inset 4 pixels left and right and 3 pixels top and bottom.
  InflateRect(&area, -4, -3);
  if (style & (BS_ICON | BS_BITMAP)) {
    DrawImage(dc, s, area, enabled);
  } else {
    std::u16string text = ControlText(h);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? parentText : flat::kDisabledText);
    UINT halign = DT_CENTER;
    // BS_CENTER covers both the left and the right bit. Only one of them set picks that side; both
    // or neither centre the text.
    if ((style & BS_CENTER) == BS_LEFT) halign = DT_LEFT;
    if ((style & BS_CENTER) == BS_RIGHT) halign = DT_RIGHT;
    if (style & BS_MULTILINE) {
      // Multi-line text is measured first and then centred vertically. Text taller than the area
      // starts at the top rather than above it.
      RECT measure = area;
      DrawTextW(dc, text, &measure, DT_CALCRECT | DT_WORDBREAK | halign | DrawFlags(h));
      int th = measure.bottom - measure.top;
      RECT r = area;
      r.top = area.top + std::max(0, (RectHeight(area) - th) / 2);
      r.bottom = r.top + th;
      DrawTextW(dc, text, &r, DT_WORDBREAK | halign | DrawFlags(h));
    } else {
      RECT r = area;
      DrawTextW(dc, text, &r, DT_SINGLELINE | DT_VCENTER | halign | DT_END_ELLIPSIS | DrawFlags(h));
    }
  }
  if (s.focused && KeyboardCuesShown()) {
    RECT f = client;
    InflateRect(&f, -3, -3);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &f);
  }
}

void PaintGlyph(HDC dc, DWORD kind, const ButtonState& s, const RECT& box, bool enabled) {
  COLORREF border = flat::kGlyph, fill = RGB(255, 255, 255), mark = flat::kGlyph;
  if (!enabled) {
    border = flat::kDisabledBorder;
    mark = flat::kDisabledBorder;
  } else if (s.pushed) {
    border = flat::kPressedBorder;
    fill = flat::kPressedFace;
    mark = flat::kPressedBorder;
  } else if (s.hot) {
    border = flat::kAccent;
    mark = flat::kAccent;
  }
  // Radio: a border disc, then a fill disc one pixel smaller that leaves a one-pixel ring, then a
  // dot of radius 3 when checked. In the 13-pixel box the centre is at 6.5.
  if (IsRadioKind(kind)) {
    int w = box.right - box.left;
    CoverageMask disc(w, w);
    disc.FillCircle(w / 2.0, w / 2.0, w / 2.0);
    BlendMask(dc, box.left, box.top, disc, border);
    CoverageMask inner(w, w);
    inner.FillCircle(w / 2.0, w / 2.0, w / 2.0 - 1);
    BlendMask(dc, box.left, box.top, inner, fill);
    if (s.check == BST_CHECKED) {
      CoverageMask dot(w, w);
      dot.FillCircle(w / 2.0, w / 2.0, 3.0);
      BlendMask(dc, box.left, box.top, dot, mark);
    }
    return;
  }
  // Check box: a filled, framed square. Checked draws a mark inset 1 pixel; indeterminate fills a
  // square inset 3, which is 7 by 7 in a 13-pixel box.
  FillSolid(dc, box, fill);
  FrameSolid(dc, box, border);
  if (s.check == BST_CHECKED) {
    RECT m = box;
    InflateRect(&m, -1, -1);
    DrawCheckMark(dc, m, mark);
  } else if (s.check == BST_INDETERMINATE) {
    RECT m = box;
    InflateRect(&m, -3, -3);
    FillSolid(dc, m, mark);
  }
}

void PaintCheckOrRadio(HWND h, HDC dc, const ButtonState& s, const RECT& client) {
  DWORD style = Style(h), kind = Kind(h);
  // BS_PUSHLIKE check boxes and radio buttons are drawn as push buttons.
  if (style & BS_PUSHLIKE) {
    PaintPushButton(h, dc, s, client);
    return;
  }
  bool enabled = IsWindowEnabled(h) != FALSE;
  HBRUSH back = ControlColors(h, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, back);
  bool leftText = (style & BS_LEFTTEXT) != 0;
  // The box is centred vertically: a client 20 high puts its top at (20 - 13) / 2 = 3. BS_LEFTTEXT
  // moves it to the right edge, with the caption on its left.
  int top = (RectHeight(client) - kBoxSize) / 2;
  RECT box{leftText ? client.right - kBoxSize : client.left, top, 0, 0};
  box.right = box.left + kBoxSize;
  box.bottom = box.top + kBoxSize;
  PaintGlyph(dc, kind, s, box, enabled);

  std::u16string text = ControlText(h);
  if (text.empty()) return;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TextColor(h, dc));
  RECT area = client;
  if (leftText)
    area.right = box.left - kBoxTextGap;
  else
    area.left = box.right + kBoxTextGap;
  UINT format = DrawFlags(h) | ((style & BS_CENTER) == BS_RIGHT ? DT_RIGHT : 0);
  RECT measure = area;
  // The caption is measured first so it can be centred vertically in the whole client, and so the
  // focus frame can match its width.
  if (style & BS_MULTILINE) {
    DrawTextW(dc, text, &measure, DT_CALCRECT | DT_WORDBREAK | format);
  } else {
    DrawTextW(dc, text, &measure, DT_CALCRECT | DT_SINGLELINE | format);
  }
  int th = measure.bottom - measure.top;
  RECT r = area;
  r.top = std::max<LONG>(0, (RectHeight(client) - th) / 2);
  r.bottom = r.top + th;
  DrawTextW(dc, text, &r, ((style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_END_ELLIPSIS) | format);
  if (s.focused && KeyboardCuesShown()) {
    // One clear pixel between the caption's ink and the dotted frame on either side.
    RECT f{std::max<LONG>(client.left, r.left - 2), r.top, std::min<LONG>(r.left + (measure.right - measure.left) + 3, client.right),
           r.bottom};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &f);
  }
}

void PaintGroupBox(HWND h, HDC dc, const RECT& client) {
  HBRUSH back = ControlColors(h, dc, WM_CTLCOLORSTATIC);
  std::u16string text = ControlText(h);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  // The frame's top edge runs through the middle of the caption's line height.
  int lineY = tm.tmHeight / 2;
  RECT frame{client.left, client.top + lineY, client.right, client.bottom};
  FrameSolid(dc, frame, flat::kGroupLine);
  if (text.empty()) return;
  RECT measure{0, 0, 0, 0};
  DrawTextW(dc, text, &measure, DT_CALCRECT | DT_SINGLELINE | DrawFlags(h));
  // The label box starts 6 pixels in, is 4 pixels wider than the text and is clipped 6 pixels
  // before the right edge. It is filled with the parent's brush to blank the frame line behind the
  // caption.
  RECT label{client.left + 6, client.top, client.left + 6 + measure.right + 4, client.top + tm.tmHeight};
  label.right = std::min(label.right, client.right - 6);
  FillRect(dc, &label, back);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, TextColor(h, dc));
  RECT r{label.left + 2, label.top, label.right, label.bottom};
  DrawTextW(dc, text, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DrawFlags(h));
}

void PaintOwnerDraw(HWND h, HDC dc, const ButtonState& s, const RECT& client) {
  // The whole button goes to the parent as WM_DRAWITEM with ODA_DRAWENTIRE; without a parent
  // nothing is drawn.
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) |
                  (IsWindowEnabled(h) ? 0 : ODS_DISABLED) | (KeyboardCuesShown() ? 0 : ODS_NOACCEL);
  dis.hwndItem = h;
  dis.hDC = dc;
  dis.rcItem = client;
  HWND parent = GetParent(h);
  if (parent) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void Paint(HWND h, HDC target, ButtonState& s) {
  RECT client;
  GetClientRect(h, &client);
  DWORD kind = Kind(h);
  // Owner-drawn buttons are left entirely to the parent.
  if (kind == BS_OWNERDRAW) {
    PaintOwnerDraw(h, target, s, client);
    return;
  }
  if (kind == BS_GROUPBOX) {
    // A group box is see-through: only its frame and label are drawn, over what is behind.
    int saved = SaveDC(target);
    SelectObject(target, s.font ? s.font : DefaultControlFont());
    PaintGroupBox(h, target, client);
    RestoreDC(target, saved);
    return;
  }
  // Every other kind paints each pixel of the client through an off-screen buffer of the client's
  // size, which is why WM_ERASEBKGND does nothing.
  BufferedPaint buffer(target, client.right, client.bottom);
  HDC dc = buffer.dc();
  SelectObject(dc, s.font ? s.font : DefaultControlFont());
  if (IsCheckKind(kind) || IsRadioKind(kind)) {
    PaintCheckOrRadio(h, dc, s, client);
  } else {
    PaintPushButton(h, dc, s, client);
  }
}

// Radio buttons of the same group: from the nearest WS_GROUP sibling at or before `h` to the
// next WS_GROUP sibling.
void UncheckGroupSiblings(HWND h) {
  HWND parent = GetParent(h);
  if (!parent) return;
  // Walks back to the nearest sibling with WS_GROUP, or to the first sibling when none has it.
  HWND first = h;
  while (!(GetWindowLongW(first, GWL_STYLE) & WS_GROUP)) {
    HWND prev = GetWindow(first, GW_HWNDPREV);
    if (!prev) break;
    first = prev;
  }
  // Then walks forward until the next WS_GROUP sibling, unchecking every other checked radio
  // button of the same class. With siblings A (WS_GROUP), B, C, D (WS_GROUP), clicking C unchecks
  // only A and B.
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != first && (GetWindowLongW(w, GWL_STYLE) & WS_GROUP)) break;
    if (w == h) continue;
    if (GetClassNameString(w) != GetClassNameString(h)) continue;
    // BM_SETCHECK goes through each sibling's own SetCheck, which also takes away its tab stop.
    if (IsRadioKind(GetWindowLongW(w, GWL_STYLE) & BS_TYPEMASK) && SendMessageW(w, BM_GETCHECK, 0, 0))
      SendMessageW(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void SetCheck(HWND h, ButtonState& s, UINT check) {
  DWORD kind = Kind(h);
  // A radio button asked for BST_INDETERMINATE is checked instead, and any value above
  // BST_INDETERMINATE also becomes BST_CHECKED.
  if (kind != BS_3STATE && kind != BS_AUTO3STATE && check == BST_INDETERMINATE && IsRadioKind(kind))
    check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  if (IsRadioKind(kind)) {
    // The checked radio button of a group is the one Tab stops at.
    LONG style = GetWindowLongW(h, GWL_STYLE);
    // This runs even when the check is unchanged, so a radio button's tab stop always follows the
    // requested state.
    LONG wanted = check == BST_CHECKED ? (style | static_cast<LONG>(WS_TABSTOP)) : (style & ~static_cast<LONG>(WS_TABSTOP));
    if (wanted != style) SetWindowLongW(h, GWL_STYLE, wanted);
  }
  // Only a real change repaints.
  if (s.check == check) return;
  s.check = check;
  Redraw(h);
}

void Click(HWND h) {
  ButtonState* s = State(h);
  if (!s) return;
  DWORD kind = Kind(h);
  // Only automatic kinds change their own check. Manual check boxes, manual radio buttons and push
  // buttons just notify and leave the state to the parent.
  if (kind == BS_AUTOCHECKBOX) {
    SetCheck(h, *s, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  } else if (kind == BS_AUTO3STATE) {
    // Three-state cycle: unchecked to checked, checked to indeterminate, indeterminate back to
    // unchecked.
    SetCheck(h, *s, s->check == BST_UNCHECKED ? BST_CHECKED
                    : s->check == BST_CHECKED ? BST_INDETERMINATE
                                              : BST_UNCHECKED);
  } else if (kind == BS_AUTORADIOBUTTON) {
    SetCheck(h, *s, BST_CHECKED);
    UncheckGroupSiblings(h);
  }
  // BN_CLICKED comes after the check change, so the parent reads the new state.
  NotifyParent(h, BN_CLICKED);
}

void SetPushed(HWND h, ButtonState& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  Redraw(h);
  // Paints at once so the press shows before any BN_CLICKED handler runs.
  UpdateWindow(h);
}

bool PointInside(HWND h, LPARAM lp) {
  RECT r;
  GetClientRect(h, &r);
  // The point is in client coordinates; while a press is held outside it, the button shows
  // released.
  return PtInRect(&r, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
}

// Tells the dialog manager the button's role: default push button, non-default push button, radio
// button, static for a group box, or a plain button.
LRESULT DialogCode(HWND h) {
  DWORD kind = Kind(h);
  switch (kind) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_PUSHBOX:
    case BS_USERBUTTON:
    case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

}  // namespace

LRESULT ButtonWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ButtonState* s = State(h);
  // State is made on the first message. A WM_NCDESTROY that arrives first finds none and creates
  // none.
  if (!s && msg != WM_NCDESTROY) {
    s = new ButtonState;
    SetControlState(h, s);
  }
  switch (msg) {
    case WM_NCDESTROY:
      delete s;
      SetControlState(h, nullptr);
      return DefWindowProcW(h, msg, wp, lp);
    case WM_GETDLGCODE:
      return DialogCode(h);
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wp);
      // The low word of lParam asks for a repaint.
      if (LOWORD(static_cast<WPARAM>(lp))) Redraw(h);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s->font);
    case WM_ERASEBKGND:
      return 1;
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      // ControlPaint is given wParam, which carries the target DC for WM_PRINTCLIENT.
      ControlPaint paint(h, wp);
      if (paint.dc()) Paint(h, paint.dc(), *s);
      return 0;
    }
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcW(h, msg, wp, lp);
      Redraw(h);
      return r;
    }
    case WM_ENABLE:
      // A disabled button drops its hover look, and WM_MOUSEMOVE does not make it hot again while
      // it is disabled.
      if (!wp) s->hot = false;
      Redraw(h);
      return 0;
    case WM_NCHITTEST:
      // Group boxes let hits through to the windows beneath them.
      if (Kind(h) == BS_GROUPBOX) return HTTRANSPARENT;
      return HTCLIENT;
    case WM_SETFOCUS:
      s->focused = true;
      Redraw(h);
      if (Style(h) & BS_NOTIFY) NotifyParent(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      // Losing the focus in the middle of a space press cancels it without a click. Releasing the
      // capture ends a mouse press through WM_CAPTURECHANGED.
      if (s->spaceDown) {
        s->spaceDown = false;
        s->pushed = false;
      }
      if (s->mouseDown && GetCapture() == h) ReleaseCapture();
      Redraw(h);
      if (Style(h) & BS_NOTIFY) NotifyParent(h, BN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDBLCLK:
      // Buttons that report double clicks get BN_DOUBLECLICKED and no press. The others treat the
      // second click as another press.
      if ((Style(h) & BS_NOTIFY) || IsRadioKind(Kind(h)) || Kind(h) == BS_OWNERDRAW) {
        NotifyParent(h, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      // Group boxes are never pushed.
      if (Kind(h) == BS_GROUPBOX) return 0;
      if (GetFocus() != h) SetFocus(h);
      // Taking the focus can run other windows' code that destroys this one, so the window and its
      // state are checked again before the capture is taken.
      if (!IsWindow(h)) return 0;
      s = State(h);
      SetCapture(h);
      s->mouseDown = true;
      SetPushed(h, *s, true);
      return 0;
    case WM_MOUSEMOVE: {
      // The first move over an enabled button marks it hot and asks for WM_MOUSELEAVE.
      if (!s->hot && IsWindowEnabled(h)) {
        s->hot = true;
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = h;
        TrackMouseEvent(&track);
        Redraw(h);
      }
      if (s->mouseDown) SetPushed(h, *s, PointInside(h, lp));
      return 0;
    }
    case WM_MOUSELEAVE:
      if (s->hot) {
        s->hot = false;
        Redraw(h);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!s->mouseDown) return 0;
      bool inside = PointInside(h, lp);
      // mouseDown is cleared and pushed is read before the capture goes, so the WM_CAPTURECHANGED
      // that ReleaseCapture sends does nothing. The state is then looked up again and the message
      // dropped if it is gone.
      s->mouseDown = false;
      bool wasPushed = s->pushed;
      if (GetCapture() == h) ReleaseCapture();
      s = State(h);
      if (!s) return 0;
      SetPushed(h, *s, false);
      // Clicks only when the button is released inside and still shown pushed.
      if (inside && wasPushed) Click(h);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window taking the capture cancels the press with no click.
      if (s->mouseDown) {
        s->mouseDown = false;
        SetPushed(h, *s, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wp == VK_SPACE && Kind(h) != BS_GROUPBOX) {
        // Key repeats, and a space pressed during a mouse press, are ignored.
        if (!s->spaceDown && !s->mouseDown) {
          s->spaceDown = true;
          SetPushed(h, *s, true);
        }
        return 0;
      }
      return DefWindowProcW(h, msg, wp, lp);
    case WM_KEYUP:
      // Only a space that pushed this button clicks on release.
      if (wp == VK_SPACE && s->spaceDown) {
        s->spaceDown = false;
        SetPushed(h, *s, false);
        Click(h);
        return 0;
      }
      return DefWindowProcW(h, msg, wp, lp);
    case WM_CHAR:
      return 0;  // characters never reach the parent through a button
    case BM_GETCHECK:
      return s->check;
    case BM_SETCHECK:
      SetCheck(h, *s, static_cast<UINT>(wp));
      return 0;
    case BM_GETSTATE:
      return s->check | (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0) | (s->hot ? BST_HOT : 0);
    case BM_SETSTATE:
      // Changes only the pushed look; it never clicks.
      SetPushed(h, *s, wp != 0);
      return 0;
    case BM_SETSTYLE: {
      LONG style = GetWindowLongW(h, GWL_STYLE);
      // The high word keeps the window styles and the low word takes the new button style: style
      // 0x10020000 with wParam 0x0001 gives 0x10020001.
      LONG next = static_cast<LONG>((static_cast<DWORD>(style) & 0xFFFF0000u) | (static_cast<DWORD>(wp) & 0xFFFF));
      if (next != style) SetWindowLongW(h, GWL_STYLE, next);
      if (lp) Redraw(h);
      return 0;
    }
    case BM_CLICK:
      // Disabled or hidden buttons ignore BM_CLICK. Others click at once without showing a press.
      if (!IsWindowEnabled(h) || !IsWindowVisible(h)) return 0;
      Click(h);
      return 0;
    case BM_GETIMAGE:
      return reinterpret_cast<LRESULT>(s->image);
    case BM_SETIMAGE: {
      // The previous handle is returned, not destroyed. wParam gives the type: IMAGE_ICON, or
      // anything else, which is drawn as a bitmap.
      HANDLE old = s->image;
      s->imageType = static_cast<UINT>(wp);
      s->image = reinterpret_cast<HANDLE>(lp);
      Redraw(h);
      return reinterpret_cast<LRESULT>(old);
    }
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wt
