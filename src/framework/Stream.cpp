/*
 * Implements the byte streams. TStream builds Size, all-or-nothing buffered reads and writes,
 * copying and read-to-end on top of the virtual Read, Write and Seek. TMemoryStream owns a
 * growable vector, while TBytesStream reads a span it does not own and accepts no writes. Both use
 * the same clamped seek arithmetic and bounded copy from the anonymous namespace. TResourceStream
 * looks up a named form resource and raises if it is empty or absent.
 */
#include "framework/Stream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/Exceptions.h"
#include "framework/FormData.h"
#include "framework/Format.h"

namespace wt {

std::int64_t TStream::Size() {
  // Size is found by seeking to the end and then restoring the old position; the memory and bytes
  // streams override it with their length.
  std::int64_t here = Seek(0, soCurrent);
  std::int64_t end = Seek(0, soEnd);
  Seek(here, soBeginning);
  return end;
}

// The base class refuses resizing; TMemoryStream overrides this.
void TStream::SetSize(std::int64_t) { throw EStreamError(u"Stream size cannot be changed"); }

void TStream::ReadBuffer(void* buffer, std::int64_t count) {
  // A negative count raises, and a zero count succeeds without calling Read.
  if (count < 0 || (count > 0 && Read(buffer, count) != count)) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, std::int64_t count) {
  if (count < 0 || (count > 0 && Write(buffer, count) != count)) throw EWriteError();
}

std::int64_t TStream::CopyFrom(TStream& source, std::int64_t count) {
  if (count == 0) {
    // A count of 0 means the whole source, so the source is rewound first.
    source.SetPosition(0);
    count = source.Size();
  }
  // The buffer holds at most 65,536 bytes (1 << 16), or only count if that is smaller. A copy of
  // 100,000 bytes moves 65,536 and then 34,464.
  std::vector<std::uint8_t> chunk(static_cast<size_t>(std::min<std::int64_t>(count, 1 << 16)));
  std::int64_t left = count;
  while (left > 0) {
    std::int64_t n = std::min<std::int64_t>(left, static_cast<std::int64_t>(chunk.size()));
    source.ReadBuffer(chunk.data(), n);
    WriteBuffer(chunk.data(), n);
    left -= n;
  }
  return count;
}

std::vector<std::uint8_t> TStream::ReadRest() {
  // The result is clamped to 0 so that a position past the end yields an empty vector.
  std::int64_t left = std::max<std::int64_t>(0, Size() - Position());
  std::vector<std::uint8_t> out(static_cast<size_t>(left));
  if (left > 0) ReadBuffer(out.data(), left);
  return out;
}

namespace {

std::int64_t NewPosition(std::int64_t position, std::int64_t size, std::int64_t offset, TSeekOrigin origin) {
  std::int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? position : size;
  // The sum saturates at INT64_MAX instead of overflowing, and results below 0 clamp to 0. With
  // size 10, an offset of -4 from the end gives 6, and an offset of -20 from position 5 gives 0.
  if (offset > 0 && base > INT64_MAX - offset) return INT64_MAX;
  return std::max<std::int64_t>(0, base + offset);
}

std::int64_t ReadFrom(std::span<const std::uint8_t> bytes, std::int64_t& position, void* buffer, std::int64_t count) {
  std::int64_t size = static_cast<std::int64_t>(bytes.size());
  // A position at or past the end, which Seek allows, reads nothing.
  if (count <= 0 || position >= size) return 0;
  std::int64_t n = std::min(count, size - position);
  std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(n));
  position += n;
  return n;
}

}  // namespace

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count) {
  return ReadFrom(bytes_, position_, buffer, count);
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count) {
  // A count whose end would pass the vector's maximum size writes nothing.
  if (count <= 0 || count > static_cast<std::int64_t>(bytes_.max_size()) - position_) return 0;
  std::int64_t end = position_ + count;
  // Writing past the end grows the vector, and resize zero-fills any gap. With size 4 and position
  // 10, writing 2 bytes gives size 12 with zeros at bytes 4 to 9.
  if (end > Size()) bytes_.resize(static_cast<size_t>(end));
  std::memcpy(bytes_.data() + position_, buffer, static_cast<size_t>(count));
  position_ = end;
  return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  position_ = NewPosition(position_, Size(), offset, origin);
  return position_;
}

void TMemoryStream::SetSize(std::int64_t size) {
  bytes_.resize(static_cast<size_t>(std::max<std::int64_t>(0, size)));
  // Shrinking pulls the position back to the new end.
  position_ = std::min(position_, Size());
}

void TMemoryStream::Clear() {
  bytes_.clear();
  position_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  // The whole source is read from its start. The old content is replaced only after the read
  // succeeds, so an EReadError leaves this stream unchanged.
  source.SetPosition(0);
  std::int64_t size = source.Size();
  std::vector<std::uint8_t> bytes(static_cast<size_t>(std::max<std::int64_t>(0, size)));
  if (size > 0) source.ReadBuffer(bytes.data(), size);
  bytes_ = std::move(bytes);
  position_ = 0;
}

void TMemoryStream::SaveToStream(TStream& dest) const {
  // The whole content is written regardless of position_, which stays where it was.
  dest.WriteBuffer(bytes_.data(), static_cast<std::int64_t>(bytes_.size()));
}

std::int64_t TBytesStream::Read(void* buffer, std::int64_t count) {
  return ReadFrom(bytes_, position_, buffer, count);
}

std::int64_t TBytesStream::Seek(std::int64_t offset, TSeekOrigin origin) {
  position_ = NewPosition(position_, Size(), offset, origin);
  return position_;
}

namespace {

std::span<const std::uint8_t> FindOrRaise(std::u16string_view name) {
  std::span<const std::uint8_t> bytes = FindFormResource(name);
  // An empty span counts as not found, so a zero-length resource raises too.
  if (bytes.empty()) throw EResNotFound(Format(u"Resource %s not found", {name}));
  return bytes;
}

}  // namespace

// The lookup runs before the base class is initialized, so a missing resource throws before any
// stream exists. The stream views the found bytes through a non-owning span.
TResourceStream::TResourceStream(std::u16string_view name) : TBytesStream(FindOrRaise(name)) {}

}  // namespace wt
