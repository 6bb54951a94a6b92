#include "skin/frame/TitleHint.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/HintWindow.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timer.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

constexpr UINT_PTR kHintFadeTimer = 0x7A11;  // apart from the hint window's own timers
constexpr UINT kHintFadeInterval = 20;
HWND fading = nullptr;             // the hint window while it fades in
std::int64_t fade_started = 0;

void SetHintAlpha(HWND h, BYTE alpha) {
  const LONG_PTR ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
  if (!(ex & WS_EX_LAYERED)) SetWindowLongPtrW(h, GWL_EXSTYLE, ex | WS_EX_LAYERED);
  SetLayeredWindowAttributes(h, 0, alpha, LWA_ALPHA);
}

// The hint window is shared with every other hint: it is left fully opaque and plain.
void EndFade() {
  if (!fading) return;
  HWND h = fading;
  fading = nullptr;
  KillTimer(h, kHintFadeTimer);
  if (!IsWindow(h)) return;
  const LONG_PTR ex = GetWindowLongPtrW(h, GWL_EXSTYLE);
  if (ex & WS_EX_LAYERED) {
    SetLayeredWindowAttributes(h, 0, 255, LWA_ALPHA);
    SetWindowLongPtrW(h, GWL_EXSTYLE, ex & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
  }
}

void FadeStep(HWND h, UINT, UINT_PTR, DWORD) {
  if (h != fading || !IsWindow(h)) return;
  const std::int64_t elapsed = GetTickCount64() - fade_started;
  if (elapsed >= kTitleHintFadeMs) {
    EndFade();
    return;
  }
  SetHintAlpha(h, static_cast<BYTE>(std::clamp<std::int64_t>(elapsed * 255 / kTitleHintFadeMs, 0, 255)));
}

bool SystemSetting(UINT action) {
  BOOL on = FALSE;
  return SystemParametersInfoW(action, 0, &on, 0) && on;
}

}  // namespace

bool TitleHintFades(std::u16string_view text) {
  return text.size() < kTitleHintFadeLimit && SystemSetting(SPI_GETTOOLTIPANIMATION) && SystemSetting(SPI_GETTOOLTIPFADE);
}

HWND ShowTitleHint(std::u16string_view text, POINT screen) {
  EndFade();
  const bool fade = TitleHintFades(text);
  HWND h = HintWindowHandle();
  // Transparent before it shows, so that the first frame is not a flash of the whole hint.
  if (fade && h && !IsWindowVisible(h)) SetHintAlpha(h, 0);
  h = ShowHint(text, screen, kTitleHintWidth);
  if (!h || text.empty()) return h;
  if (fade) {
    SetHintAlpha(h, 0);
    fading = h;
    fade_started = GetTickCount64();
    SetTimer(h, kHintFadeTimer, kHintFadeInterval, &FadeStep);
  }
  return h;
}

void HideTitleHint() {
  EndFade();
  HideHint();
}

}  // namespace wt
