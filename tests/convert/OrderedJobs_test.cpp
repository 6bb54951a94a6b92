#include "convert/OrderedJobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace wt {
namespace {

// Reports come back in submission order on the submitting thread, whichever worker ran a job and
// however long it took; every job runs exactly once, also past the queue's bound.
TEST(OrderedJobs, ReportsKeepSubmissionOrderWhateverTheWorkersDo) {
  for (unsigned workers : {1u, 2u, 3u}) {
    const std::thread::id submitter = std::this_thread::get_id();
    std::vector<int> reported;
    std::atomic<int> runs{0};
    {
      OrderedJobs jobs(workers);
      for (int i = 0; i < 3000; ++i) {
        jobs.Submit([&, i]() -> OrderedJobs::Report {
          ++runs;
          if (i % 97 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
          return [&, i] {
            EXPECT_EQ(std::this_thread::get_id(), submitter);
            reported.push_back(i);
          };
        });
        if (i % 10 == 0) jobs.ReportReady();
      }
      jobs.Finish();
    }
    ASSERT_EQ(runs.load(), 3000) << workers;
    ASSERT_EQ(reported.size(), 3000u) << workers;
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(reported[static_cast<size_t>(i)], i) << workers;
  }
}

}  // namespace
}  // namespace wt
