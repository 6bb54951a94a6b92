#pragma once
// Inside the window system: the state that input routing and the input calls share.

#include <cstdint>

#include "platform/user/UserTypes.h"

namespace wt::detail {

struct MouseTracking {
  HWND hwnd = nullptr;
  DWORD flags = 0;          // TME_LEAVE, TME_HOVER, TME_NONCLIENT
  DWORD hoverTime = 400;
  std::int64_t hoverStart = 0;
  POINT hoverPoint{};
};

struct InputState {
  POINT cursor{};
  BYTE keys[256] = {};  // 0x80 down, 0x01 toggled
  char16_t keyChars[256] = {};
  MouseTracking tracking;
  // Where the pointer was last routed: leave tracking compares against it.
  HWND lastTarget = nullptr;
  int lastHit = 0;
  // The previous press, for double clicks.
  HWND clickWindow = nullptr;
  UINT clickMessage = 0;
  std::int64_t clickTime = 0;
  POINT clickPoint{};
  bool lastWasDouble = false;
};

InputState& Input();
// Posts the leave message of an active TME_LEAVE tracking and ends it.
void EndLeaveTracking();
// Checks the hover timer of TME_HOVER tracking; posts WM_MOUSEHOVER when due.
void CheckHover();

}  // namespace wt::detail
