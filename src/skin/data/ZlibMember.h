#pragma once
// Inflating one member of a skin package: a zlib stream (two-byte header, deflate data, Adler-32
// trailer) with no stored compressed length. The end of the stream is found by inflating it, and
// the next member starts right after its trailer, however the input was fed in chunks.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace wt {

inline constexpr std::size_t kInflateChunkSize = 131072;

// Inflates the stream that starts at `position` of `source` and moves `position` to the first
// byte after the stream's end. The member must inflate to `size` bytes: fewer (a truncated
// package, a negative size) raise "Stream read error", a corrupt stream raises zlib's message for
// its result code ("data error"). Bytes beyond `size` are dropped. Memory grows with what is
// actually inflated, never with the size that the package claims.
std::vector<std::uint8_t> InflateMember(std::span<const std::uint8_t> source,
                                        std::size_t& position, std::int32_t size,
                                        std::size_t chunk_size = kInflateChunkSize);

}  // namespace wt
