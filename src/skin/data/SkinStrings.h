#pragma once
// Small text helpers of the skin loader: upper-casing (ASCII letters only, as skin keys and
// member names are compared), trimming, number conversions with the skin's notations.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

std::u16string UpperCase(std::u16string_view text);
// Removes leading and trailing blanks and control characters (code units up to U+0020).
std::u16string_view TrimView(std::u16string_view text);
std::u16string Trim(std::u16string_view text);
bool Contains(std::u16string_view text, std::u16string_view part);

// Decimal with an optional sign, or hexadecimal with "$" or "0x"/"0X" (a sign may precede the
// prefix). The value must fit 32 bits; hexadecimal may use all 32 bits (so "$FFFFFFFF" is -1).
std::optional<std::int32_t> ParseSkinInteger(std::u16string_view text);
// Strict: a text that is not a number raises "''%s'' is not a valid integer value".
std::int32_t StrictInteger(std::u16string_view text);
std::int32_t LenientInteger(std::u16string_view text, std::int32_t fallback);
// A decimal number with "." as the separator; nullopt when the text is not one.
std::optional<double> ParseSkinDecimal(std::u16string_view text);
// "1" or "TRUE" in any letter case.
bool SkinBool(std::u16string_view text);

// Splits at any of `separators`; a run of separators counts as one and empty fields are dropped.
std::vector<std::u16string_view> SplitWords(std::u16string_view text,
                                            std::u16string_view separators);
// Splits at every `separator`, keeping empty fields.
std::vector<std::u16string_view> SplitFields(std::u16string_view text, char16_t separator);

// 1-based substring as the positional notations of skin options address it; shorter (or empty)
// when the text ends before.
std::u16string_view CopyChars(std::u16string_view text, std::size_t first, std::size_t count);

std::u16string AsciiToUtf16(std::string_view text);
std::u16string IntToText(std::int64_t value);

}  // namespace wt
