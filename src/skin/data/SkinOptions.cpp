/*
 * Turns the bytes of a skin options text into sections of key/value pairs and answers the loader's
 * reads from them. FromBytes picks a decoding by byte-order mark and hands the text to FromText,
 * which fills a map of sections along with the file-order lists of section names and keys. Each
 * value read goes through FindValue, which also records the section and key in the current load
 * place so a later error message can name them. The inherited reads follow "PARENTCLASS" links and
 * keep a set of visited sections, so a cycle ends the walk instead of looping.
 */
#include "skin/data/SkinOptions.h"

#include "skin/data/SkinLoadPlace.h"

#include <algorithm>
#include <unordered_set>

#include "platform/kernel/Unicode.h"
#include "skin/data/AnsiText.h"
#include "skin/data/SkinStrings.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {
namespace {

constexpr std::u16string_view kParentKey = u"PARENTCLASS";
// Marks "not given" in the inherited string read, so a value written literally as "?" counts as
// absent and the search goes on to the parent.
constexpr std::u16string_view kNotGiven = u"?";

// Joins each pair of bytes into one code unit; with an odd count the last byte is dropped. For
// example, the little-endian pair 0x41 0x00 gives u'A'.
std::u16string DecodeUtf16(std::span<const std::uint8_t> bytes, bool big_endian) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out.push_back(big_endian ? static_cast<char16_t>(bytes[i] << 8 | bytes[i + 1])
                             : static_cast<char16_t>(bytes[i + 1] << 8 | bytes[i]));
  }
  return out;
}

}  // namespace

// The byte-order mark is stripped before decoding; a text without one of these three marks is read
// in the ANSI code page.
std::u16string DecodeOptionsText(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data() + 3), bytes.size() - 3));
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) return DecodeUtf16(bytes.subspan(2), false);
  if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return DecodeUtf16(bytes.subspan(2), true);
  return DecodeAnsiText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

SkinOptions SkinOptions::FromBytes(std::span<const std::uint8_t> bytes) {
  return FromText(DecodeOptionsText(bytes));
}

SkinOptions SkinOptions::FromText(std::u16string_view text) {
  SkinOptions options;
  Section* current = nullptr;
  std::size_t pos = 0;
  // The test is "<=" so that a last line with no line break is still read. A "\r\n" pair yields an
  // empty piece between the two characters, and that piece is skipped as an empty line.
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", pos);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = TrimView(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == u';') continue;
    // The size test keeps a lone "[" from being taken as a header. When a header repeats,
    // try_emplace finds the existing section, so current points at it and later keys join the
    // first occurrence.
    if (line.front() == u'[' && line.back() == u']' && line.size() >= 2) {
      std::u16string name = Trim(line.substr(1, line.size() - 2));
      auto [it, added] = options.sections_.try_emplace(name);
      if (added) options.section_names_.push_back(name);
      current = &it->second;
      continue;
    }
    // Lines before the first header have no section to go to.
    if (current == nullptr) continue;
    std::size_t eq = line.find(u'=');
    if (eq == std::u16string_view::npos) continue;
    std::u16string key = Trim(line.substr(0, eq));
    // try_emplace keeps the first value of a repeated key, and the key is appended only when it is
    // new, so keys stays in file order without duplicates.
    if (current->values.try_emplace(key, Trim(line.substr(eq + 1))).second) {
      current->keys.push_back(std::move(key));
    }
  }
  return options;
}

const SkinOptions::Section* SkinOptions::Find(std::u16string_view section) const {
  auto it = sections_.find(std::u16string(section));
  return it == sections_.end() ? nullptr : &it->second;
}

