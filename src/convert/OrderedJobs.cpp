#include "convert/OrderedJobs.h"

#include <algorithm>

namespace wt {

// Many jobs may wait: a pending job is a path and a small report, and a long queue lets the
// submitting thread (the folder walk) run a folder or two ahead of the workers.
OrderedJobs::OrderedJobs(unsigned workers) : workers_(workers < 1 ? 1 : workers), max_pending_(512 * workers_) {
  if (workers_ > 1) {
    for (unsigned i = 0; i < workers_; ++i) threads_.emplace_back([this, i] { WorkerLoop(i == 0); });
  }
}

OrderedJobs::~OrderedJobs() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  work_ready_.notify_all();
  for (auto& t : threads_) t.join();
  for (Slot* s : slots_) delete s;
}

size_t OrderedJobs::LeadingDone() const {
  size_t n = 0;
  while (n < slots_.size() && slots_[n]->done) ++n;
  return n;
}

void OrderedJobs::WorkerLoop(bool oldest_first) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    if (waiting_.empty()) return;
    // One worker takes the oldest job, which the reports wait for; the others take the newest.
    // Jobs far apart in a walk are mostly in different folders, and the system serializes
    // creating and renaming files within one folder, so workers side by side in one folder
    // would mostly queue for it.
    Slot* slot;
    if (oldest_first) {
      slot = waiting_.front();
      waiting_.pop_front();
    } else {
      slot = waiting_.back();
      waiting_.pop_back();
    }
    lock.unlock();
    Report report = slot->job();
    lock.lock();
    slot->report = std::move(report);
    slot->job = nullptr;
    slot->done = true;
    finished_.fetch_add(1, std::memory_order_release);
    if (wake_at_ != 0 && slots_.front()->done && LeadingDone() >= wake_at_) {
      wake_at_ = 0;
      job_done_.notify_all();
    }
  }
}

void OrderedJobs::ReportFront(std::unique_lock<std::mutex>& lock) {
  while (!slots_.empty() && slots_.front()->done) {
    Slot* slot = slots_.front();
    slots_.pop_front();
    lock.unlock();
    if (slot->report) slot->report();
    delete slot;
    lock.lock();
  }
}

void OrderedJobs::Submit(Job job) {
  if (workers_ == 1) {
    Report report = job();
    if (report) report();
    return;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  ReportFront(lock);
  while (slots_.size() >= max_pending_) {
    // Sleep until a good part of the queue can be reported, not just its first job.
    wake_at_ = std::max<size_t>(1, std::min(slots_.size(), max_pending_ / 4));
    job_done_.wait(lock, [this] { return LeadingDone() >= std::min(slots_.size(), max_pending_ / 4) || wake_at_ == 0; });
    wake_at_ = 0;
    ReportFront(lock);
  }
  auto* slot = new Slot{std::move(job), nullptr, false};
  slots_.push_back(slot);
  waiting_.push_back(slot);
  lock.unlock();
  work_ready_.notify_one();
}

void OrderedJobs::ReportReady() {
  if (workers_ == 1) return;
  size_t finished = finished_.load(std::memory_order_acquire);
  if (finished == finished_seen_) return;  // nothing new: no need to take the lock
  finished_seen_ = finished;
  std::unique_lock<std::mutex> lock(mutex_);
  ReportFront(lock);
}

void OrderedJobs::Finish() {
  if (workers_ == 1) return;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!slots_.empty()) {
    wake_at_ = 1;
    job_done_.wait(lock, [this] { return slots_.front()->done; });
    wake_at_ = 0;
    ReportFront(lock);
  }
}

}  // namespace wt
