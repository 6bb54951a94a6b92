/*
 * Runs submitted jobs, possibly in parallel, but runs the report each job returns in submission
 * order and on the thread that submits or collects. Each slot is queued twice: in slots_ in order
 * for reporting, and in waiting_ for workers to take. Workers fill in a slot's report and mark it
 * done. ReportFront runs the finished reports at the front of slots_. Submit, ReportReady and
 * Finish are where reports run; Finish waits for all of them.
 */
#include "app/OrderedJobs.h"

namespace wt {

// A count of 0 becomes 1. One worker starts no thread, so Submit runs the job and its report
// inline. With 3 workers, at most 28 jobs are pending.
OrderedJobs::OrderedJobs(unsigned workers) : workers_(workers < 1 ? 1 : workers), max_pending_(4 * workers_ + 16) {
  if (workers_ > 1) {
    for (unsigned i = 0; i < workers_; ++i) threads_.emplace_back([this] { WorkerLoop(); });
  }
}

OrderedJobs::~OrderedJobs() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  work_ready_.notify_all();
  for (auto& t : threads_) t.join();
  // Slots still held here are deleted without their reports ever running.
  for (Slot* s : slots_) delete s;
}

void OrderedJobs::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_ready_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
    // A worker leaves only when the queue is empty, so jobs queued before closing still run.
    if (waiting_.empty()) return;
    Slot* slot = waiting_.front();
    waiting_.pop_front();
    // The job runs without the lock, so other workers and Submit can go on meanwhile.
    lock.unlock();
    Report report = slot->job();
    lock.lock();
    slot->report = std::move(report);
    slot->job = nullptr;
    slot->done = true;
    job_done_.notify_all();
  }
}

void OrderedJobs::ReportFront(std::unique_lock<std::mutex>& lock) {
  while (!slots_.empty() && slots_.front()->done) {
    Slot* slot = slots_.front();
    slots_.pop_front();
    // The report runs unlocked on the caller's thread. The slot was already unlinked, so no other
    // caller can run it again.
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
  // This waits for the oldest slot, not just any finished one, because only the front can be
  // reported and freed.
  while (slots_.size() >= max_pending_) {
    job_done_.wait(lock, [this] { return slots_.front()->done; });
    ReportFront(lock);
  }
  auto* slot = new Slot{std::move(job), nullptr, false};
  slots_.push_back(slot);
  waiting_.push_back(slot);
  work_ready_.notify_one();
}

void OrderedJobs::ReportReady() {
  if (workers_ == 1) return;
  std::unique_lock<std::mutex> lock(mutex_);
  ReportFront(lock);
}

void OrderedJobs::Finish() {
  if (workers_ == 1) return;
  std::unique_lock<std::mutex> lock(mutex_);
  while (!slots_.empty()) {
    job_done_.wait(lock, [this] { return slots_.front()->done; });
    ReportFront(lock);
  }
}

}  // namespace wt
