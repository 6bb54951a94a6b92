/*
 * Creates hidden popup windows of one shared class and routes each window's messages, looked up by
 * handle in a static map, to the handler given at construction.
 */
#include "framework/UtilityWindow.h"

#include <unordered_map>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "framework/Exceptions.h"
#include "platform/user/Window.h"
#include "platform/user/DefWindowProc.h"

namespace wt {

namespace {
std::unordered_map<HWND, UtilityWindow*>& Windows() {
  static std::unordered_map<HWND, UtilityWindow*> map;
  return map;
}
}  // namespace

LRESULT UtilityWindow::Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto it = Windows().find(hwnd);
  // Messages that arrive during CreateWindowExW, before the handle is in the map, get the default
  // handling.
  if (it == Windows().end() || !it->second->handler_) return DefWindowProcW(hwnd, msg, wparam, lparam);
  TMessage m{msg, wparam, lparam, 0};
  TWndMethod handler = it->second->handler_;  // the owner may go while its handler runs
  try {
    handler(m);
  } catch (...) {
    Application->HandleException(std::current_exception());
  }
  return m.Result;
}

UtilityWindow::UtilityWindow(TWndMethod handler) : handler_(std::move(handler)) {
  WNDCLASSEXW wc;
  // The class is registered once; later windows reuse it.
  if (!GetClassInfoExW(nullptr, u"TPUtilWindow", &wc)) {
    wc = WNDCLASSEXW();
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = u"TPUtilWindow";
    RegisterClassExW(&wc);
  }
  handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, u"TPUtilWindow", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                            nullptr);
  if (!handle_) throw EOutOfResources(u"Error creating window");
  Windows()[handle_] = this;
}

UtilityWindow::~UtilityWindow() {
  // The map entry goes first, so messages sent while the window is destroyed no longer reach the
  // handler.
  Windows().erase(handle_);
  DestroyWindow(handle_);
}

}  // namespace wt
