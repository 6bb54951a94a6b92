// Timers: a list of (window, id) entries with their next due time on the platform clock.

#include <algorithm>
#include <vector>

#include "platform/user/Timer.h"
#include "platform/user/ClockWait.h"
#include "platform/user/UserConstants.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowObject.h"

namespace wt {

namespace {

// One timer is keyed by window and id, with a null hwnd marking a thread timer. The interval is in
// clamped milliseconds, and due is an absolute time on the host clock.
struct TimerEntry {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT interval = 0;
  TIMERPROC proc = nullptr;
  std::int64_t due = 0;
};

std::vector<TimerEntry>& Timers() {
  // The list is allocated once and never deleted, so no destructor runs on it at exit.
  static auto* timers = new std::vector<TimerEntry>;
  return *timers;
}

// Thread-timer ids are handed out above this value, starting at 0x7FF1.
UINT_PTR nextThreadTimerId = 0x7FF0;

std::vector<TimerEntry>::iterator FindTimer(HWND hwnd, UINT_PTR id) {
  auto& t = Timers();
  return std::find_if(t.begin(), t.end(),
                      [&](const TimerEntry& e) { return e.hwnd == hwnd && e.id == id; });
}

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  if (hwnd && !detail::Find(hwnd)) return 0;
  // An out-of-range interval is clamped, so 0 becomes USER_TIMER_MINIMUM.
  UINT interval = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  std::int64_t now = GetWindowHost().NowMs();
  if (!hwnd) {
    // A thread timer with id 0, or with an id not in the list, gets a fresh id. An existing thread
    // timer is reset in place and keeps its id.
    auto it = id ? FindTimer(nullptr, id) : Timers().end();
    if (it == Timers().end()) {
      id = ++nextThreadTimerId;
      Timers().push_back(TimerEntry{nullptr, id, interval, proc, now + interval});
    } else {
      it->interval = interval;
      it->proc = proc;
      it->due = now + interval;
    }
    return id;
  }
  // Setting an existing (window, id) pair replaces its interval and callback and restarts the
  // countdown from now.
  auto it = FindTimer(hwnd, id);
  if (it == Timers().end()) {
    Timers().push_back(TimerEntry{hwnd, id, interval, proc, now + interval});
  } else {
    it->interval = interval;
    it->proc = proc;
    it->due = now + interval;
  }
  // A window timer returns its id, or 1 when the id given was 0.
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto it = FindTimer(hwnd, id);
  if (it == Timers().end()) return FALSE;
  Timers().erase(it);
  return TRUE;
}

std::int64_t GetTickCount64() { return GetWindowHost().NowMs(); }
DWORD GetTickCount() { return static_cast<DWORD>(GetWindowHost().NowMs()); }

std::int64_t NextTimerDue() {
  // Starts from the nearest virtual-clock wait and lowers it to the earliest timer. While no
  // deadline has been found, the first entry replaces kNoDeadline.
  std::int64_t best = ClockWait::NextDue();  // worker threads' waits on a virtual clock
  for (const TimerEntry& e : Timers()) {
    if (best == kNoDeadline || e.due < best) best = e.due;
  }
  return best;
}

namespace detail {

bool TakeTimerMessage(HWND filter, bool remove, std::int64_t cutoff, MSG* msg) {
  std::int64_t now = GetWindowHost().NowMs();
  TimerEntry* best = nullptr;
  for (TimerEntry& e : Timers()) {
    // Entries not yet due, or due after the caller's cutoff, are skipped.
    if (e.due > now || e.due > cutoff) continue;
    // With a filter, a timer passes only when it belongs to the filter window or to a window whose
    // parent chain reaches the filter.
    if (filter && e.hwnd != filter) {
      Window* w = Find(e.hwnd);
      Window* f = Find(filter);
      bool inside = false;
      for (Window* a = w ? w->parent : nullptr; a && f; a = a->parent) inside |= (a == f);
      if (!inside) continue;
    }
    // A timer whose window no longer exists stays in the list but is never delivered.
    if (e.hwnd && !Find(e.hwnd)) continue;
    // Among the due entries, the one with the earliest due time wins.
    if (!best || e.due < best->due) best = &e;
  }
  if (!best) return false;
  *msg = MSG{};
  msg->hwnd = best->hwnd;
  msg->message = WM_TIMER;
  msg->wParam = best->id;
  // The callback is carried in lParam.
  msg->lParam = reinterpret_cast<LPARAM>(best->proc);
  // A late timer does not fire repeatedly to catch up: it is due one interval from now.
  if (remove) best->due = now + best->interval;
  return true;
}

bool TimerExists(HWND hwnd, UINT_PTR id, TIMERPROC proc) {
  auto it = FindTimer(hwnd, id);
  return it != Timers().end() && it->proc == proc;
}

// Drops every timer of the window at once, whereas KillTimer removes a single (window, id) entry.
void KillWindowTimers(HWND hwnd) {
  auto& t = Timers();
  t.erase(std::remove_if(t.begin(), t.end(), [&](const TimerEntry& e) { return e.hwnd == hwnd; }),
          t.end());
}

}  // namespace detail

}  // namespace wt
