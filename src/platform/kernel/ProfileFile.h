#pragma once
// INI ("profile") files: the program's settings file is read and written key by key.
//
// Syntax: "[Section]" lines open sections; "key=value" lines inside them hold values; section
// and key names match without regard to case and surrounding spaces; a value loses surrounding
// spaces and one pair of matching quotes; lines starting with ";" are comments. Files are UTF-8
// (a leading byte-order mark is skipped); CR LF or LF line ends are both read, and a rewritten
// file keeps the style it had.

#include <optional>
#include <string>
#include <string_view>

namespace wt {

// The longest value a read returns, in UTF-16 code units (longer values are cut).
constexpr size_t kProfileValueMax = 2047;

// The value of `key` in `section` of an INI text, when it is there.
std::optional<std::u16string> FindProfileValue(std::string_view text, std::u16string_view section,
                                               std::u16string_view key);

// The INI text with `key` of `section` set to `value` (added at the end of the section, or in a
// new section at the end); every other line is kept as it was.
std::string SetProfileValue(std::string_view text, std::u16string_view section, std::u16string_view key,
                            std::u16string_view value);

// The stand-ins of the platform's profile functions. A missing or unreadable file reads as empty.
std::u16string GetPrivateProfileString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view default_value, std::u16string_view file);
// Rewrites the file safely (a new file replaces the old one); creates it when missing. Returns
// false with *error set to an errno value when the file cannot be written.
bool WritePrivateProfileString(std::u16string_view section, std::u16string_view key,
                               std::u16string_view value, std::u16string_view file, int* error = nullptr);

// Reads a whole small file; false when it cannot be read.
bool ReadWholeFile(const std::string& native_path, std::string* out, int* error = nullptr);
// Replaces a whole small file with new bytes without ever leaving it half-written. Returns 0 or
// an errno value.
int WriteWholeFile(const std::string& native_path, std::string_view bytes);

}  // namespace wt
