#include "skin/data/ZlibMember.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "platform/kernel/Unicode.h"
#include "skin/data/SkinError.h"

namespace wt {
namespace {

[[noreturn]] void ThrowZlibError(int code) {
  const char* text = zError(code);
  throw EDecompressionError(Utf8ToUtf16(text != nullptr ? text : "unknown compression error"));
}

// Owns the inflater so that every way out of InflateMember releases it.
class Inflater {
 public:
  Inflater() {
    stream_.zalloc = Z_NULL;
    stream_.zfree = Z_NULL;
    stream_.opaque = Z_NULL;
    stream_.next_in = Z_NULL;
    stream_.avail_in = 0;
    int rc = inflateInit(&stream_);
    if (rc != Z_OK) ThrowZlibError(rc);
  }
  ~Inflater() { inflateEnd(&stream_); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  z_stream& stream() { return stream_; }

 private:
  z_stream stream_{};
};

}  // namespace

std::vector<std::uint8_t> InflateMember(std::span<const std::uint8_t> source,
                                        std::size_t& position, std::int32_t size,
                                        std::size_t chunk_size) {
  if (size < 0 || position > source.size()) ThrowStreamReadError();
  chunk_size = std::clamp<std::size_t>(chunk_size, 1, 1u << 30);

  const std::size_t start = position;
  const auto wanted = static_cast<std::size_t>(size);
  std::vector<std::uint8_t> content;
  // The size comes from the package and may be a lie: memory grows with what is actually
  // inflated, starting from a modest reservation.
  content.reserve(std::min<std::size_t>(wanted, 1u << 20));

  Inflater inflater;
  z_stream& z = inflater.stream();
  std::size_t fed = start;  // first byte of `source` not yet handed to the inflater
  std::array<std::uint8_t, 65536> out{};

  for (;;) {
    if (z.avail_in == 0) {
      if (fed >= source.size()) ThrowStreamReadError();  // stream cut off before its end
      std::size_t n = std::min(chunk_size, source.size() - fed);
      z.next_in = const_cast<Bytef*>(source.data() + fed);
      z.avail_in = static_cast<uInt>(n);
      fed += n;
    }
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) ThrowZlibError(rc);

    std::size_t produced = out.size() - z.avail_out;
    std::size_t room = wanted - content.size();
    content.insert(content.end(), out.begin(), out.begin() + std::min(produced, room));

    if (rc == Z_STREAM_END) {
      // Input of the last chunk that the inflater did not consume belongs to the next member.
      position = start + z.total_in;
      if (content.size() < wanted) ThrowStreamReadError();
      return content;
    }
    if (rc == Z_BUF_ERROR && z.avail_in != 0) ThrowZlibError(rc);  // no progress possible
  }
}

}  // namespace wt
