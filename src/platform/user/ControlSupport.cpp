/*
 * Gives the standard controls their shared support. This covers per-window state kept in extra
 * window bytes, a default font built on first use, and a process-wide keyboard-cue flag. It also
 * sends WM_COMMAND notifications and WM_CTLCOLOR* colour requests to the parent, and asks the
 * control for its selection colours. Flat drawing helpers paint solid rectangles and anti-aliased
 * shapes through a coverage mask, and two scope guards handle painting. ControlPaint yields the DC
 * to draw on, and BufferedPaint can wrap that DC to draw off-screen and copy back when it is
 * destroyed.
 */
#include "platform/user/ControlSupport.h"

#include <algorithm>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/ShapeRaster.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {
// A single flag for the whole process, not per window: once set, every control reports cues until
// HideKeyboardCues clears it.
bool cues_shown = false;
}

void SetControlState(HWND hwnd, void* state) {
  // The pointer goes into the extra window bytes at offset 0, so the control's class needs at
  // least a pointer's worth of extra bytes.
  SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(state));
}

HFONT DefaultControlFont() {
  // Built on the first call from the message-box font and kept for the program's lifetime. C++
  // runs this initialiser only once, even if first calls overlap, and every caller gets the same
  // handle.
  static HFONT font = [] {
    LOGFONTW lf = MessageLogFont();
    return CreateFontIndirectW(&lf);
  }();
  return font;
}

bool KeyboardCuesShown() { return cues_shown; }

void ShowKeyboardCues(HWND any) {
  // Only the first call after the cues were hidden repaints anything. It invalidates the root
  // window with all its children, so every control there redraws with cues shown.
  if (cues_shown) return;
  cues_shown = true;
  HWND top = GetAncestor(any, GA_ROOT);
  if (top) RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void HideKeyboardCues() { cues_shown = false; }

void NotifyParent(HWND control, UINT code) {
  HWND parent = GetParent(control);
  // Nothing is sent for a window without WS_CHILD, even if it has an owner. The control id is cut
  // to 16 bits so it fits the low word of MAKEWPARAM.
  if (!parent || !(GetWindowLongW(control, GWL_STYLE) & WS_CHILD)) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), static_cast<WORD>(code)),
               reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlColors(HWND control, HDC dc, UINT message) {
  HWND parent = (GetWindowLongW(control, GWL_STYLE) & WS_CHILD) ? GetParent(control) : nullptr;
  HBRUSH brush = nullptr;
  if (parent)
    brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  // A parent that returns a null brush, or no parent at all, leads to system colours. Edits and
  // list boxes get the window colour, and every other message gets the button face.
  if (!brush) {
    bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
    brush = GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
  }
  return brush;
}

SELECTIONCOLORS SelectionColors(HWND control) {
  SELECTIONCOLORS colors;
  colors.back = GetSysColor(COLOR_HIGHLIGHT);
  colors.text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  colors.inactiveBack = flat::kInactiveSelection;
  colors.inactiveText = CLR_INVALID;
  // The control is asked to overwrite a copy of the defaults. A zero reply discards the copy, so
  // only a nonzero answer replaces the colours.
  SELECTIONCOLORS asked = colors;
  if (SendMessageW(control, WM_GETSELECTIONCOLORS, 0, reinterpret_cast<LPARAM>(&asked)) != 0) colors = asked;
  return colors;
}

