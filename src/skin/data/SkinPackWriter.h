#pragma once
// Writes skin packages in the format that `TacSkinConvertor` reads (see SkinPack.h): the magic,
// the member count, then per member its ANSI name, its size and its content as one zlib stream
// at the default compression level.

#include <cstdint>
#include <string>
#include <vector>

namespace wt {

struct PackageMember {
  std::u16string name;
  std::vector<std::uint8_t> content;
};

std::vector<std::uint8_t> WritePackage(const std::vector<PackageMember>& members);

// The zlib stream of one member's content, as the package stores it.
std::vector<std::uint8_t> DeflateMember(const std::vector<std::uint8_t>& content);

// Little-endian signed 32-bit, as every integer of the package.
void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value);

}  // namespace wt