const std::u16string* SkinOptions::FindValue(std::u16string_view section, std::u16string_view key) const {
  // Where the loader reads, for the message of a value that turns out to be wrong. The parent
  // link is only the way to the key that counts.
  if (key != kParentKey) {
    // The place is recorded before the lookup, so it also names reads whose section or key turns
    // out to be missing.
    SkinLoadPlace& place = CurrentSkinLoadPlace();
    place.section.assign(section);
    place.key.assign(key);
  }
  const Section* s = Find(section);
  if (s == nullptr) return nullptr;
  auto it = s->values.find(std::u16string(key));
  return it == s->values.end() ? nullptr : &it->second;
}

bool SkinOptions::HasSection(std::u16string_view section) const { return Find(section) != nullptr; }

std::vector<std::u16string> SkinOptions::Keys(std::u16string_view section) const {
  const Section* s = Find(section);
  return s == nullptr ? std::vector<std::u16string>{} : s->keys;
}

bool SkinOptions::HasKey(std::u16string_view section, std::u16string_view key) const {
  return FindValue(section, key) != nullptr;
}

std::u16string SkinOptions::ReadString(std::u16string_view section, std::u16string_view key,
                                       std::u16string_view fallback) const {
  const std::u16string* value = FindValue(section, key);
  return value != nullptr ? *value : std::u16string(fallback);
}

std::int32_t SkinOptions::ReadInteger(std::u16string_view section, std::u16string_view key,
                                      std::int32_t fallback) const {
  const std::u16string* value = FindValue(section, key);
  return value != nullptr ? LenientInteger(*value, fallback) : fallback;
}

std::int32_t SkinOptions::ReadIntegerStrict(std::u16string_view section, std::u16string_view key,
                                            std::int32_t fallback) const {
  const std::u16string* value = FindValue(section, key);
  return value != nullptr ? StrictInteger(*value) : fallback;
}

bool SkinOptions::ReadBool(std::u16string_view section, std::u16string_view key, bool fallback) const {
  const std::u16string* value = FindValue(section, key);
  return value != nullptr ? SkinBool(*value) : fallback;
}

std::u16string SkinOptions::ReadStringInherited(std::u16string_view section, std::u16string_view key,
                                                std::u16string_view fallback) const {
  // Example: A has PARENTCLASS=B, B has PARENTCLASS=A, and neither holds the key. A is read and
  // marked visited, then B is read and marked visited. B's parent A is already visited, so the
  // fallback is returned.
  std::unordered_set<std::u16string> visited;
  std::u16string current(section);
  for (;;) {
    std::u16string value = ReadString(current, key, kNotGiven);
    if (value != kNotGiven) return value;
    visited.insert(current);
    std::u16string parent = ReadString(current, kParentKey, kNotGiven);
    // A parent section that does not exist is read once: its key and its own parent both come back
    // as "?", which ends the chain.
    if (parent.empty() || parent == kNotGiven || parent == current || visited.count(parent) != 0) {
      return std::u16string(fallback);
    }
    current = std::move(parent);
  }
}

std::int32_t SkinOptions::ReadIntegerInherited(std::u16string_view section, std::u16string_view key,
                                               std::int32_t fallback) const {
  // A value of -1, or one that LenientInteger turns into -1, counts as not given. The section's
  // own value is returned without the colour conversion that inherited values get.
  std::int32_t value = ReadInteger(section, key, -1);
  if (value != -1) return value;
  std::unordered_set<std::u16string> visited;
  std::u16string current(section);
  for (;;) {
    visited.insert(current);
    std::u16string parent = ReadString(current, kParentKey, kNotGiven);
    if (parent.empty() || parent == kNotGiven || parent == current || visited.count(parent) != 0) {
      return fallback;
    }
    value = ReadInteger(parent, key, -1);
    // Only a value found in a parent passes through ResolveColor.
    if (value != -1) return static_cast<std::int32_t>(ResolveColor(static_cast<COLORREF>(value)));
    current = std::move(parent);
  }
}

bool SkinOptions::ReadBoolInherited(std::u16string_view section, std::u16string_view key) const {
  // An absent key anywhere in the chain hands "0" to SkinBool.
  return SkinBool(ReadStringInherited(section, key, u"0"));
}

}  // namespace wt
