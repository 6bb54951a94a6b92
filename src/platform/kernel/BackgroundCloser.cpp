#include "platform/kernel/BackgroundCloser.h"

#include <unistd.h>

namespace wt {

BackgroundCloser& BackgroundCloser::Instance() {
  // Several threads, because each release waits on the device rather than on a processor, and
  // the device trims many ranges at once.
  static BackgroundCloser closer(4, 256);
  return closer;
}

BackgroundCloser::BackgroundCloser(unsigned threads, size_t max_pending)
    : thread_count_(threads < 1 ? 1 : threads), max_pending_(max_pending < 1 ? 1 : max_pending) {}

BackgroundCloser::~BackgroundCloser() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (auto& t : threads_) t.join();
  for (int fd : pending_) ::close(fd);  // only when no thread could be started
}

void BackgroundCloser::Close(FileHandle handle) {
  if (!handle.IsOpen()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  if (threads_.empty()) {
    try {
      for (unsigned i = 0; i < thread_count_; ++i) threads_.emplace_back([this] { Loop(); });
    } catch (const std::system_error&) {
      // No threads to be had: close here, as an ordinary close would.
    }
    if (threads_.empty()) {
      lock.unlock();
      handle.Close();
      return;
    }
  }
  progress_.wait(lock, [this] { return pending_.size() < max_pending_; });
  pending_.push_back(handle.Release());
  work_.notify_one();
}

void BackgroundCloser::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  progress_.wait(lock, [this] { return pending_.empty() && closing_now_ == 0; });
}

void BackgroundCloser::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) return;
    int fd = pending_.front();
    pending_.pop_front();
    ++closing_now_;
    lock.unlock();
    ::close(fd);
    lock.lock();
    --closing_now_;
    progress_.notify_all();
  }
}

}  // namespace wt
