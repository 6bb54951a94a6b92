#pragma once
// A hidden window (class "TPUtilWindow") that hands its messages to a function: timers and
// other non-visual components receive platform messages through one.

#include <functional>

#include "framework/Messages.h"

namespace wt {

class UtilityWindow {
 public:
  explicit UtilityWindow(TWndMethod handler);
  ~UtilityWindow();
  UtilityWindow(const UtilityWindow&) = delete;
  UtilityWindow& operator=(const UtilityWindow&) = delete;

  HWND Handle() const { return handle_; }

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
  HWND handle_ = nullptr;
  TWndMethod handler_;
};

}  // namespace wt
