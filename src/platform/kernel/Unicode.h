#pragma once
// UTF-16 is the string type of the whole system; UTF-8 appears only at the boundary to Linux.

#include <string>
#include <string_view>

namespace wt {

// UTF-8 to UTF-16 for text: each maximal invalid subsequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8 for text: an unpaired surrogate becomes U+FFFD (EF BF BD).
std::string Utf16ToUtf8(std::u16string_view utf16);

// File names cross the boundary losslessly: valid UTF-8 decodes normally and each byte that is
// not part of valid UTF-8 maps to U+DC80..U+DCFF ("surrogate escape"); the way back restores it.
std::u16string PathFromNative(std::string_view bytes);
std::string PathToNative(std::u16string_view path);

// The code point at `pos` (a surrogate pair counts as one), and how many code units it takes.
char32_t CodePointAt(std::u16string_view text, size_t pos, size_t* units = nullptr);

// Appends one code point as one or two UTF-16 code units.
void AppendCodePoint(std::u16string& out, char32_t cp);

}  // namespace wt
