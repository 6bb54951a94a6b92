// Messages: sending, posting, the queue order, the pump, timers on the virtual clock, other
// threads.

#include <thread>

#include "UserTestSupport.h"

namespace wt::test {
namespace {

using MessageTest = UserTest;

TEST_F(MessageTest, PostedMessagesComeInOrderAndQuitAfterThem) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  PostMessageW(w, WM_USER + 1, 1, 0);
  PostQuitMessage(3);
  PostMessageW(w, WM_USER + 2, 2, 0);
  MSG m;
  // The filter WM_USER..WM_USER+10 excludes WM_QUIT, so this takes the first user message and then
  // peeks at the second.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
  EXPECT_EQ(m.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER, WM_USER + 10, PM_NOREMOVE));
  EXPECT_EQ(m.message, WM_USER + 2u);
  // With no filter, the second user message still comes first even though the quit was posted
  // before it: the quit waits behind the posted messages.
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, WM_USER + 2u);
  // GetMessageW returns FALSE for WM_QUIT and carries the exit code from PostQuitMessage(3) in
  // wParam.
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), FALSE);
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(MessageTest, GetMessageGivesUpWhenNothingCanArrive) {
  MSG m;
  // With no window, no timer and an empty queue, GetMessageW returns -1 instead of blocking
  // forever.
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), -1);
}

TEST_F(MessageTest, ProcessMessagesHandlesEverythingAndLeavesQuitPending) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  int handled = 0;
  log.SetHandler(w, [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    // The handler reposts until wp reaches 3, so wp 0, 1, 2 and 3 make four messages. The count of
    // 4 shows the pump also takes messages posted while it runs.
    if (m == WM_USER && wp < 3) PostMessageW(h, WM_USER, wp + 1, 0);  // posted while pumping
    if (m == WM_USER) ++handled;
    return false;
  });
  PostMessageW(w, WM_USER, 0, 0);
  EXPECT_TRUE(ProcessMessages());
  EXPECT_EQ(handled, 4);
  PostQuitMessage(0);
  // When ProcessMessages meets the quit it returns false, and the quit is still queued for the
  // GetMessageW below.
  EXPECT_FALSE(ProcessMessages());
  MSG m;
  EXPECT_EQ(GetMessageW(&m, nullptr, 0, 0), FALSE);
}

TEST_F(MessageTest, MessagesToWindowsThatDiedMeanwhileAreDropped) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  PostMessageW(w, WM_USER, 0, 0);
  DestroyWindow(w);
  MSG m;
  EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

TEST_F(MessageTest, SendMessageIsSynchronousAndReentrant) {
  HWND a = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  HWND b = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  log.SetHandler(a, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    *r = wp == 0 ? 1 : 1 + SendMessageW(b, WM_USER, wp - 1, 0);
    return true;
  });
  log.SetHandler(b, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    *r = wp == 0 ? 10 : 10 + SendMessageW(a, WM_USER, wp - 1, 0);
    return true;
  });
  // The sends nest through both windows: a(3) = 1 + b(2) = 1 + 10 + a(1) = 1 + 10 + 1 + b(0) = 1 +
  // 10 + 1 + 10, which is 22.
  EXPECT_EQ(SendMessageW(a, WM_USER, 3, 0), 1 + 10 + 1 + 10);
}

TEST_F(MessageTest, CopyDataTravelsWithItsRecord) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  std::string got;
  log.SetHandler(w, [&](HWND, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
    if (m != WM_COPYDATA) return false;
    auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    got = std::string(static_cast<const char*>(cds->lpData), cds->cbData) + std::to_string(cds->dwData) +
          (wp == 0 ? "" : "!");
    *r = TRUE;
    return true;
  });
  char payload[] = "skin";
  // dwData is 7, cbData is 4, so the string's terminator is not sent, and lpData points at the
  // bytes. A wParam of 0 adds no "!", which gives "skin7".
  COPYDATASTRUCT cds{7, 4, payload};
  EXPECT_EQ(SendMessageW(w, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), TRUE);
  EXPECT_EQ(got, "skin7");
}

TEST_F(MessageTest, TimersFireOnTheVirtualClock) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  std::vector<std::int64_t> ticks;
  log.SetHandler(w, [&](HWND, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_TIMER && wp == 5) ticks.push_back(screen->Now());
    return false;
  });
  std::int64_t start = screen->Now();
  EXPECT_EQ(SetTimer(w, 5, 10, nullptr), 5u);
  // Pumping without advancing the virtual clock fires nothing.
  screen->Pump();
  EXPECT_TRUE(ticks.empty());
  // A 10-unit interval over 100 units gives ten ticks, at start+10 through start+100, and each
  // tick is seen at its own due time.
  screen->Advance(100);
  ASSERT_EQ(ticks.size(), 10u);
  EXPECT_EQ(ticks.front(), start + 10);
  EXPECT_EQ(ticks.back(), start + 100);
  EXPECT_TRUE(KillTimer(w, 5));
  EXPECT_FALSE(KillTimer(w, 5));
  screen->Advance(100);
  EXPECT_EQ(ticks.size(), 10u);
}

// A requested interval of 1 over 50 units yields 5 ticks, so the effective interval here is 10.
TEST_F(MessageTest, TimerIntervalsBelowTheMinimumAreRaised) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  SetTimer(w, 1, 1, nullptr);
  screen->Advance(50);
  EXPECT_EQ(log.Count(w, WM_TIMER), 5);
}

