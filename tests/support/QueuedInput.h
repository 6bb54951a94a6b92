#pragma once
// Input queued the way a user makes it, without pumping (a modal loop, or the next Pump(),
// takes it), and a script that feeds input to modal loops (dialogs, message boxes, menus) one
// step at a time from inside the loop.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/user/HostInput.h"
#include "platform/user/Timer.h"

namespace wt::test {

inline void QueueKeyPress(UINT vk, char16_t ch = 0) {
  QueueKey(vk, true, ch);
  QueueKey(vk, false);
}
inline void QueueText(std::u16string_view text) {
  for (char16_t c : text) {
    UINT vk = 0xBA;  // a punctuation key: never a navigation or editing key
    if (c >= u'a' && c <= u'z') vk = c - u'a' + 'A';
    else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u' ') vk = c;
    QueueKeyPress(vk, c);
  }
}

// Runs steps inside whatever loop waits next (a modal dialog, a menu): each step runs from a
// thread timer once the loop is idle, so the input it queues is handled by that loop before
// the following step. Steps may look at the screen (the active window is the dialog).
class ModalScript {
 public:
  explicit ModalScript(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, &ModalScript::Tick);
  }
  ~ModalScript() {
    if (timer_) KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  bool Finished() const { return next_ >= steps_.size(); }

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    ModalScript* self = current_;
    if (!self) return;
    if (self->next_ >= self->steps_.size()) {
      KillTimer(nullptr, self->timer_);
      self->timer_ = 0;
      return;
    }
    auto step = self->steps_[self->next_++];
    step();
  }
  static inline ModalScript* current_ = nullptr;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
};

}  // namespace wt::test
