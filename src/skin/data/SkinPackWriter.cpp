/*
 * Serializes a list of named members into one package buffer: a four-byte magic, the member count,
 * then for each member its encoded name with a length prefix, its uncompressed size and its
 * content deflated by zlib. Every integer goes out through AppendInt32.
 */
#include "skin/data/SkinPackWriter.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>

#include "skin/data/AnsiText.h"

namespace wt {

// Emits the low byte first, so 258 becomes 02 01 00 00, and a negative value keeps its
// two's-complement bits.
void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
  auto v = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::vector<std::uint8_t> DeflateMember(const std::vector<std::uint8_t>& content) {
  // The uncompressed size is later written as a signed 32-bit field, so larger content is refused
  // before any compression work.
  if (content.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("a package member cannot exceed 2 GB");
  }
  // compressBound gives the worst-case output size; compress2 then overwrites `bound` with the
  // bytes actually produced, which the resize keeps.
  uLongf bound = compressBound(static_cast<uLong>(content.size()));
  std::vector<std::uint8_t> packed(bound);
  int rc = compress2(packed.data(), &bound, content.data(), static_cast<uLong>(content.size()),
                     Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) throw std::runtime_error(zError(rc));
  packed.resize(bound);
  return packed;
}

std::vector<std::uint8_t> WritePackage(const std::vector<PackageMember>& members) {
  std::vector<std::uint8_t> out = {'A', 'S', 'z', 'f'};
  AppendInt32(out, static_cast<std::int32_t>(members.size()));
  for (const auto& member : members) {
    std::string name = EncodeAnsiText(member.name);
    AppendInt32(out, static_cast<std::int32_t>(name.size()));
    out.insert(out.end(), name.begin(), name.end());
    std::vector<std::uint8_t> packed = DeflateMember(member.content);
    // Only the uncompressed size is stored, never the packed length, so a reader can find where
    // this member ends only by inflating it.
    AppendInt32(out, static_cast<std::int32_t>(member.content.size()));
    out.insert(out.end(), packed.begin(), packed.end());
  }
  return out;
}

}  // namespace wt
