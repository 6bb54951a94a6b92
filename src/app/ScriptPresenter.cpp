#include "app/ScriptPresenter.h"

#include <algorithm>

#include "platform/user/HostInput.h"
#include "platform/user/WindowHost.h"

namespace wt {

bool ScriptPresenter::WaitForEvents(std::int64_t deadlineMs) {
  if (woken_.exchange(false)) return true;
  if (HasQueuedInput()) return true;
  if (wait_until_ >= 0) {
    const std::int64_t now = inner_.NowMs();
    if (deadlineMs != kNoDeadline && deadlineMs < wait_until_) {
      inner_.SetClock(std::max(now, deadlineMs));  // a timer on the way fires, then the wait goes on
      return true;
    }
    inner_.SetClock(std::max(now, wait_until_));
    wait_until_ = -1;
    return true;
  }
  return OnIdle && OnIdle();
}

}  // namespace wt
