/*
 * Keeps one shared hint popup and draws it. ShowHint creates the popup on first use, sets the text
 * as its window text, sizes it with CalcHintSize and places it on the work area. HintWindowProc
 * paints that text and lets mouse input and activation pass through. The handle lives in `hint`
 * and is cleared on WM_NCDESTROY, so the next ShowHint creates a new window.
 */
#include "platform/user/HintWindow.h"

#include <algorithm>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/StandardControls.h"
#include "platform/user/Window.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

constexpr int kPadX = 4;
constexpr int kPadY = 2;
constexpr int kCursorHeight = 20;
HWND hint = nullptr;
std::u16string hint_text;

constexpr UINT kFormat = kHintTextFormat;

}  // namespace

// Insets the client rectangle by the one-pixel frame plus the padding; a client of 0,0,100,30
// gives 5,3,95,27.
RECT HintTextRect(const RECT& r) {
  return RECT{r.left + 1 + kPadX, r.top + 1 + kPadY, r.right - 1 - kPadX, r.bottom - 1 - kPadY};
}

SIZE CalcHintSize(std::u16string_view text, int maxWidth) {
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, DefaultControlFont());
  RECT r{0, 0, maxWidth, 0};
  DrawTextW(dc, text, &r, kFormat | DT_CALCRECT);
  DeleteDC(dc);
  // DT_CALCRECT grows r to the wrapped text's extent; padding and the two frame pixels are then
  // added, so a 120 by 16 text gives a 130 by 22 box.
  return SIZE{r.right + 2 * kPadX + 2, r.bottom + 2 * kPadY + 2};
}

LRESULT HintWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCHITTEST:
      // The hint takes no mouse input; it passes to whatever lies below.
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      // Painting fills the whole client area, so erasing is skipped.
      return 1;
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      ControlPaint paint(h, wp);
      if (!paint.dc()) return 0;
      RECT r;
      GetClientRect(h, &r);
      BufferedPaint buffer(paint.dc(), r.right, r.bottom);
      HDC dc = buffer.dc();
      FillSolid(dc, r, GetSysColor(COLOR_INFOBK));
      FrameSolid(dc, r, RGB(118, 118, 118));
      SelectObject(dc, DefaultControlFont());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
      RECT t = HintTextRect(r);
      DrawTextW(dc, GetWindowTextString(h), &t, kFormat);
      return 0;
    }
    case WM_NCDESTROY:
      if (h == hint) hint = nullptr;
      return DefWindowProcW(h, msg, wp, lp);
    default:
      return DefWindowProcW(h, msg, wp, lp);
  }
}

namespace {
constexpr int kScreenMargin = 4;  // room kept beside a hint as wide as the screen
}  // namespace

HWND ShowHint(std::u16string_view text, POINT screen, int maxWidth) {
  if (text.empty()) {
    HideHint();
    return hint;
  }
  RegisterStandardControls();
  if (!hint) {
    hint = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kHintWindowClass, nullptr, WS_POPUP, 0,
                           0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!hint) return nullptr;
  }
  // The copy in hint_text gives SetWindowTextW a null-terminated string, which a string_view need
  // not be.
  hint_text = std::u16string(text);
  SetWindowTextW(hint, hint_text.c_str());
  RECT work = GetWindowHost().WorkArea();
  SIZE size = CalcHintSize(text, maxWidth);
  // A text too long for the screen at that width (the longest paths) gets the screen's width.
  const int screenWidth = static_cast<int>(work.right - work.left) - 2 * kScreenMargin - 2 * kPadX - 2;
  if (size.cy > work.bottom - work.top && screenWidth > maxWidth) size = CalcHintSize(text, screenWidth);
  // The max keeps the clamp range valid when the hint is wider than the work area; the hint then
  // starts at work.left.
  int x = std::clamp<int>(screen.x, work.left, std::max<int>(work.left, work.right - size.cx));
  int y = screen.y;
  // When it does not fit below, it moves above the point by its height plus kCursorHeight: with a
  // work-area bottom of 1000, y 990 and height 22, y becomes 948.
  if (y + size.cy > work.bottom) y = screen.y - size.cy - kCursorHeight;
  y = std::clamp<int>(y, work.top, std::max<int>(work.top, work.bottom - size.cy));
  SetWindowPos(hint, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // Repaints even when the size is unchanged, since the text may differ.
  InvalidateRect(hint, nullptr, FALSE);
  return hint;
}

HWND ShowHintAtCursor(std::u16string_view text) {
  POINT p{};
  GetCursorPos(&p);
  return ShowHint(text, POINT{p.x, p.y + kCursorHeight});
}

void HideHint() {
  if (hint && IsWindowVisible(hint)) ShowWindow(hint, SW_HIDE);
}

HWND HintWindowHandle() { return hint; }

}  // namespace wt
