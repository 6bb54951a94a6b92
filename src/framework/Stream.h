#pragma once
// Streams of bytes: the abstract TStream with the raising ReadBuffer/WriteBuffer ("Stream read
// error", "Stream write error"), a growable TMemoryStream, and TBytesStream, a read-only view of
// bytes that live elsewhere (embedded resources).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "framework/Object.h"

namespace wt {

enum TSeekOrigin : std::uint8_t { soBeginning, soCurrent, soEnd };

class TStream : public TObject {
 public:
  // Reads or writes up to count bytes; returns how many were moved.
  virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
  virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
  // Returns the new position. A position before the start is clamped to 0.
  virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;

  std::int64_t Position() { return Seek(0, soCurrent); }
  void SetPosition(std::int64_t position) { Seek(position, soBeginning); }
  virtual std::int64_t Size();
  virtual void SetSize(std::int64_t size);

  // All or nothing: EReadError / EWriteError when fewer bytes could be moved.
  void ReadBuffer(void* buffer, std::int64_t count);
  void WriteBuffer(const void* buffer, std::int64_t count);
  // Copies count bytes from source (all of it from its start when count is 0).
  std::int64_t CopyFrom(TStream& source, std::int64_t count);
  // Everything from the current position to the end.
  std::vector<std::uint8_t> ReadRest();
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void* buffer, std::int64_t count) override;
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
  void SetSize(std::int64_t size) override;
  void Clear();

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::span<const std::uint8_t> Memory() const { return bytes_; }
  void LoadFromStream(TStream& source);
  void SaveToStream(TStream& dest) const;

 private:
  std::vector<std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

class TBytesStream : public TStream {
 public:
  explicit TBytesStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::int64_t Read(void* buffer, std::int64_t count) override;
  std::int64_t Write(const void*, std::int64_t) override { return 0; }  // read-only
  std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
  std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
  std::span<const std::uint8_t> Memory() const { return bytes_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::int64_t position_ = 0;
};

// An embedded resource of the executable, found by name without regard to case; EResNotFound
// ("Resource %s not found") when there is none.
class TResourceStream : public TBytesStream {
 public:
  explicit TResourceStream(std::u16string_view name);
};

}  // namespace wt
