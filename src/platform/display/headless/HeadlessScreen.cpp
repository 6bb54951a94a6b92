// The headless screen as tests and demonstrations use it.

#include "platform/display/headless/HeadlessScreen.h"

#include "platform/gdi/ImageCodecs.h"
#include "platform/user/Message.h"
#include "platform/user/Timer.h"
#include "platform/user/Window.h"
#include "platform/user/UserConstants.h"

namespace wt {

// presenter_ is declared before display_, so it is constructed first and display_ can hold a
// reference to it.
HeadlessScreen::HeadlessScreen(const HeadlessOptions& options) : presenter_(options), display_(presenter_) {
  display_.Install();
}

HeadlessScreen::~HeadlessScreen() {
  DestroyAllWindows();
  MSG m;
  // Messages left by destroying the windows are drained before the host changes, so none reach the
  // built-in host.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  display_.Uninstall();
}

void HeadlessScreen::Pump() { ProcessMessages(); }

void HeadlessScreen::Advance(std::int64_t ms) {
  std::int64_t target = presenter_.NowMs() + ms;
  // Each pass jumps the clock to the next due timer and pumps, so a 10 ms timer in Advance(100)
  // fires at each 10 ms step; the guard stops after a million stops.
  for (int guard = 0; guard < 1000000; ++guard) {
    std::int64_t next = NextTimerDue();
    if (next == kNoDeadline || next > target) break;
    presenter_.SetClock(next);
    ProcessMessages();
  }
  // The clock ends at the target even when no timer was due, and is pumped once more there.
  presenter_.SetClock(target);
  ProcessMessages();
}

void HeadlessScreen::MoveMouse(POINT p) {
  QueueMouseMove(p);
  Pump();
}

void HeadlessScreen::MouseDown(POINT p, MouseButton b) {
  // The move is queued before the press, so the press is handled with the pointer already at p.
  QueueMouseMove(p);
  QueueMouseButton(b, true, p);
  Pump();
}

void HeadlessScreen::MouseUp(POINT p, MouseButton b) {
  QueueMouseMove(p);
  QueueMouseButton(b, false, p);
  Pump();
}

void HeadlessScreen::Click(POINT p, MouseButton b) {
  QueueMouseMove(p);
  QueueMouseButton(b, true, p);
  QueueMouseButton(b, false, p);
  Pump();
}

void HeadlessScreen::DoubleClick(POINT p) {
  QueueMouseMove(p);
  for (int i = 0; i < 2; ++i) {
    QueueMouseButton(MouseButton::Left, true, p);
    QueueMouseButton(MouseButton::Left, false, p);
  }
  Pump();
}

void HeadlessScreen::Drag(POINT from, POINT to, int steps) {
  // At least one move is made, so the release always follows a move to `to`.
  steps = std::max(1, steps);
  QueueMouseMove(from);
  QueueMouseButton(MouseButton::Left, true, from);
  for (int i = 1; i <= steps; ++i) {
    // Integer interpolation; from (0, 0) to (10, 5) in 4 steps gives (2, 1), (5, 2), (7, 3), (10,
    // 5), so the last move lands exactly on `to`.
    QueueMouseMove(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  }
  QueueMouseButton(MouseButton::Left, false, to);
  Pump();
}

void HeadlessScreen::Wheel(POINT p, int delta) {
  QueueMouseWheel(delta, p);
  Pump();
}

void HeadlessScreen::KeyDown(UINT vk, char16_t ch) {
  QueueKey(vk, true, ch);
  Pump();
}

void HeadlessScreen::KeyUp(UINT vk) {
  QueueKey(vk, false, 0);
  Pump();
}

void HeadlessScreen::Key(UINT vk, char16_t ch) {
  QueueKey(vk, true, ch);
  QueueKey(vk, false, 0);
  Pump();
}

void HeadlessScreen::Type(std::u16string_view text) {
  for (char16_t c : text) {
    // Lower-case letters map to the upper-case virtual key ('a' gives 'A'), while digits and
    // capitals use their own code; no Shift key is queued, so the character is carried by the ch
    // argument.
    UINT vk = (c >= u'a' && c <= u'z') ? static_cast<UINT>(c - u'a' + 'A')
              : (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ? static_cast<UINT>(c)
              : c == u' ' ? VK_SPACE : c == u'\r' ? VK_RETURN : 0xE5;  // others: a "processed" key
    QueueKey(vk, true, c);
    QueueKey(vk, false, 0);
  }
  Pump();
}

bool HeadlessScreen::DropFiles(POINT p, const std::vector<std::u16string>& paths) {
  // The result comes from queuing; the pump runs whether or not the drop was accepted.
  bool ok = QueueFileDrop(p, paths);
  Pump();
  return ok;
}

COLORREF HeadlessScreen::PixelAt(int x, int y) const {
  const PixelBitmap& s = presenter_.Screen();
  if (x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) return CLR_INVALID;
  std::uint32_t p = s.Row32(y)[x];
  // The screen pixel is BGRA; red moves from bits 16–23 to the low byte of the COLORREF, and alpha
  // is dropped.
  return RGB(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
}

PixelBitmap HeadlessScreen::CaptureWindow(HWND top) const {
  SurfaceLayer layer;
  if (!GetSurfaceLayer(top, &layer)) return PixelBitmap();
  return RenderLayer(layer);
}

std::u16string HeadlessScreen::SaveScreenPng(std::u16string_view path) const {
  // The composed screen is always opaque.
  return SavePngFile(presenter_.Screen(), path, PngAlpha::Opaque);
}

std::u16string HeadlessScreen::SaveWindowPng(HWND top, std::u16string_view path) const {
  PixelBitmap image = CaptureWindow(top);
  // Follows SavePngFile's convention: error text is returned and an empty string means success.
  if (image.Empty()) return u"The window is not shown.";
  return SavePngFile(image, path, PngAlpha::Keep);
}

}  // namespace wt
