// Sending, posting, the queue and the message loop.

#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/user/ClockWait.h"
#include "platform/user/Message.h"
#include "platform/user/MessageQueueInternal.h"
#include "platform/user/Timer.h"
#include "platform/user/UserConstants.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowObject.h"

namespace wt {

namespace {

// A SendMessageW made from a worker thread. It carries the call's arguments and a promise that the
// UI thread fulfils with the window procedure's result while the sender blocks on the matching
// future.
struct CrossThreadSend {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::promise<LRESULT> result;
};

// The one queue, on the UI thread. posted and sends are guarded by mutex. quitPending and quitCode
// hold a PostQuitMessage until the queue is drained. last is the most recently removed message,
// for GetMessageTime and GetMessagePos. crossDepth counts cross-thread sends being run, and
// pumpPass counts ProcessMessages passes.
struct Queue {
  std::mutex mutex;
  std::deque<MSG> posted;
  std::deque<std::shared_ptr<CrossThreadSend>> sends;
  bool quitPending = false;
  int quitCode = 0;
  std::thread::id uiThread = std::this_thread::get_id();
  MSG last{};
  int crossDepth = 0;
  int pumpPass = 0;
};

Queue& Q() {
  // Created on first use and never deleted, so no destructor runs at exit. uiThread is whichever
  // thread first reaches this.
  static Queue* q = new Queue;
  return *q;
}

bool InRange(UINT message, UINT min, UINT max) {
  // min and max both 0 mean no filter; otherwise the range is inclusive.
  if (min == 0 && max == 0) return true;
  return message >= min && message <= max;
}

// A null filter matches everything, and -1 matches only thread messages. Any other filter matches
// that window or any descendant, found by walking the parent chain. An unknown handle on either
// side never matches.
bool WindowMatches(HWND target, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return target == nullptr;
  if (target == filter) return true;
  detail::Window* w = detail::Find(target);
  detail::Window* f = detail::Find(filter);
  if (!w || !f) return false;
  for (detail::Window* a = w->parent; a; a = a->parent) {
    if (a == f) return true;
  }
  return false;
}

// Sends are taken one at a time and the mutex is released before each call, so a send made from
// inside the call can queue more work. crossDepth makes InSendMessage report TRUE during the call,
// and set_value releases the blocked sender.
void RunCrossThreadSends() {
  Queue& q = Q();
  for (;;) {
    std::shared_ptr<CrossThreadSend> item;
    {
      std::lock_guard lock(q.mutex);
      if (q.sends.empty()) return;
      item = q.sends.front();
      q.sends.pop_front();
    }
    ++q.crossDepth;
    LRESULT r = SendMessageW(item->hwnd, item->message, item->wParam, item->lParam);
    --q.crossDepth;
    item->result.set_value(r);
  }
}

}  // namespace

namespace detail {

void StampMessage(MSG* msg) {
  msg->time = static_cast<DWORD>(GetWindowHost().NowMs());
  POINT p{};
  GetCursorPosition(&p);
  msg->pt = p;
}

int CurrentPumpPass() { return Q().pumpPass; }

}  // namespace detail

// True on the thread that first touched the queue.
bool IsUserInterfaceThread() { return std::this_thread::get_id() == Q().uiThread; }

// Hashes the std::thread id and masks it to 31 bits, so the value is non-negative as a signed
// 32-bit number.
DWORD GetCurrentThreadId() {
  return static_cast<DWORD>(std::hash<std::thread::id>{}(std::this_thread::get_id()) & 0x7FFFFFFF);
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // From another thread, the call is queued and the caller blocks until the UI thread runs it in a
  // peek. Wake rouses a loop waiting for input.
  if (!IsUserInterfaceThread()) {
    auto item = std::make_shared<CrossThreadSend>();
    item->hwnd = hwnd;
    item->message = message;
    item->wParam = wParam;
    item->lParam = lParam;
    auto future = item->result.get_future();
    {
      std::lock_guard lock(Q().mutex);
      Q().sends.push_back(item);
    }
    GetWindowHost().Wake();
    return future.get();
  }
  detail::Window* w = detail::Find(hwnd);
  // Unknown windows and windows without a procedure give 0.
  if (!w || !w->proc) return 0;
  // The Hold handle keeps the window record alive while its procedure runs.
  auto hold = detail::Hold(w);  // the record outlives a DestroyWindow from inside the call
  return w->proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!proc) return 0;
  return proc(hwnd, message, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // A broadcast reaches each direct child of the desktop, and is refused from other threads.
  if (hwnd == HWND_BROADCAST) {
    if (!IsUserInterfaceThread()) return FALSE;
    for (detail::Window* t : detail::GetState().desktop->children) {
      PostMessageW(t->handle, message, wParam, lParam);
    }
    return TRUE;
  }
  // On the UI thread, a post to a dead window fails at once. From a worker it is queued, and the
  // peek later drops it.
  if (hwnd && IsUserInterfaceThread() && !detail::Find(hwnd)) return FALSE;
  MSG m;
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  // Time and pointer position are stamped only for posts made on the UI thread.
  if (IsUserInterfaceThread()) detail::StampMessage(&m);
  {
    std::lock_guard lock(Q().mutex);
    Q().posted.push_back(m);
  }
  // Only a worker needs to wake the host; the UI thread reaches the queue on its own next peek.
  if (!IsUserInterfaceThread()) GetWindowHost().Wake();
  return TRUE;
}

// The thread id is ignored; the message joins the single queue with a null window.
BOOL PostThreadMessageW(DWORD, UINT message, WPARAM wParam, LPARAM lParam) {
  return PostMessageW(nullptr, message, wParam, lParam);
}

// Sets a flag instead of queuing a message. A peek reports it only when no posted message or input
// matches, and a second call overwrites the code.
void PostQuitMessage(int exitCode) {
  Queue& q = Q();
  q.quitPending = true;
  q.quitCode = exitCode;
}

namespace {

// Order of service: cross-thread sends, due clock waits, host input polling, posted messages and
// input, then quit, then paint, then timers. timerCutoff limits timers to those due by then.
// onePaintPerPass skips windows already painted in the current pump pass.
bool PeekInternal(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove, std::int64_t timerCutoff,
                  bool onePaintPerPass) {
  if (!msg) return FALSE;
  Queue& q = Q();
  RunCrossThreadSends();
  // Workers whose wait on a virtual clock is over hand their call over first (see ClockWait).
  ClockWait::ReleaseDue(GetWindowHost().NowMs());
  GetWindowHost().PollInput();
  bool take = (remove & PM_REMOVE) != 0;

  // Posted messages (those for windows that died meanwhile are dropped), then input. Turning
  // input into messages may post more (a drop), so posted messages are looked at again.
  for (int round = 0; round < 2; ++round) {
    {
      std::unique_lock lock(q.mutex);
      for (auto it = q.posted.begin(); it != q.posted.end();) {
        // Messages for windows destroyed since posting are discarded here, whatever the filter.
        if (it->hwnd && !detail::Find(it->hwnd)) {
          it = q.posted.erase(it);
          continue;
        }
        if (WindowMatches(it->hwnd, hwnd) && InRange(it->message, min, max)) {
          *msg = *it;
          if (take) q.posted.erase(it);
          // The lock is dropped before q.last is updated and before returning.
          lock.unlock();
          if (take) q.last = *msg;
          return true;
        }
        ++it;
      }
    }
    if (detail::TakeInputMessage(msg, hwnd, min, max, take)) {
      if (take) q.last = *msg;
      return true;
    }
  }
  // Quit comes only after posted messages and input, so work queued before PostQuitMessage is
  // still delivered.
  if (q.quitPending && InRange(WM_QUIT, min, max)) {
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(q.quitCode);
    detail::StampMessage(msg);
    if (take) q.quitPending = false;
    return true;
  }
  if (InRange(WM_PAINT, min, max)) {
    // A pass of -1 turns off the one-paint-per-pass skip; DispatchMessageW records each window's
    // lastPaintPass for it.
    if (HWND p = detail::FindWindowToPaint(hwnd, onePaintPerPass ? q.pumpPass : -1)) {
      *msg = MSG{};
      msg->hwnd = p;
      msg->message = WM_PAINT;
      detail::StampMessage(msg);
      if (take) q.last = *msg;
      return true;
    }
  }
  // Timers are lowest priority, taken only when nothing else matches.
  if (InRange(WM_TIMER, min, max) && detail::TakeTimerMessage(hwnd, take, timerCutoff, msg)) {
    detail::StampMessage(msg);
    if (take) q.last = *msg;
    return true;
  }
  return false;
}

}  // namespace

BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove) {
  // The cutoff is the current time, so any timer already due can be returned.
  return PeekInternal(msg, hwnd, min, max, remove, GetWindowHost().NowMs(), false) ? TRUE : FALSE;
}

