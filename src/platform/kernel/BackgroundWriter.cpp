/*
 * Runs one writer thread that takes jobs in submission order and calls the write function without
 * holding the lock. Submit trades the caller's filled buffer for a free one; Loop returns each
 * written buffer to the free list and wakes Submit and Finish through done_. The first error stops
 * further writes, and every later call returns it.
 */
#include "platform/kernel/BackgroundWriter.h"

#include <utility>

namespace wt {

BackgroundWriter::BackgroundWriter(WriteFunction write, unsigned buffers)
    : write_(std::move(write)), max_buffers_(buffers < 2 ? 2 : buffers) {
  thread_ = std::thread([this] { Loop(); });
}

BackgroundWriter::~BackgroundWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  work_.notify_all();
  thread_.join();
}

int BackgroundWriter::Submit(ByteBuffer& buffer, size_t size) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (error_ != 0) return error_;
  // Buffers are made only when none is free. With two buffers, the first Submit makes the second,
  // and the next Submit waits until the writer returns the first.
  if (free_.empty() && buffers_made_ < max_buffers_) {
    ++buffers_made_;
    free_.emplace_back(buffer.capacity());
  }
  done_.wait(lock, [this] { return !free_.empty() || error_ != 0; });
  if (error_ != 0) return error_;
  ByteBuffer empty = std::move(free_.back());
  free_.pop_back();
  queue_.push_back(Job{std::move(buffer), size});
  buffer = std::move(empty);
  work_.notify_one();
  return 0;
}

int BackgroundWriter::Finish() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return (queue_.empty() && !writing_) || error_ != 0; });
  return error_;
}

void BackgroundWriter::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    int error = write_(job.buffer.data(), job.size);
    lock.lock();
    writing_ = false;
    // Only the first error is kept.
    if (error != 0 && error_ == 0) {
      error_ = error;
      queue_.clear();  // nothing after a failed write may land in the file
    }
    free_.push_back(std::move(job.buffer));
    done_.notify_all();
  }
}

}  // namespace wt