void FillSolid(HDC dc, const RECT& r, COLORREF color) {
  // DC_BRUSH takes its colour from the DC, so no brush object is created or freed. The DC's brush
  // colour stays changed after the call.
  SetDCBrushColor(dc, color);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void FrameSolid(HDC dc, const RECT& r, COLORREF color) {
  SetDCBrushColor(dc, color);
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// Lines are one-pixel rectangles with an exclusive end: HorizontalLine(dc, 2, 5, 7, c) fills x 2
// to 4 on row 7.
void HorizontalLine(HDC dc, int x0, int x1, int y, COLORREF color) { FillSolid(dc, RECT{x0, y, x1, y + 1}, color); }
void VerticalLine(HDC dc, int x, int y0, int y1, COLORREF color) { FillSolid(dc, RECT{x, y0, x + 1, y1}, color); }

void DrawChevron(HDC dc, const RECT& r, ArrowDirection dir, COLORREF color, int size) {
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  CoverageMask mask(w, h);
  // The shape is centred in the rectangle, and size is half its width. In a 16x16 rect with size
  // 4, Down runs from (4,6) to (8,10) to (12,6) with a 1.3-pixel stroke.
  double cx = w / 2.0, cy = h / 2.0, s = size;
  switch (dir) {
    case ArrowDirection::Down:
      mask.StrokeLine(cx - s, cy - s / 2, cx, cy + s / 2, 1.3);
      mask.StrokeLine(cx, cy + s / 2, cx + s, cy - s / 2, 1.3);
      break;
    case ArrowDirection::Up:
      mask.StrokeLine(cx - s, cy + s / 2, cx, cy - s / 2, 1.3);
      mask.StrokeLine(cx, cy - s / 2, cx + s, cy + s / 2, 1.3);
      break;
    case ArrowDirection::Right:
      mask.StrokeLine(cx - s / 2, cy - s, cx + s / 2, cy, 1.3);
      mask.StrokeLine(cx + s / 2, cy, cx - s / 2, cy + s, 1.3);
      break;
    case ArrowDirection::Left:
      mask.StrokeLine(cx + s / 2, cy - s, cx - s / 2, cy, 1.3);
      mask.StrokeLine(cx - s / 2, cy, cx + s / 2, cy + s, 1.3);
      break;
  }
  BlendMask(dc, r.left, r.top, mask, color);
}

void DrawCheckMark(HDC dc, const RECT& r, COLORREF color) {
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  CoverageMask mask(w, h);
  // Points are fractions of the box, so the tick scales with it. In a 20x20 box it runs (3.6,10.4)
  // to (8,14.8) to (16.4,5.6).
  mask.StrokeLine(w * 0.18, h * 0.52, w * 0.40, h * 0.74, 1.5);
  mask.StrokeLine(w * 0.40, h * 0.74, w * 0.82, h * 0.28, 1.5);
  BlendMask(dc, r.left, r.top, mask, color);
}

void DrawDot(HDC dc, const RECT& r, COLORREF color) {
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  CoverageMask mask(w, h);
  mask.FillCircle(w / 2.0, h / 2.0, std::min(w, h) / 2.0);
  BlendMask(dc, r.left, r.top, mask, color);
}

std::u16string ControlText(HWND hwnd) {
  // DefWindowProcW answers WM_GETTEXT from the window's own text, below any subclass.
  int n = static_cast<int>(DefWindowProcW(hwnd, WM_GETTEXTLENGTH, 0, 0));
  // n + 1 leaves room for the terminator that WM_GETTEXT writes. The string is then cut to the
  // count actually copied, clamped at 0.
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  int got = static_cast<int>(DefWindowProcW(hwnd, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(text.data())));
  text.resize(static_cast<size_t>(std::max(0, got)));
  return text;
}

ControlPaint::ControlPaint(HWND hwnd, WPARAM wParam) : hwnd_(hwnd) {
  // A nonzero wParam is a DC supplied by the sender, as in WM_PRINTCLIENT. Only a DC from
  // BeginPaint is ended in the destructor.
  if (wParam) {
    dc_ = reinterpret_cast<HDC>(wParam);
  } else {
    dc_ = BeginPaint(hwnd, &ps_);
    own_ = true;
  }
}

ControlPaint::~ControlPaint() {
  if (own_) EndPaint(hwnd_, &ps_);
}

BufferedPaint::BufferedPaint(HDC target, int width, int height)
    : target_(target), width_(std::max(1, width)), height_(std::max(1, height)) {
  mem_ = CreateCompatibleDC(target);
  bitmap_ = CreateCompatibleBitmap(target, width_, height_);
  old_ = SelectObject(mem_, bitmap_);
}

BufferedPaint::~BufferedPaint() {
  // The image is copied to the target at (0,0) when the guard ends, so all drawing on the memory
  // DC must be done before then. The old bitmap is reselected first because a bitmap selected into
  // a DC cannot be deleted.
  BitBlt(target_, 0, 0, width_, height_, mem_, 0, 0, SRCCOPY);
  SelectObject(mem_, old_);
  DeleteObject(bitmap_);
  DeleteDC(mem_);
}

void PaintListFrame(HWND h) {
  DWORD ex = static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE));
  // Draws only for WS_BORDER or WS_EX_CLIENTEDGE. The window DC covers the non-client area, so r
  // spans the whole window from 0,0.
  if (!(static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & WS_BORDER) && !(ex & WS_EX_CLIENTEDGE)) return;
  HDC dc = GetWindowDC(h);
  if (!dc) return;
  RECT w;
  GetWindowRect(h, &w);
  RECT r{0, 0, w.right - w.left, w.bottom - w.top};
  FrameSolid(dc, r, IsWindowEnabled(h) ? flat::kListBorder : flat::kDisabledBorder);
  // With a client edge, a second ring one pixel inside the frame is painted in the window colour,
  // matching the client background.
  if (ex & WS_EX_CLIENTEDGE) {
    InflateRect(&r, -1, -1);
    FrameSolid(dc, r, GetSysColor(COLOR_WINDOW));
  }
  ReleaseDC(h, dc);
}

}  // namespace wt