// Returns FALSE for WM_QUIT. It returns -1 for a null msg, or when the host says no input can
// arrive and one last peek finds nothing.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT min, UINT max) {
  if (!msg) return -1;
  for (;;) {
    if (PeekMessageW(msg, hwnd, min, max, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    // Shows what has been drawn before blocking, then sleeps until input or the next timer.
    GetWindowHost().Present();
    if (!GetWindowHost().WaitForInput(NextTimerDue())) {
      // Nothing can ever arrive: give up rather than hang.
      if (!PeekMessageW(msg, hwnd, min, max, PM_REMOVE)) {
        *msg = MSG{};
        return -1;
      }
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
  }
}

// Returns at once if anything is waiting; otherwise presents and waits until input or the next
// timer.
BOOL WaitMessage() {
  MSG m;
  if (PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
  GetWindowHost().Present();
  return GetWindowHost().WaitForInput(NextTimerDue()) ? TRUE : FALSE;
}

// Only key-downs that produced a character make a WM_CHAR or WM_SYSCHAR. The copy keeps the key's
// window, time and position.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
  char16_t ch = detail::CharacterForKey(static_cast<UINT>(msg->wParam));
  if (!ch) return FALSE;
  UINT charMessage = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  MSG m = *msg;
  m.message = charMessage;
  m.wParam = ch;
  std::lock_guard lock(Q().mutex);
  Q().posted.push_front(m);  // the character comes right after its key
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  // Without a window, only a timer with a callback is acted on. TimerExists ensures a queued tick
  // of a killed timer does nothing.
  if (!msg || !msg->hwnd) {
    if (msg && msg->message == WM_TIMER && msg->lParam) {
      auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
      if (detail::TimerExists(nullptr, msg->wParam, proc)) proc(nullptr, WM_TIMER, msg->wParam, msg->time);
    }
    return 0;
  }
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    if (detail::TimerExists(msg->hwnd, msg->wParam, proc)) {
      proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    }
    return 0;
  }
  // paintValidated is cleared before the handler and tested after it. A handler that never
  // validates still gets its region validated, so the same paint is not returned again. The window
  // is looked up afresh because the handler may destroy it.
  if (msg->message == WM_PAINT) {
    detail::Window* w = detail::Find(msg->hwnd);
    if (!w) return 0;
    w->paintValidated = false;
    w->lastPaintPass = Q().pumpPass;
    LRESULT r = SendMessageW(msg->hwnd, WM_PAINT, msg->wParam, msg->lParam);
    detail::Window* after = detail::Find(msg->hwnd);
    if (after && after->framePending && after->update.IsEmpty() && after->Visible()) {
      // Only the frame was left: paint it now, as a validating handler would have caused.
      after->framePending = false;
      SendMessageW(msg->hwnd, WM_NCPAINT, 1, 0);
      after = detail::Find(msg->hwnd);
    }
    if (after && !after->paintValidated) detail::ValidateAll(after);
    return r;
  }
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Names are compared after folding ASCII a-z to upper case, so "Ping" and "PING" get the same id.
// Ids are 0xC000 plus the index, and the 0x4000 cap keeps them within 0xC000..0xFFFF.
UINT RegisterWindowMessageW(const char16_t* name) {
  if (!name || !*name) return 0;
  static auto* names = new std::vector<std::u16string>;
  auto fold = [](std::u16string s) {
    for (char16_t& c : s) {
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    }
    return s;
  };
  std::u16string key = fold(name);
  for (size_t i = 0; i < names->size(); ++i) {
    if ((*names)[i] == key) return static_cast<UINT>(0xC000 + i);
  }
  if (names->size() >= 0x4000) return 0;
  names->push_back(key);
  return static_cast<UINT>(0xC000 + names->size() - 1);
}

DWORD GetMessageTime() { return Q().last.time; }

DWORD GetMessagePos() {
  const POINT& p = Q().last.pt;
  return static_cast<DWORD>(MakePointLParam(p.x, p.y));
}

BOOL InSendMessage() { return Q().crossDepth > 0 ? TRUE : FALSE; }

// Drains the queue once without blocking. The cutoff is fixed at the start, so timers coming due
// during the pass wait for the next one. Returns false when WM_QUIT was seen, and leaves the quit
// pending.
bool ProcessMessages() {
  Queue& q = Q();
  ++q.pumpPass;
  std::int64_t cutoff = GetWindowHost().NowMs();
  MSG m;
  bool quit = false;
  while (PeekInternal(&m, nullptr, 0, 0, PM_REMOVE, cutoff, true)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));  // stays pending for the main loop
      quit = true;
      break;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  GetWindowHost().Present();
  return !quit;
}

}  // namespace wt
