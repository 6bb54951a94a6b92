// The "static" class: text (left, centred, right, word-wrapped or one line, with ellipses),
// icons and bitmaps, filled and framed rectangles, etched lines and frames. A static control is
// transparent to the mouse unless it has SS_NOTIFY, which makes clicks STN_CLICKED / STN_DBLCLK.

#include <algorithm>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/StandardControls.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

// Per-window state, created lazily by StaticWindowProc and deleted on WM_NCDESTROY. It holds the
// font from WM_SETFONT (nullptr means the default control font at paint time) and the handle from
// STM_SETICON / STM_SETIMAGE, which the control never deletes.
struct StaticState {
  HFONT font = nullptr;
  HANDLE image = nullptr;
};

DWORD Style(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)); }
// These are the low style bits that choose what the control shows: aligned text, a solid
// rectangle, a frame, an image or owner draw.
DWORD Kind(HWND h) { return Style(h) & SS_TYPEMASK; }

// Draws the icon or bitmap at its own size, either at the top-left corner or, with SS_CENTERIMAGE,
// centred. For example, a 32-pixel icon in a 100 x 50 client lands at (34, 9). A null icon handle,
// or one whose size cannot be read, draws nothing.
void PaintImage(HWND h, HDC dc, const StaticState& s, const RECT& client) {
  DWORD style = Style(h);
  bool centre = (style & SS_CENTERIMAGE) != 0;
  if (Kind(h) == SS_ICON) {
    HICON icon = static_cast<HICON>(s.image);
    SIZE size{};
    if (!icon || !GetIconSize(icon, &size)) return;
    int x = centre ? (client.right - size.cx) / 2 : 0;
    int y = centre ? (client.bottom - size.cy) / 2 : 0;
    DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
    return;
  }
  // Any image that is not an icon is treated as a bitmap, and GetBitmapPixels supplies its size. A
  // null result ends the paint with only the background drawn.
  PixelBitmap* px = GetBitmapPixels(static_cast<HBITMAP>(s.image));
  if (!px) return;
  // The bitmap is selected into a compatible memory DC so that BitBlt can copy it. The old object
  // goes back into the DC before the DC is deleted.
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, s.image);
  int x = centre ? (client.right - px->Width()) / 2 : 0;
  int y = centre ? (client.bottom - px->Height()) / 2 : 0;
  BitBlt(dc, x, y, px->Width(), px->Height(), mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

// Builds the DrawTextW flags from the style. SS_CENTER and SS_RIGHT wrap with their own alignment,
// SS_SIMPLE and SS_LEFTNOWORDWRAP stay on one line, and every other text kind wraps left-aligned.
void PaintText(HWND h, HDC dc, const StaticState& s, const RECT& client) {
  DWORD style = Style(h), kind = Kind(h);
  SelectObject(dc, s.font ? s.font : DefaultControlFont());
  SetBkMode(dc, TRANSPARENT);
  // Only the disabled state sets a text colour; an enabled control draws with whatever text colour
  // the DC already has.
  if (!IsWindowEnabled(h)) SetTextColor(dc, flat::kDisabledText);
  UINT format = DT_EXPANDTABS;
  switch (kind) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format |= DT_SINGLELINE; break;
    default: format |= DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  else if (!KeyboardCuesShown()) format |= DT_HIDEPREFIX;
  if (style & SS_EDITCONTROL) format |= DT_EDITCONTROL;
  switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default: break;
  }
  // SS_CENTERIMAGE on a text control forces a single line centred vertically and overrides the
  // wrapping chosen above. DT_VCENTER needs DT_SINGLELINE to have any effect.
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  RECT r = client;
  DrawTextW(dc, ControlText(h), &r, format);
}

