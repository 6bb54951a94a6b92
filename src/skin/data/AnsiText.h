#pragma once
// Member names of skin packages and options texts without a byte-order mark are in the system's
// ANSI code page.

#include <string>
#include <string_view>

namespace wt {

std::u16string DecodeAnsiText(std::string_view bytes);
// Characters that the code page lacks become a best fit or "?".
std::string EncodeAnsiText(std::u16string_view text);

}  // namespace wt
