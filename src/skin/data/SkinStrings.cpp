/*
 * Implements the small text utilities used by skin loading: ASCII upper-casing, trimming,
 * substring tests and splitting over UTF-16 views. It also parses integers in decimal or `$`/`0x`
 * hexadecimal, parses decimals, and reads boolean keys. The view-returning functions (TrimView,
 * SplitWords, SplitFields, CopyChars) point into the caller's text. That text must therefore
 * outlive the results.
 */
#include "skin/data/SkinStrings.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "skin/data/SkinError.h"

namespace wt {

std::u16string UpperCase(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) {
    // Only a–z are shifted. Accented and other non-ASCII letters stay as they are.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
  }
  return out;
}

std::u16string_view TrimView(std::u16string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] <= u' ') ++first;
  while (last > first && text[last - 1] <= u' ') --last;
  return text.substr(first, last - first);
}

// Trim copies the trimmed view into an owning string.
std::u16string Trim(std::u16string_view text) { return std::u16string(TrimView(text)); }

bool Contains(std::u16string_view text, std::u16string_view part) {
  return text.find(part) != std::u16string_view::npos;
}

std::optional<std::int32_t> ParseSkinInteger(std::u16string_view text) {
  std::size_t i = 0;
  bool negative = false;
  // Consumes at most one sign and remembers only whether it was minus. The prefix check after it
  // means "-$10" and "+0x10" are both accepted.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  bool hex = false;
  if (i < text.size() && text[i] == u'$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  // A bare sign or prefix with no digits after it, such as "-", "$" or "0x", is rejected here.
  // Empty text is rejected too.
  if (i >= text.size()) return std::nullopt;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    char16_t c = text[i];
    unsigned digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (hex && c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (hex && c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * (hex ? 16 : 10) + digit;
    // The limit is checked after every digit, so the 64-bit accumulator never overflows. Any text
    // above 0xFFFFFFFF fails early.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  if (hex) {
    auto bits = static_cast<std::uint32_t>(value);
    auto result = static_cast<std::int32_t>(bits);
    // Hex keeps all 32 bits, so "$FFFFFFFF" is -1, and a minus sign negates modulo 2^32: "-$1" is
    // also -1.
    return negative ? static_cast<std::int32_t>(0u - bits) : result;
  }
  if (negative) {
    // Decimal allows one extra magnitude for negatives. "-2147483648" gives INT_MIN, while
    // "2147483648" fails at the next check.
    if (value > 0x80000000ull) return std::nullopt;
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(value));
  }
  if (value > 0x7FFFFFFFull) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::int32_t StrictInteger(std::u16string_view text) {
  auto value = ParseSkinInteger(text);
  if (!value) ThrowNotAnInteger(text);
  return *value;
}

std::int32_t LenientInteger(std::u16string_view text, std::int32_t fallback) {
  return ParseSkinInteger(text).value_or(fallback);
}

std::optional<double> ParseSkinDecimal(std::u16string_view text) {
  // Digits, one optional ".", an optional sign and exponent; nothing locale-dependent.
  std::string ascii;
  for (char16_t c : TrimView(text)) {
    if (c > 0x7F) return std::nullopt;
    ascii.push_back(static_cast<char>(c));
  }
  // Requires at least one digit, so texts such as "." or "e" fail before strtod sees them.
  if (ascii.empty() || ascii.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  for (char c : ascii) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  char* end = nullptr;
  double value = std::strtod(ascii.c_str(), &end);
  // The character filter still lets through texts like "1.2.3" or "1-2". strtod stops early on
  // these, so a non-terminal `end` rejects them. Infinite results such as "1e999" are rejected as
  // well.
  if (end == nullptr || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool SkinBool(std::u16string_view text) {
  std::u16string upper = UpperCase(text);
  // Anything other than these two texts, including "yes" or " 1" with a space, counts as false.
  return upper == u"1" || upper == u"TRUE";
}

std::vector<std::u16string_view> SplitWords(std::u16string_view text,
                                            std::u16string_view separators) {
  std::vector<std::u16string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && separators.find(text[i]) != std::u16string_view::npos) ++i;
    std::size_t start = i;
    while (i < text.size() && separators.find(text[i]) == std::u16string_view::npos) ++i;
    // Skipping empty runs drops empty words. With separators "," the text ",,a,,b," gives {"a",
    // "b"}, and an all-separator text gives an empty vector.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

std::vector<std::u16string_view> SplitFields(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(separator, start);
    if (at == std::u16string_view::npos) {
      // The last field is always pushed. So "a,,b" gives {"a", "", "b"}, and an empty text gives
      // one empty field.
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::u16string_view CopyChars(std::u16string_view text, std::size_t first, std::size_t count) {
  // Position 0 and positions past the end give an empty view. substr clamps the count, so ("abc",
  // 2, 5) gives "bc".
  if (first == 0 || first > text.size()) return {};
  return text.substr(first - 1, count);
}

std::u16string AsciiToUtf16(std::string_view text) { return std::u16string(text.begin(), text.end()); }

std::u16string IntToText(std::int64_t value) { return AsciiToUtf16(std::to_string(value)); }

}  // namespace wt
