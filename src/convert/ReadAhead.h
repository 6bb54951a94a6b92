#pragma once
// Reads a large file on a thread of its own, one chunk ahead of the caller, so that copying the
// next chunk out of the page cache overlaps converting the last one instead of adding to it.
//
// Two buffers take turns: while the caller converts the chunk in one, the thread fills the
// other. Each buffer has room in front of its chunk for the few bytes the caller did not use of
// the previous one (an incomplete character), so a chunk never has to be moved.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/kernel/ByteBuffer.h"

namespace wt {

class FileHandle;

class ReadAhead {
 public:
  struct Chunk {
    const unsigned char* data;
    size_t size;  // the carried bytes and the new ones
    bool eof;     // the file ends with this chunk
    int error;    // errno of a failed read (the chunk is then empty)
  };

  // Starts reading `in` at its current offset, `position` bytes into a file that had `size`
  // bytes when it was opened. A short read that reaches that size ends the file without asking
  // once more, the same as a read at the very moment the file ended.
  ReadAhead(FileHandle& in, uint64_t position, uint64_t size, size_t chunk);
  // Waits for a read in flight and stops the thread; the file offset is then unspecified.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Waits for the next chunk and starts reading the one after it. The `carry_size` bytes at
  // `carry` (left over from the chunk returned last, which this call may reuse) come first.
  Chunk Next(const unsigned char* carry, size_t carry_size);

 private:
  void Loop();
  void ReadInto(unsigned char* buffer);

  FileHandle& in_;
  uint64_t position_;
  const uint64_t size_;
  const size_t chunk_;
  ByteBuffer buffers_[2];
  unsigned ready_buffer_ = 0;  // the buffer the thread fills or has filled for the next call

  std::mutex mutex_;
  std::condition_variable changed_;
  bool requested_ = false;  // the thread is to fill buffers_[ready_buffer_]
  bool filled_ = false;     // it has, with the result below
  bool stopping_ = false;
  size_t read_size_ = 0;
  bool read_eof_ = false;
  int read_error_ = 0;
  std::thread thread_;
};

}  // namespace wt
