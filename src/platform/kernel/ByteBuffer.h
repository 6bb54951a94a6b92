#pragma once
// A block of heap memory that is not cleared when it is allocated. The system hands out pages on
// first write, so a large buffer of which only a little is used costs only that little.

#include <cstddef>
#include <memory>
#include <utility>

namespace wt {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(size_t capacity) : data_(capacity ? new char[capacity] : nullptr), capacity_(capacity) {}

  ByteBuffer(ByteBuffer&& other) noexcept { swap(other); }
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    ByteBuffer moved(std::move(other));
    swap(moved);
    return *this;
  }

  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  size_t capacity() const { return capacity_; }

  void swap(ByteBuffer& other) noexcept {
    data_.swap(other.data_);
    std::swap(capacity_, other.capacity_);
  }

 private:
  std::unique_ptr<char[]> data_;
  size_t capacity_ = 0;
};

}  // namespace wt
