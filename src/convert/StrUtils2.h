#pragma once
// The wildcard matcher of the file finder: one left-to-right scan with fixed rules of its own
// (not a general glob). Positions are 1-based UTF-16 code-unit positions.

#include <string>
#include <string_view>

namespace wt {

// Whether `name` matches `pattern` ("*" any run, "?" one character). With `ignore_case` both are
// upper-cased first, one code unit for one code unit.
bool WildcardMatch(std::u16string_view name, std::u16string_view pattern, bool ignore_case);

// Where `segment` first occurs in `text` ("?" in the segment accepts any character); 0 when it
// does not occur.
size_t WildcardPos(std::u16string_view segment, std::u16string_view text);

// Position of the first "*" in `segment` (0 when there is none); when there is one, the segment
// is cut to the characters before it.
size_t CutAtStar(std::u16string& segment);

}  // namespace wt
