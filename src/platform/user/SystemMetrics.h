#pragma once
// System values: metrics, the work area, the non-client fonts, a few user settings and the
// desktop-composition flag. The frame metrics are the classic ones (4-pixel sizing frame,
// 3-pixel dialog frame, 23-pixel captions) so that frame arithmetic gives the expected numbers.

#include "platform/gdi/Font.h"
#include "platform/user/UserConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

int GetSystemMetrics(int index);  // 0 for an unknown index

struct NONCLIENTMETRICSW {
  UINT cbSize = sizeof(NONCLIENTMETRICSW);
  int iBorderWidth = 0;
  int iScrollWidth = 0;
  int iScrollHeight = 0;
  int iCaptionWidth = 0;
  int iCaptionHeight = 0;
  LOGFONTW lfCaptionFont;
  int iSmCaptionWidth = 0;
  int iSmCaptionHeight = 0;
  LOGFONTW lfSmCaptionFont;
  int iMenuWidth = 0;
  int iMenuHeight = 0;
  LOGFONTW lfMenuFont;
  LOGFONTW lfStatusFont;
  LOGFONTW lfMessageFont;
  int iPaddedBorderWidth = 0;
};

// SPI_GETWORKAREA (RECT*), SPI_GETNONCLIENTMETRICS (NONCLIENTMETRICSW*), SPI_GETDRAGFULLWINDOWS,
// SPI_GETTOOLTIPANIMATION, SPI_GETTOOLTIPFADE, SPI_GETMENUANIMATION, SPI_GETFLATMENU (BOOL*).
// FALSE for anything else.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, void* pvParam, UINT winIni);

// Monitors: one, the screen; its work area from the screen's host.
struct HMONITOR__;
using HMONITOR = HMONITOR__*;
inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
inline constexpr DWORD MONITORINFOF_PRIMARY = 1;
struct MONITORINFO {
  DWORD cbSize = sizeof(MONITORINFO);
  RECT rcMonitor{};
  RECT rcWork{};
  DWORD dwFlags = 0;
};
// nullptr with MONITOR_DEFAULTTONULL when the point / rectangle / window is off the screen.
HMONITOR MonitorFromPoint(POINT point, DWORD flags);
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);

// Visual styles are not used: windows draw with the system colours (or their skin).
HRESULT SetWindowTheme(HWND hwnd, const char16_t* subAppName, const char16_t* subIdList);
BOOL IsAppThemed();

// Desktop composition: a compositing manager on a real screen, a setting when headless.
HRESULT DwmIsCompositionEnabled(BOOL* enabled);
HRESULT DwmSetWindowAttribute(HWND hwnd, DWORD attribute, const void* value, DWORD size);

}  // namespace wt
