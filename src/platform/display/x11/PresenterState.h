#pragma once
// Inside the X11 presenter: the state its parts share (connection, native windows, keyboard,
// drops, clipboard, wake-up pipe). X11Presenter.cpp shows windows; X11Events.cpp turns X events
// into input for the window system.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/display/x11/Clipboard.h"
#include "platform/display/x11/DropTarget.h"
#include "platform/display/x11/Keyboard.h"
#include "platform/display/x11/NativeWindow.h"
#include "platform/display/x11/X11Connection.h"
#include "platform/display/x11/X11Presenter.h"

namespace wt {

struct X11Presenter::Impl {
  explicit Impl(const X11Options& options);
  ~Impl();

  // Showing windows (X11Presenter.cpp).
  x11::SurfaceMode Mode() const;
  x11::NativeWindow* NativeOf(HWND hwnd) const;
  HWND HwndOf(::Window xid) const;  // also for a window manager's frame around ours
  void DestroyNative(HWND hwnd);
  void Restack(const std::vector<SurfaceLayer>& layers);
  // Puts the popups that hug an owner (border window below it, glows and covers above it) back
  // next to it: after our own restacking, and whenever the window manager restacks the owner.
  void HugOwners();
  void SyncFocus();
  Cursor CursorFor(HCURSOR cursor);
  void RepaintAll();

  // Events (X11Events.cpp).
  void Dispatch(XEvent& event);
  void OnButton(const XButtonEvent& e);
  void OnKey(XKeyEvent& e);
  void OnFocus(const XFocusChangeEvent& e);
  void OnConfigure(const XConfigureEvent& e);
  void OnClientMessage(const XClientMessageEvent& e);
  void OnProperty(const XPropertyEvent& e);
  void CheckFocusLost();
  void RefuseSizeStates(::Window window);
  bool AcceptsFilesAt(POINT screen) const;

  x11::Connection conn;
  std::unique_ptr<x11::Keyboard> keyboard;
  std::unique_ptr<x11::DropTarget> drop;
  std::unique_ptr<x11::Clipboard> clipboard;
  std::unique_ptr<x11::Clipboard> primary;  // the PRIMARY selection
  ::Window helper = 0;  // unmapped: owns selections, keeps the input context when no window has focus
  int wakeFd = -1;      // eventfd: Wake() from other threads
  std::unordered_map<HWND, std::unique_ptr<x11::NativeWindow>> natives;
  std::unordered_map<::Window, HWND> byXid;
  struct StackEntry {
    HWND window;
    HWND owner;
  };
  std::vector<StackEntry> stack;  // the windows of the last picture, bottom to top
  std::function<void()> repaintAll;
  HCURSOR cursor = nullptr;
  bool cursorSet = false;
  std::unordered_map<unsigned, Cursor> fontCursors;
  Cursor blankCursor = 0;
  HWND captureTop = nullptr;
  HWND focusedActive = nullptr;      // the active window we last gave the X focus to
  unsigned long focusSerial = 0;     // request serial of that focus change
  bool focusCheckPending = false;    // a FocusOut may mean another application took over
  bool dispatching = false;          // inside ProcessPendingEvents
  std::int64_t start = x11::SteadyMs();
};

}  // namespace wt
