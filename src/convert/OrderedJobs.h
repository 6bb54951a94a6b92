#pragma once
// Runs jobs on a few worker threads and hands their reports back in submission order, on the
// thread that submits them, so output stays in walk order however the work interleaves.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wt {

class OrderedJobs {
 public:
  // A job runs on a worker and returns its report, which runs on the submitting thread.
  using Report = std::function<void()>;
  using Job = std::function<Report()>;

  // With one worker, jobs run at once inside Submit (no threads at all).
  explicit OrderedJobs(unsigned workers);
  ~OrderedJobs();
  OrderedJobs(const OrderedJobs&) = delete;
  OrderedJobs& operator=(const OrderedJobs&) = delete;

  // Queues a job; waits while too many are pending (memory stays bounded), reporting finished
  // ones meanwhile.
  void Submit(Job job);
  // Runs the reports of jobs finished so far, in order, without waiting.
  void ReportReady();
  // Waits for every job and runs the remaining reports.
  void Finish();

 private:
  struct Slot {
    Job job;
    Report report;
    bool done = false;
  };
  void WorkerLoop(bool oldest_first);
  void ReportFront(std::unique_lock<std::mutex>& lock);

  size_t LeadingDone() const;

  unsigned workers_;
  size_t max_pending_;
  std::mutex mutex_;
  std::condition_variable work_ready_;
  std::condition_variable job_done_;
  std::deque<Slot*> slots_;    // every submitted job not yet reported, in order
  std::deque<Slot*> waiting_;  // jobs no worker has taken yet
  // The submitting thread sleeps until this many jobs at the front are done; 0 while it is
  // awake. Waking it for every finished job would cost more than many a small job.
  size_t wake_at_ = 0;
  std::atomic<size_t> finished_{0};  // jobs finished so far; lets ReportReady skip the lock
  size_t finished_seen_ = 0;
  bool closing_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace wt
