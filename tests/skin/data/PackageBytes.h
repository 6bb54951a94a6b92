#pragma once
// Helpers for tests that craft skin packages byte by byte (hostile sizes, cut streams).

#include <cstdint>
#include <string>
#include <vector>

#include "skin/data/SkinPackWriter.h"

namespace wt::test {

inline std::vector<std::uint8_t> Bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A package header with `count` members; append members with AppendRawMember.
inline std::vector<std::uint8_t> PackageHeader(std::int32_t count, const char* magic = "ASzf") {
  std::vector<std::uint8_t> out(magic, magic + 4);
  AppendInt32(out, count);
  return out;
}

inline void AppendRawMember(std::vector<std::uint8_t>& out, const std::string& name,
                            std::int32_t size, const std::vector<std::uint8_t>& stream) {
  AppendInt32(out, static_cast<std::int32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  AppendInt32(out, size);
  out.insert(out.end(), stream.begin(), stream.end());
}

inline void AppendMember(std::vector<std::uint8_t>& out, const std::string& name,
                         const std::vector<std::uint8_t>& content) {
  AppendRawMember(out, name, static_cast<std::int32_t>(content.size()), DeflateMember(content));
}

}  // namespace wt::test
