#include "platform/kernel/BackgroundCloser.h"

#include <unistd.h>

#include <chrono>
#include <system_error>

namespace wt {

namespace {
std::atomic<bool> closing_enabled{true};
}  // namespace

void BackgroundCloser::SetEnabled(bool enabled) { closing_enabled.store(enabled, std::memory_order_relaxed); }

BackgroundCloser& BackgroundCloser::Instance() {
  // Several threads, because each release waits on the device rather than on a processor, and
  // the device trims many ranges at once.
  static BackgroundCloser closer(4, 256, 8);
  return closer;
}

BackgroundCloser::BackgroundCloser(unsigned threads, size_t max_pending, size_t batch)
    : thread_count_(threads < 1 ? 1 : threads),
      max_pending_(max_pending < 1 ? 1 : max_pending),
      batch_(batch < 1 ? 1 : batch > max_pending_ ? max_pending_ : batch) {}

BackgroundCloser::~BackgroundCloser() {
  if (InForkedChild()) {
    // The threads belong to the parent; the descriptors pending here are this process's copies,
    // which its exit closes.
    for (auto& t : threads_) t.detach();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  work_.notify_all();
  for (auto& t : threads_) t.join();
  for (int fd : pending_) ::close(fd);  // only when no thread could be started
}

bool BackgroundCloser::InForkedChild() const {
  pid_t owner = threads_owner_.load(std::memory_order_acquire);
  return owner != 0 && owner != getpid();
}

void BackgroundCloser::Close(FileHandle handle) {
  if (!handle.IsOpen()) return;
  if (!closing_enabled.load(std::memory_order_relaxed) || InForkedChild()) {
    handle.Close();
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  if (threads_.empty()) {
    try {
      threads_owner_.store(getpid(), std::memory_order_release);
      for (unsigned i = 0; i < thread_count_; ++i) threads_.emplace_back([this] { Loop(); });
    } catch (const std::system_error&) {
      // No threads to be had: close here, as an ordinary close would.
    }
    if (threads_.empty()) {
      threads_owner_.store(0, std::memory_order_release);
      lock.unlock();
      handle.Close();
      return;
    }
  }
  if (pending_.size() >= max_pending_) {
    ++waiting_for_progress_;
    progress_.wait(lock, [this] { return pending_.size() < max_pending_; });
    --waiting_for_progress_;
  }
  pending_.push_back(handle.Release());
  // Wake a thread for the first descriptor (it waits briefly for more) and for each full batch.
  if (pending_.size() == 1 || pending_.size() % batch_ == 0) work_.notify_one();
}

void BackgroundCloser::Drain() {
  if (InForkedChild()) return;  // this process handed nothing to the threads
  std::unique_lock<std::mutex> lock(mutex_);
  ++draining_;
  work_.notify_all();
  ++waiting_for_progress_;
  progress_.wait(lock, [this] { return pending_.empty() && closing_now_ == 0; });
  --waiting_for_progress_;
  --draining_;
}

void BackgroundCloser::Loop() {
  std::vector<int> mine;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) return;  // stopping, and nothing left to close
    // A batch is worth a wake-up; a few stragglers get a moment to become one, unless the end
    // or a drain is waiting for them.
    if (pending_.size() < batch_ && !stopping_ && draining_ == 0) {
      work_.wait_for(lock, std::chrono::milliseconds(20),
                     [this] { return stopping_ || draining_ != 0 || pending_.size() >= batch_; });
      if (pending_.empty()) continue;  // another thread took them meanwhile
    }
    size_t take = pending_.size() < batch_ ? pending_.size() : batch_;
    mine.assign(pending_.end() - static_cast<ptrdiff_t>(take), pending_.end());
    pending_.resize(pending_.size() - take);
    closing_now_ += take;
    if (!pending_.empty()) work_.notify_one();  // more for another thread
    lock.unlock();
    for (int fd : mine) ::close(fd);
    lock.lock();
    closing_now_ -= take;
    if (waiting_for_progress_ > 0) progress_.notify_all();
  }
}

}  // namespace wt