// An owner-draw control hands its whole client rectangle to the parent through WM_DRAWITEM, on the
// target DC and without a buffer. Every other kind paints into a BufferedPaint the size of the
// client area.
void Paint(HWND h, HDC target, StaticState& s) {
  RECT client;
  GetClientRect(h, &client);
  DWORD kind = Kind(h);
  if (kind == SS_OWNERDRAW) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_STATIC;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(h));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = IsWindowEnabled(h) ? 0 : ODS_DISABLED;
    dis.hwndItem = h;
    dis.hDC = target;
    dis.rcItem = client;
    // An owner-draw control with no parent draws nothing.
    if (HWND parent = GetParent(h)) SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  BufferedPaint buffer(target, client.right, client.bottom);
  HDC dc = buffer.dc();
  // The parent's colours are fetched before any drawing. The returned brush fills the background
  // for every kind except the three solid rectangles, which cover the client area themselves.
  HBRUSH back = ControlColors(h, dc, WM_CTLCOLORSTATIC);
  switch (kind) {
    case SS_BLACKRECT: FillSolid(dc, client, GetSysColor(COLOR_3DDKSHADOW)); return;
    case SS_GRAYRECT: FillSolid(dc, client, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITERECT: FillSolid(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT)); return;
    default: break;
  }
  FillRect(dc, &client, back);
  switch (kind) {
    case SS_BLACKFRAME: FrameSolid(dc, client, GetSysColor(COLOR_3DDKSHADOW)); return;
    case SS_GRAYFRAME: FrameSolid(dc, client, GetSysColor(COLOR_BTNSHADOW)); return;
    case SS_WHITEFRAME: FrameSolid(dc, client, GetSysColor(COLOR_BTNHIGHLIGHT)); return;
    case SS_ETCHEDHORZ:
      HorizontalLine(dc, 0, client.right, 0, flat::kGroupLine);
      return;
    case SS_ETCHEDVERT:
      VerticalLine(dc, 0, 0, client.bottom, flat::kGroupLine);
      return;
    case SS_ETCHEDFRAME: FrameSolid(dc, client, flat::kGroupLine); return;
    case SS_ICON:
    case SS_BITMAP: PaintImage(h, dc, s, client); return;
    case SS_ENHMETAFILE:
    // These kinds show only the background.
    case SS_USERITEM: return;
    // SS_LEFT and every kind not listed above are drawn as the window text.
    default: PaintText(h, dc, s, client); return;
  }
}

}  // namespace

// State is created on the first message of any kind except WM_NCDESTROY, so every later case can
// use s without a null check. WM_NCDESTROY frees the state and clears the slot before default
// processing runs.
LRESULT StaticWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  StaticState* s = GetControlState<StaticState>(h);
  if (!s && msg != WM_NCDESTROY) {
    s = new StaticState;
    SetControlState(h, s);
  }
  switch (msg) {
    case WM_NCDESTROY:
      delete s;
      SetControlState(h, nullptr);
      return DefWindowProcW(h, msg, wp, lp);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Without SS_NOTIFY, HTTRANSPARENT passes mouse input to the window underneath, so the click
      // cases below only notify when SS_NOTIFY is set.
      return (Style(h) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
      if (Style(h) & SS_NOTIFY) NotifyParent(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (Style(h) & SS_NOTIFY) NotifyParent(h, STN_DBLCLK);
      return 0;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wp);
      // The redraw flag is the low word of lParam. The new font is stored whether or not a redraw
      // is asked for.
      if (LOWORD(static_cast<WPARAM>(lp))) InvalidateRect(h, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(s->font);
    // Reporting the erase as done leaves all background drawing to Paint.
    case WM_ERASEBKGND:
      return 1;
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      // ControlPaint handles both WM_PAINT and WM_PRINTCLIENT, where wp carries the DC to print
      // into.
      ControlPaint paint(h, wp);
      if (paint.dc()) Paint(h, paint.dc(), *s);
      return 0;
    }
    case WM_SETTEXT: {
      // The default procedure stores the text first, so the repaint that follows reads the new
      // text.
      LRESULT r = DefWindowProcW(h, msg, wp, lp);
      InvalidateRect(h, nullptr, FALSE);
      return r;
    }
    case WM_ENABLE:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case STM_SETICON:
    case STM_SETIMAGE: {
      HANDLE old = s->image;
      // STM_SETICON passes the handle in wParam and STM_SETIMAGE passes it in lParam; both share
      // the one image slot. STM_SETIMAGE's image-type argument is not read; the style kind decides
      // how the handle is drawn.
      s->image = reinterpret_cast<HANDLE>(msg == STM_SETICON ? wp : static_cast<WPARAM>(lp));
      InvalidateRect(h, nullptr, FALSE);
      // The previous handle is returned to the caller.
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETICON:
    case STM_GETIMAGE:
      return reinterpret_cast<LRESULT>(s->image);
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

}  // namespace wt
