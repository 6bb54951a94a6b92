#pragma once
// A headless screen installed as the window system's host, with the operations tests and
// demonstrations need: input injected through the same queue as real input, a virtual clock
// that fires timers deterministically, and snapshots. Destroying it destroys the windows that
// are left and puts the built-in host back.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Display.h"
#include "platform/display/headless/HeadlessPresenter.h"
#include "platform/user/HostInput.h"

namespace wt {

class HeadlessScreen {
 public:
  explicit HeadlessScreen(const HeadlessOptions& options = {});
  ~HeadlessScreen();
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  HeadlessPresenter& Presenter() { return presenter_; }
  wt::Display& Display() { return display_; }

  // Handles everything queued (ProcessMessages) and shows the result.
  void Pump();
  // Moves the virtual clock forward by `ms`, stopping at every timer deadline on the way and
  // pumping there, so a 10 ms timer fires ten times in 100 ms.
  void Advance(std::int64_t ms);
  std::int64_t Now() const { return presenter_.NowMs(); }

  // Input; each call queues the events and pumps.
  void MoveMouse(POINT screen);
  void MouseDown(POINT screen, MouseButton button = MouseButton::Left);
  void MouseUp(POINT screen, MouseButton button = MouseButton::Left);
  void Click(POINT screen, MouseButton button = MouseButton::Left);
  void DoubleClick(POINT screen);
  // Press at `from`, move in `steps` steps to `to`, release: all queued before pumping, so a
  // move or size loop started by the press sees the whole drag.
  void Drag(POINT from, POINT to, int steps = 4);
  void Wheel(POINT screen, int delta);
  void KeyDown(UINT virtualKey, char16_t character = 0);
  void KeyUp(UINT virtualKey);
  void Key(UINT virtualKey, char16_t character = 0);  // down and up
  void Type(std::u16string_view text);               // one key per character
  bool DropFiles(POINT screen, const std::vector<std::u16string>& paths);

  // Snapshots (the screen as shown after the last pump).
  const PixelBitmap& Screen() const { return presenter_.Screen(); }
  COLORREF PixelAt(int x, int y) const;  // 0x00BBGGRR
  PixelBitmap CaptureWindow(HWND top) const;  // straight alpha; empty when not shown
  std::u16string SaveScreenPng(std::u16string_view path) const;  // error text, empty on success
  std::u16string SaveWindowPng(HWND top, std::u16string_view path) const;

 private:
  HeadlessPresenter presenter_;
  wt::Display display_;
};

}  // namespace wt
