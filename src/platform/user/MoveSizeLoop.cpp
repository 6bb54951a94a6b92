// The move and size loops of WM_SYSCOMMAND and the tracking of caption buttons.

#include "platform/user/MoveSizeLoop.h"

#include <algorithm>

#include "platform/gdi/Rect.h"
#include "platform/user/Hook.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/NonClient.h"
#include "platform/user/Timer.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowPos.h"

namespace wt::detail {

namespace {

// Move applies a new position, Done applies it and ends, Cancel restores the original rectangle,
// Starved means no input can ever arrive, and None is ignored.
enum class LoopEvent { Move, Done, Cancel, Starved, None };

// Takes the next message of the modal loop; other messages are dispatched as usual.
LoopEvent NextEvent(HWND hwnd, POINT* pt, bool keyboard, POINT* keyStep) {
  MSG m;
  // With an empty queue, presents and waits; None lets the caller loop again.
  if (!PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    GetWindowHost().Present();
    if (!GetWindowHost().WaitForInput(NextTimerDue())) return LoopEvent::Starved;  // nothing will come
    return LoopEvent::None;
  }
  // If the capture moved elsewhere or the window is gone, the message is handled normally (WM_QUIT
  // is re-posted) and the loop cancels.
  if (GetCapture() != hwnd || !Find(hwnd)) {
    if (m.message != WM_QUIT) DispatchMessageW(&m);
    else PostQuitMessage(static_cast<int>(m.wParam));
    return LoopEvent::Cancel;
  }
  switch (m.message) {
    case WM_QUIT:
      PostQuitMessage(static_cast<int>(m.wParam));
      return LoopEvent::Cancel;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      // In keyboard mode the pointer does not move the window.
      if (keyboard) return LoopEvent::None;
      *pt = m.pt;
      return LoopEvent::Move;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      *pt = m.pt;
      return LoopEvent::Done;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Each arrow key moves the window, or an edge, 8 pixels.
      switch (m.wParam) {
        case VK_ESCAPE: return LoopEvent::Cancel;
        case VK_RETURN: return LoopEvent::Done;
        case VK_LEFT: *keyStep = POINT{-8, 0}; return LoopEvent::Move;
        case VK_RIGHT: *keyStep = POINT{8, 0}; return LoopEvent::Move;
        case VK_UP: *keyStep = POINT{0, -8}; return LoopEvent::Move;
        case VK_DOWN: *keyStep = POINT{0, 8}; return LoopEvent::Move;
        default: return LoopEvent::None;
      }
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return LoopEvent::None;
    default:
      // Other messages, such as paints and timers, keep being dispatched during the drag.
      DispatchMessageW(&m);
      return LoopEvent::None;
  }
}

// The r argument is replaced by orig. Only the edges named by WMSZ_* move by the offset; for
// WMSZ_BOTTOMRIGHT with dx 10 and dy 5, right grows 10 and bottom grows 5.
RECT ApplySize(RECT r, const RECT& orig, UINT edge, int dx, int dy) {
  r = orig;
  bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  if (left) r.left += dx;
  if (right) r.right += dx;
  if (top) r.top += dy;
  if (bottom) r.bottom += dy;
  return r;
}

// Clamps the width and height to the tracking limits while the edge opposite the dragged one stays
// put. With a minimum width of 100 and a left-edge drag leaving 80, left becomes right - 100.
RECT ClampSize(RECT r, const MINMAXINFO& mmi, UINT edge) {
  int w = std::clamp<int>(RectWidth(r), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
  int h = std::clamp<int>(RectHeight(r), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
  bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  if (left) r.left = r.right - w;
  else r.right = r.left + w;
  if (top) r.top = r.bottom - h;
  else r.bottom = r.top + h;
  return r;
}

}  // namespace

// Maximised windows cannot move. Minimised, maximised and non-thick-frame windows cannot size.
void RunMoveSizeLoop(Window* w, WPARAM command, POINT start) {
  HWND hwnd = w->handle;
  bool size = (command & 0xFFF0) == SC_SIZE;
  UINT edge = static_cast<UINT>(command & 0x000F);
  bool keyboard = edge == 0;
  if (size && (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  if (!size && (w->style & WS_MAXIMIZE)) return;  // a maximised window stays put
  if (size && !(w->style & WS_THICKFRAME)) return;
  // A keyboard size grows from the bottom-right corner.
  if (size && keyboard) edge = WMSZ_BOTTOMRIGHT;

  RECT orig = w->rect;
  // A non-zero answer from a CBT hook vetoes the loop.
  if (CallCbtHooks(HCBT_MOVESIZE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&orig)) != 0) {
    return;
  }
  MINMAXINFO mmi{};
  if (size) GetMinMaxInfo(w, &mmi);
  // Every send can destroy the window, so it is looked up again after each one.
  if (!Find(hwnd)) return;
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  if (!Find(hwnd)) return;
  SetCapture(hwnd);
  POINT cursor = start;
  if (keyboard) GetCursorPos(&cursor);
  POINT keyOffset{0, 0};

  for (;;) {
    POINT pt = cursor;
    POINT step{0, 0};
    LoopEvent e = NextEvent(hwnd, &pt, keyboard, &step);
    Window* cur = Find(hwnd);
    if (!cur) return;
    if (e == LoopEvent::None) continue;
    if (e == LoopEvent::Starved) break;  // the window stays where the last move put it
    if (e == LoopEvent::Cancel) {
      SetWindowPos(hwnd, nullptr, orig.left, orig.top, RectWidth(orig), RectHeight(orig),
                   SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    if (keyboard) {
      keyOffset.x += step.x;
      keyOffset.y += step.y;
    } else {
      // Mouse offsets are measured from the starting point each time, while keyboard steps add up.
      keyOffset = POINT{pt.x - start.x, pt.y - start.y};
    }
    RECT r;
    if (size) {
      r = ApplySize(orig, orig, edge, keyOffset.x, keyOffset.y);
      // WM_SIZING may adjust r before the tracking limits are applied; WM_MOVING may adjust the
      // moved rectangle, which is not clamped.
      SendMessageW(hwnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&r));
      if (!Find(hwnd)) return;
      r = ClampSize(r, mmi, edge);
    } else {
      r = orig;
      OffsetRect(&r, keyOffset.x, keyOffset.y);
      SendMessageW(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
      if (!Find(hwnd)) return;
    }
    // A Done event whose rectangle already matches the window skips SetWindowPos.
    if (e == LoopEvent::Move || !EqualRect(&r, &cur->rect)) {
      SetWindowPos(hwnd, nullptr, r.left, r.top, RectWidth(r), RectHeight(r),
                   SWP_NOZORDER | SWP_NOACTIVATE | (size ? 0 : SWP_NOSIZE));
    }
    if (e == LoopEvent::Done) break;
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (Find(hwnd)) SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

// Keeps the capture until release or cancel. Returns true only if the release point still hits the
// same button.
bool TrackCaptionButton(Window* w, int hit, POINT start) {
  HWND hwnd = w->handle;
  SetCapture(hwnd);
  POINT pt = start;
  bool released = false;
  for (;;) {
    POINT step{};
    LoopEvent e = NextEvent(hwnd, &pt, false, &step);
    if (!Find(hwnd)) return false;
    if (e == LoopEvent::Cancel || e == LoopEvent::Starved) break;
    if (e == LoopEvent::Done) {
      released = DefaultHitTest(Find(hwnd), pt) == hit;
      break;
    }
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  return released;
}

}  // namespace wt::detail
