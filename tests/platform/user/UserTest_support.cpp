/*
 * Shared scaffolding for the window-system tests. A single process-wide MessageLog records every
 * message that reaches the test class's procedure and keeps one optional handler per window.
 * TestWindowProc logs the message, runs that handler, and falls back to DefWindowProcW when the
 * handler returns false. MakeWindow registers the class on first use and creates windows of it.
 * The fixture clears the log and handlers and builds a fresh headless screen before each test.
 * Afterwards it clears them again before the screen is destroyed, then checks that no timer is
 * left.
 */
#include "UserTestSupport.h"

#include <algorithm>

namespace wt::test {

MessageLog& MessageLog::Get() {
  static MessageLog log;
  return log;
}

std::vector<UINT> MessageLog::Of(HWND h, std::vector<UINT> only) const {
  std::vector<UINT> out;
  for (const Seen& s : seen_) {
    // A null window matches every recorded message.
    if (h && s.hwnd != h) continue;
    if (!only.empty() && std::find(only.begin(), only.end(), s.message) == only.end()) continue;
    out.push_back(s.message);
  }
  return out;
}

int MessageLog::Count(HWND h, UINT message) const {
  return static_cast<int>(std::count_if(seen_.begin(), seen_.end(), [&](const Seen& s) {
    return (!h || s.hwnd == h) && s.message == message;
  }));
}

void MessageLog::SetHandler(HWND h, Handler handler) {
  // Each window has at most one handler entry; setting another replaces it in place.
  for (auto& [hw, fn] : handlers_) {
    if (hw == h) {
      fn = std::move(handler);
      return;
    }
  }
  handlers_.emplace_back(h, std::move(handler));
}

Handler* MessageLog::HandlerFor(HWND h) {
  for (auto& [hw, fn] : handlers_) {
    // An empty std::function counts as no handler, so the default procedure runs.
    if (hw == h && fn) return &fn;
  }
  return nullptr;
}

void MessageLog::Reset() {
  seen_.clear();
  handlers_.clear();
}

LRESULT TestWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  MessageLog& log = MessageLog::Get();
  log.Record(h, m, w, l);
  if (Handler* fn = log.HandlerFor(h)) {
    Handler copy = *fn;  // the handler may replace itself
    LRESULT result = 0;
    // A handler returning false passes the message on to DefWindowProcW.
    if (copy(h, m, w, l, &result)) return result;
  }
  return DefWindowProcW(h, m, w, l);
}

void EnsureTestClass() {
  WNDCLASSEXW probe;
  // Registration happens once per process; later calls find the class and return.
  if (GetClassInfoExW(nullptr, kTestClass, &probe)) return;
  WNDCLASSEXW wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = TestWindowProc;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  // The background uses the system-colour brush convention: the colour index plus one, cast to
  // HBRUSH.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = kTestClass;
  ASSERT_NE(RegisterClassExW(&wc), 0);
}

HWND MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent, DWORD exStyle, const char16_t* text) {
  EnsureTestClass();
  return CreateWindowExW(exStyle, kTestClass, text, style, x, y, w, h, parent, nullptr, nullptr, nullptr);
}

void UserTest::SetUp() {
  log.Reset();
  screen = std::make_unique<HeadlessScreen>();
}

void UserTest::TearDown() {
  log.Reset();  // handlers may refer to the finished test's locals: the windows die without them
  screen.reset();
  // A timer left running would keep the modal loops of later tests waiting for it.
  EXPECT_EQ(NextTimerDue(), kNoDeadline) << "a timer outlived the test";
}

}  // namespace wt::test