TEST_F(MessageTest, ATimerThatKillsItselfIsSafe) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  int fired = 0;
  log.SetHandler(w, [&](HWND h, UINT m, WPARAM wp, LPARAM, LRESULT*) {
    if (m == WM_TIMER) {
      ++fired;
      // The timer is killed and its window destroyed inside its own WM_TIMER. The remaining 90
      // units of the advance must deliver nothing more.
      KillTimer(h, wp);
      DestroyWindow(h);  // and the window with it
    }
    return false;
  });
  SetTimer(w, 1, 10, nullptr);
  screen->Advance(100);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(MessageTest, TimersDieWithTheirWindow) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  SetTimer(w, 1, 10, nullptr);
  DestroyWindow(w);
  // kNoDeadline here means destroying the window removed its pending timer.
  EXPECT_EQ(NextTimerDue(), kNoDeadline);
}

// This is a global counter because a plain function pointer passed to SetTimer cannot capture.
int procCalls = 0;
void CALLBACK_TimerProc(HWND, UINT, UINT_PTR, DWORD) { ++procCalls; }

TEST_F(MessageTest, TimerProcReplacesTheWindowProcedureAndThreadTimersWork) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  procCalls = 0;
  SetTimer(w, 3, 20, CALLBACK_TimerProc);
  // A thread timer has a null window and id 0, and SetTimer hands back a nonzero id for it.
  UINT_PTR id = SetTimer(nullptr, 0, 20, CALLBACK_TimerProc);
  EXPECT_NE(id, 0u);
  screen->Advance(40);
  // Each 20-unit timer fires twice in 40 units, giving 4 calls. None reaches the window procedure
  // as WM_TIMER, because the procedure given to SetTimer handles them instead.
  EXPECT_EQ(procCalls, 4);
  EXPECT_EQ(log.Count(w, WM_TIMER), 0);
  KillTimer(nullptr, id);
  KillTimer(w, 3);
}

TEST_F(MessageTest, GetMessageWaitsForTheNextTimerOnTheVirtualClock) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  std::int64_t start = screen->Now();
  SetTimer(w, 1, 250, nullptr);
  MSG m;
  // Unlike the empty-queue case, a pending timer makes GetMessageW move the virtual clock forward
  // to the due time and return the WM_TIMER.
  ASSERT_EQ(GetMessageW(&m, nullptr, 0, 0), TRUE);
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(screen->Now(), start + 250);
  KillTimer(w, 1);
}

TEST_F(MessageTest, OtherThreadsPostAndSendThroughTheUserInterfaceThread) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  std::thread::id handledOn;
  log.SetHandler(w, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_USER + 5) return false;
    handledOn = std::this_thread::get_id();
    *r = 77;
    return true;
  });
  LRESULT sent = 0;
  // SendMessageW from the worker blocks until the user-interface thread dispatches it. A value of
  // 77 is nonzero, so the loop below can use sent == 0 as "not served yet".
  std::thread worker([&] {
    PostMessageW(w, WM_USER + 6, 0, 0);
    sent = SendMessageW(w, WM_USER + 5, 0, 0);
  });
  // The user-interface thread keeps taking messages until the worker's call was served.
  for (int i = 0; i < 2000 && sent == 0; ++i) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    // The loop is bounded at 2000 iterations, so a send that is never served fails the test
    // instead of hanging it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  EXPECT_EQ(sent, 77);
  // The handler ran on the test's own thread, not on the worker that sent the message.
  EXPECT_EQ(handledOn, std::this_thread::get_id());
  EXPECT_EQ(log.Count(w, WM_USER + 6), 1);
}

TEST_F(MessageTest, TranslateMessageMakesCharactersFromKeys) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
  SetFocus(w);
  log.Clear();
  screen->Type(u"aB");
  std::vector<WPARAM> chars;
  for (const Seen& s : log.All()) {
    if (s.message == WM_CHAR) chars.push_back(s.wParam);
  }
  EXPECT_EQ(chars, (std::vector<WPARAM>{u'a', u'B'}));
  // Each character appears as key down, character, key up, and the case of "B" is kept in the
  // WM_CHAR.
  EXPECT_EQ(log.Of(w, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
            (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

TEST_F(MessageTest, RegisteredMessagesAreStableAndCaseBlind) {
  UINT a = RegisterWindowMessageW(u"WendtextPing");
  // Registered ids start at 0xC000. Names differing only in case share one id, other names get a
  // different one, and an empty name gets 0.
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(u"wendtextping"), a);
  EXPECT_NE(RegisterWindowMessageW(u"Other"), a);
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
}

TEST_F(MessageTest, MessageOnlyWindowsGetMessagesButAreNeverShown) {
  EnsureTestClass();
  // With HWND_MESSAGE as parent, WS_VISIBLE has no effect: the window never becomes visible or
  // gets a surface layer, yet posted messages still reach it.
  HWND w = CreateWindowExW(0, kTestClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                           nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(IsWindowVisible(w));
  EXPECT_TRUE(GetSurfaceLayers().empty());
  PostMessageW(w, WM_USER, 0, 0);
  screen->Pump();
  EXPECT_EQ(log.Count(w, WM_USER), 1);
  DestroyWindow(w);
}

}  // namespace
}  // namespace wt::test
