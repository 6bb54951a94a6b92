#pragma once
// Shared helpers of the window-system tests: a headless screen per test, a class whose
// procedure records messages, and a way to give single windows their own handlers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/User.h"

namespace wt::test {

// One recorded message.
struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Handler of a test window: return true and set *result to answer; false passes the message to
// DefWindowProcW.
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;

// The log and handlers live in one place for all test windows.
class MessageLog {
 public:
  static MessageLog& Get();
  void Clear() { seen_.clear(); }
  void Record(HWND h, UINT m, WPARAM w, LPARAM l) { seen_.push_back(Seen{h, m, w, l}); }
  const std::vector<Seen>& All() const { return seen_; }
  // Messages of one window (all windows with nullptr), only the given numbers (all when empty).
  std::vector<UINT> Of(HWND h, std::vector<UINT> only = {}) const;
  int Count(HWND h, UINT message) const;
  void SetHandler(HWND h, Handler handler);
  Handler* HandlerFor(HWND h);
  void Reset();

 private:
  std::vector<Seen> seen_;
  std::vector<std::pair<HWND, Handler>> handlers_;
};

// The class "WtTestWindow": logs every message, runs the window's handler, else the default.
LRESULT TestWindowProc(HWND, UINT, WPARAM, LPARAM);
void EnsureTestClass();
inline constexpr const char16_t* kTestClass = u"WtTestWindow";

// A top-level or child test window.
HWND MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, DWORD exStyle = 0,
                const char16_t* text = u"Test");

// Fixture: a fresh headless screen for each test.
class UserTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<HeadlessScreen> screen;
  MessageLog& log = MessageLog::Get();
};

}  // namespace wt::test
