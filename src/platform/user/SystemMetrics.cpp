// System metrics and parameters.

#include "platform/user/SystemMetrics.h"

#include "platform/gdi/Rect.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "platform/user/WindowHost.h"

namespace wt {

// Most answers are fixed classic values. The screen, work-area, tracking and maximised sizes are
// read from the window host on each call, and unknown indices give 0.
int GetSystemMetrics(int index) {
  RECT screen = GetWindowHost().ScreenRect();
  RECT work = GetWindowHost().WorkArea();
  // The sizing-frame and dialog-frame thicknesses are reused by the maximised and tracking metrics
  // below.
  constexpr int kFrame = 4;
  constexpr int kDlgFrame = 3;
  switch (index) {
    case SM_CXSCREEN: return RectWidth(screen);
    case SM_CYSCREEN: return RectHeight(screen);
    case SM_CXVIRTUALSCREEN: return RectWidth(screen);
    case SM_CYVIRTUALSCREEN: return RectHeight(screen);
    case SM_XVIRTUALSCREEN: return screen.left;
    case SM_YVIRTUALSCREEN: return screen.top;
    case SM_CXFULLSCREEN: return RectWidth(work);
    // The full-screen height leaves out one 23-pixel caption, so a 768-pixel work area gives 745.
    case SM_CYFULLSCREEN: return RectHeight(work) - 23;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CYSMCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kDlgFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 20;
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return 22;
    case SM_CXSMSIZE: return 22;
    case SM_CYSMSIZE: return 22;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXMINTRACK: return 136;
    case SM_CYMINTRACK: return 39;
    // The largest tracking size is the screen plus both sizing frames plus 12, so a
    // 1920-pixel-wide screen gives 1940.
    case SM_CXMAXTRACK: return RectWidth(screen) + 2 * kFrame + 12;
    case SM_CYMAXTRACK: return RectHeight(screen) + 2 * kFrame + 12;
    // A maximised window is the work area plus one frame on each side, which puts its sizing frame
    // just outside the work area. A 1040-pixel-high work area gives 1048.
    case SM_CXMAXIMIZED: return RectWidth(work) + 2 * kFrame;
    case SM_CYMAXIMIZED: return RectHeight(work) + 2 * kFrame;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 28;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_MOUSEPRESENT: return 1;
    case SM_SWAPBUTTON: return 0;
    case SM_CMONITORS: return 1;
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXPADDEDBORDER: return 0;
    default: return 0;
  }
}

// Only pvParam is read; uiParam and the update flags are ignored. A null output pointer fails
// every action.
BOOL SystemParametersInfoW(UINT action, UINT, void* pvParam, UINT) {
  if (!pvParam) return FALSE;
  switch (action) {
    case SPI_GETWORKAREA:
      *static_cast<RECT*>(pvParam) = GetWindowHost().WorkArea();
      return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
      auto* m = static_cast<NONCLIENTMETRICSW*>(pvParam);
      // cbSize must match exactly. A structure of any other size gets FALSE and nothing written.
      if (m->cbSize != sizeof(NONCLIENTMETRICSW)) return FALSE;
      m->iBorderWidth = 1;
      m->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
      m->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
      m->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
      m->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
      m->lfCaptionFont = CaptionLogFont();
      m->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
      m->iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
      m->lfSmCaptionFont = SmallCaptionLogFont();
      // Menu width and menu height both report SM_CYMENU, which is 20.
      m->iMenuWidth = GetSystemMetrics(SM_CYMENU);
      m->iMenuHeight = GetSystemMetrics(SM_CYMENU);
      m->lfMenuFont = MenuLogFont();
      m->lfStatusFont = StatusLogFont();
      m->lfMessageFont = MessageLogFont();
      m->iPaddedBorderWidth = 0;
      return TRUE;
    }
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETTOOLTIPANIMATION:
    case SPI_GETTOOLTIPFADE:
    case SPI_GETMENUANIMATION:
    case SPI_GETFLATMENU:
      *static_cast<BOOL*>(pvParam) = TRUE;
      return TRUE;
    default:
      return FALSE;
  }
}

namespace {
// The single monitor handle is the address of a static byte, so it is stable, unique and never
// null.
char primaryMonitor;  // its address is the one monitor's handle
HMONITOR Primary() { return reinterpret_cast<HMONITOR>(&primaryMonitor); }
}  // namespace

HMONITOR MonitorFromRect(const RECT* rect, DWORD flags) {
  if (!rect) return nullptr;
  RECT screen = GetWindowHost().ScreenRect();
  RECT overlap;
  // Any overlap with the screen gives the primary monitor. With no overlap, any flag other than
  // MONITOR_DEFAULTTONULL still returns it, so DEFAULTTONEAREST and DEFAULTTOPRIMARY behave alike.
  if (IntersectRect(&overlap, rect, &screen) || flags != MONITOR_DEFAULTTONULL) return Primary();
  return nullptr;
}

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  // The point becomes a 1 x 1 rectangle so that IntersectRect can detect it on the screen.
  RECT r{point.x, point.y, point.x + 1, point.y + 1};
  return MonitorFromRect(&r, flags);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT r;
  // A window whose rectangle cannot be read is treated as off screen.
  if (!GetWindowRect(hwnd, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : Primary();
  // A zero-size window is widened to 1 x 1 so that its position still counts toward an overlap.
  if (IsRectEmpty(&r)) r.right = r.left + 1, r.bottom = r.top + 1;
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
  // Only the handle from Primary is accepted. A cbSize smaller than MONITORINFO fails, and a
  // larger one is allowed.
  if (monitor != Primary() || !info || info->cbSize < sizeof(MONITORINFO)) return FALSE;
  info->rcMonitor = GetWindowHost().ScreenRect();
  info->rcWork = GetWindowHost().WorkArea();
  info->dwFlags = MONITORINFOF_PRIMARY;
  return TRUE;
}

HRESULT SetWindowTheme(HWND hwnd, const char16_t*, const char16_t*) {
  return IsWindow(hwnd) ? S_OK : E_INVALIDARG;
}

BOOL IsAppThemed() { return FALSE; }

HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
  if (!enabled) return E_INVALIDARG;
  *enabled = GetWindowHost().CompositionEnabled() ? TRUE : FALSE;
  return S_OK;
}

HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD, const void* value, DWORD) {
  if (!IsWindow(hwnd) || !value) return E_INVALIDARG;
  return S_OK;  // transitions and rendering policies have no effect here
}

}  // namespace wt
