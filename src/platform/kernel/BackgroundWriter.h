#pragma once
// Writes buffers on a thread of its own, so that producing the next bytes overlaps writing the
// last ones (on two cores a large conversion then takes about as long as the slower half).
//
// Buffers change hands rather than being copied: Submit swaps the filled buffer for an empty one
// of the same capacity. At most `buffers` exist at a time, counting the caller's own, so memory
// stays bounded; Submit waits while all of them are in flight.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/kernel/ByteBuffer.h"

namespace wt {

class BackgroundWriter {
 public:
  // `write` is called on the writer thread, in order; it returns 0 or an errno value.
  using WriteFunction = std::function<int(const char* data, size_t size)>;

  BackgroundWriter(WriteFunction write, unsigned buffers);
  // Stops the thread; buffers not yet written are dropped (Finish first to keep them).
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues the first `size` bytes of `buffer` and leaves an empty buffer of the same capacity in
  // its place. Returns the first write error so far (0 when none); after an error nothing more
  // is written.
  int Submit(ByteBuffer& buffer, size_t size);
  // Waits until everything queued is written; returns the first error (0 when none).
  int Finish();

 private:
  struct Job {
    ByteBuffer buffer;
    size_t size;
  };
  void Loop();

  WriteFunction write_;
  unsigned max_buffers_;
  unsigned buffers_made_ = 1;  // the caller's own buffer counts
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable done_;
  std::deque<Job> queue_;
  std::vector<ByteBuffer> free_;
  bool writing_ = false;
  bool stopping_ = false;
  int error_ = 0;
  std::thread thread_;
};

}  // namespace wt
