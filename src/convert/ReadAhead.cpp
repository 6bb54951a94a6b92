#include "convert/ReadAhead.h"

#include <algorithm>
#include <cstring>

#include "platform/kernel/FileHandle.h"

namespace wt {
namespace {

// Room in front of each chunk for bytes carried over: an incomplete character is at most a few
// bytes; a line of cache keeps the chunk itself aligned as the buffer is.
constexpr size_t kCarryRoom = 64;

}  // namespace

ReadAhead::ReadAhead(FileHandle& in, uint64_t position, uint64_t size, size_t chunk)
    : in_(in), position_(position), size_(size), chunk_(chunk) {
  buffers_[0] = ByteBuffer(kCarryRoom + chunk);
  buffers_[1] = ByteBuffer(kCarryRoom + chunk);
  requested_ = true;
  thread_ = std::thread([this] { Loop(); });
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ReadAhead::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) return;
    unsigned char* buffer = reinterpret_cast<unsigned char*>(buffers_[ready_buffer_].data()) + kCarryRoom;
    lock.unlock();
    ReadInto(buffer);
    lock.lock();
    requested_ = false;
    filled_ = true;
    changed_.notify_all();
  }
}

// Reads until the chunk is full or the file ends; runs on the thread, alone with the file.
void ReadAhead::ReadInto(unsigned char* buffer) {
  size_t filled = 0;
  bool eof = false;
  int error = 0;
  while (!eof && filled < chunk_) {
    ssize_t n = in_.Read(buffer + filled, chunk_ - filled, &error);
    if (n < 0) break;
    position_ += static_cast<uint64_t>(n);
    if (n == 0 || (static_cast<size_t>(n) < chunk_ - filled && position_ >= size_)) eof = true;
    filled += static_cast<size_t>(n);
  }
  std::lock_guard<std::mutex> lock(mutex_);
  read_size_ = error ? 0 : filled;
  read_eof_ = eof;
  read_error_ = error;
}

ReadAhead::Chunk ReadAhead::Next(const unsigned char* carry, size_t carry_size) {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return filled_; });
  filled_ = false;
  Chunk chunk{nullptr, 0, read_eof_, read_error_};
  if (read_error_) return chunk;
  ByteBuffer& buffer = buffers_[ready_buffer_];
  unsigned char* start = reinterpret_cast<unsigned char*>(buffer.data()) + kCarryRoom;
  if (carry_size <= kCarryRoom) {
    if (carry_size) std::memmove(start - carry_size, carry, carry_size);
    start -= carry_size;
  } else {
    // More left over than the room holds (never from the transcoder's own paths): one larger
    // buffer in this one's place (still large enough for a whole chunk when its turn comes
    // again), the carried bytes and the chunk copied in.
    ByteBuffer larger(kCarryRoom + std::max(chunk_, carry_size + read_size_));
    unsigned char* to = reinterpret_cast<unsigned char*>(larger.data()) + kCarryRoom;
    std::memcpy(to, carry, carry_size);
    std::memcpy(to + carry_size, start, read_size_);
    buffer = std::move(larger);
    start = to;
  }
  chunk.data = start;
  chunk.size = carry_size + read_size_;
  ready_buffer_ ^= 1;
  if (!read_eof_) {
    requested_ = true;
    changed_.notify_all();
  }
  return chunk;
}

}  // namespace wt
