/*
 * Parses integer settings and wraps the platform's profile functions: reads fall back to defaults,
 * integer and boolean values go through the string calls, and failed writes raise wt::Error.
 */
#include "convert/IniFile.h"

#include "platform/kernel/Error.h"
#include "platform/kernel/ProfileFile.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

// Takes hex digits only, at least one; the 64-bit value stops past FFFFFFFF, so "100000000" fails
// instead of wrapping.
std::optional<uint32_t> ParseHex(std::u16string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char16_t c : digits) {
    int d;
    if (c >= u'0' && c <= u'9') d = c - u'0';
    else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
    else return std::nullopt;
    value = value * 16 + static_cast<uint64_t>(d);
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<uint32_t>(value);
}

}  // namespace

std::optional<int32_t> ParseIniInteger(std::u16string_view text) {
  // Needs a digit after "0x": "0x" alone falls to the decimal branch and fails at "x".
  if (text.size() >= 3 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
    auto v = ParseHex(text.substr(2));
    if (!v) return std::nullopt;
    // Hex maps onto two's complement: "0xFFFFFFFF" gives -1.
    return static_cast<int32_t>(*v);
  }
  if (!text.empty() && text[0] == u'$') {
    auto v = ParseHex(text.substr(1));
    if (!v) return std::nullopt;
    return static_cast<int32_t>(*v);
  }
  bool negative = false;
  size_t i = 0;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  // A lone sign or empty text is not a number.
  if (i >= text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < u'0' || text[i] > u'9') return std::nullopt;
    value = value * 10 + (text[i] - u'0');
    // Allows 2147483648, the size of the lowest int32, so "-2147483648" passes while "2147483648"
    // is refused below.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::u16string TIniFile::ReadString(std::u16string_view section, std::u16string_view key, std::u16string_view def) const {
  return GetPrivateProfileString(section, key, def, file_name_);
}

int32_t TIniFile::ReadInteger(std::u16string_view section, std::u16string_view key, int32_t def) const {
  auto value = ParseIniInteger(ReadString(section, key, u""));
  // A missing key reads as "", which parses to nothing, so def is returned.
  return value ? *value : def;
}

bool TIniFile::ReadBool(std::u16string_view section, std::u16string_view key, bool def) const {
  // Any non-zero integer reads as true; text that is not a number gives def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  if (!WritePrivateProfileString(section, key, value, file_name_)) {
    throw Error(FormatText(u"Unable to write to %s", {file_name_}));
  }
}

void TIniFile::WriteInteger(std::u16string_view section, std::u16string_view key, int32_t value) {
  WriteString(section, key, Utf8ToUtf16(std::to_string(value)));
}

void TIniFile::WriteBool(std::u16string_view section, std::u16string_view key, bool value) {
  WriteString(section, key, value ? u"1" : u"0");
}

}  // namespace wt
