#pragma once
// The options text of a skin ("Options.dat", INI form) and the ways the loader reads it.
//
// Reading rules: every line is trimmed of blanks and control characters; empty lines and lines
// starting with ";" are skipped; "[NAME]" opens a section (the name trimmed); any other line in a
// section with a "=" is KEY=VALUE, both trimmed, split at the first "="; lines before the first
// section are ignored. Names and keys are compared case-sensitively. When a section or a key
// occurs twice, the first occurrence counts: a repeated section adds its new keys to the first
// one, a repeated key is ignored.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wt {

class SkinOptions {
 public:
  SkinOptions() = default;
  // Decodes by byte-order mark (UTF-8, UTF-16 LE or BE), otherwise from the ANSI code page.
  static SkinOptions FromBytes(std::span<const std::uint8_t> bytes);
  static SkinOptions FromText(std::u16string_view text);

  // Section names in file order (each once).
  const std::vector<std::u16string>& Sections() const { return section_names_; }
  bool HasSection(std::u16string_view section) const;
  // The keys of a section in file order (each once); empty for an absent section.
  std::vector<std::u16string> Keys(std::u16string_view section) const;
  bool HasKey(std::u16string_view section, std::u16string_view key) const;

  std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view fallback) const;
  // Lenient: a value that is not a number gives the fallback.
  std::int32_t ReadInteger(std::u16string_view section, std::u16string_view key,
                           std::int32_t fallback) const;
  // Strict: an absent key gives the fallback, a present value must be a number (else
  // "''%s'' is not a valid integer value").
  std::int32_t ReadIntegerStrict(std::u16string_view section, std::u16string_view key,
                                 std::int32_t fallback) const;
  bool ReadBool(std::u16string_view section, std::u16string_view key, bool fallback) const;

  // Reads through the "PARENTCLASS" chain: a value of "?" (text) or -1 (integer) counts as not
  // given. A parent that names the section itself, does not exist, or closes a cycle ends the
  // chain. An inherited integer is colour-converted (a system colour becomes its RGB value).
  std::u16string ReadStringInherited(std::u16string_view section, std::u16string_view key,
                                     std::u16string_view fallback) const;
  std::int32_t ReadIntegerInherited(std::u16string_view section, std::u16string_view key,
                                    std::int32_t fallback) const;
  bool ReadBoolInherited(std::u16string_view section, std::u16string_view key) const;

 private:
  struct Section {
    std::vector<std::u16string> keys;
    std::unordered_map<std::u16string, std::u16string> values;
  };
  const Section* Find(std::u16string_view section) const;
  const std::u16string* FindValue(std::u16string_view section, std::u16string_view key) const;

  std::vector<std::u16string> section_names_;
  std::unordered_map<std::u16string, Section> sections_;
};

// Decoding of an options text: byte-order mark or ANSI.
std::u16string DecodeOptionsText(std::span<const std::uint8_t> bytes);

}  // namespace wt
