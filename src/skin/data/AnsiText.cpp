#include "skin/data/AnsiText.h"

#include "platform/kernel/CodePage.h"

namespace wt {

std::u16string DecodeAnsiText(std::string_view bytes) { return AnsiCodePage().Decode(bytes); }

std::string EncodeAnsiText(std::u16string_view text) { return AnsiCodePage().Encode(text); }

}  // namespace wt
