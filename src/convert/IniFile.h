#pragma once
// Typed access to an INI file, key by key, over the platform's profile functions.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wt {

// Integer text as settings store it: "0x" or "0X" followed by hex digits (at least three
// characters in all), "$" followed by hex digits, or decimal with an optional sign; the value
// must fit 32 bits (hex up to FFFFFFFF, taken as two's complement). Nothing else is a number.
std::optional<int32_t> ParseIniInteger(std::u16string_view text);

class TIniFile {
 public:
  explicit TIniFile(std::u16string file_name) : file_name_(std::move(file_name)) {}

  const std::u16string& FileName() const { return file_name_; }

  // Reads never fail: a missing file, section or key, or an unreadable value gives the default.
  std::u16string ReadString(std::u16string_view section, std::u16string_view key, std::u16string_view def) const;
  int32_t ReadInteger(std::u16string_view section, std::u16string_view key, int32_t def) const;
  bool ReadBool(std::u16string_view section, std::u16string_view key, bool def) const;

  // Writes raise wt::Error "Unable to write to %s" (the file's path) when the file cannot be
  // written; each write reaches the disk at once.
  void WriteString(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  void WriteInteger(std::u16string_view section, std::u16string_view key, int32_t value);
  void WriteBool(std::u16string_view section, std::u16string_view key, bool value);

 private:
  std::u16string file_name_;
};

}  // namespace wt
