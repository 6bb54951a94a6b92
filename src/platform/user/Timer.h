#pragma once
// Timers on the platform's clock (real time on a real screen, virtual when headless). A due
// timer produces one WM_TIMER when the queue is asked for a message and nothing else is waiting;
// it is then due again one interval later. Intervals below USER_TIMER_MINIMUM are raised to it.

#include <cstdint>

#include "platform/user/UserTypes.h"

namespace wt {

// With a window: (re)starts timer `id` of that window and returns `id` (1 for id 0); 0 for a
// dead window. Without a window: a new thread timer, whose id is returned. WM_TIMER carries the
// id in wParam and `proc` in lParam; DispatchMessageW calls `proc` instead of the window
// procedure when it is given.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
// FALSE when there was no such timer. Safe from inside the timer's own handler.
BOOL KillTimer(HWND hwnd, UINT_PTR id);
DWORD GetTickCount();  // the platform clock in milliseconds
std::int64_t GetTickCount64();

// The clock time at which the next timer is due, kNoDeadline (-1) when none runs.
std::int64_t NextTimerDue();

namespace detail {
// Makes a WM_TIMER for a due timer matching the filter; with `remove` the timer is rescheduled.
// Timers that became due after `cutoff` are left for later (keeps one pump pass finite).
bool TakeTimerMessage(HWND filter, bool remove, std::int64_t cutoff, MSG* msg);
bool TimerExists(HWND hwnd, UINT_PTR id, TIMERPROC proc);
void KillWindowTimers(HWND hwnd);
}  // namespace detail

}  // namespace wt
