/*
 * Builds error objects, the system's wording of errno values and %s-style message texts.
 */
#include "platform/kernel/Error.h"

#include <cstring>

#include "platform/kernel/Unicode.h"

namespace wt {

Error::Error(std::u16string message, std::u16string detail)
    : message_(std::move(message)), detail_(std::move(detail)), utf8_(Utf16ToUtf8(message_)) {}

std::u16string SystemErrorText(int error_number) {
  // strerrordesc_np is locale-independent, so messages do not change with the user's language.
  const char* text = strerrordesc_np(error_number);
  std::u16string out = Utf8ToUtf16(text ? text : "Unknown error");
  while (!out.empty() && (out.back() <= u' ' || out.back() == u'.')) out.pop_back();
  return out;
}

std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args) {
  std::u16string out;
  auto next = args.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    // A lone "%" at the end, or before any other unit, is copied as it is. A "%s" past the last
    // argument becomes nothing, and unused arguments are dropped.
    if (pattern[i] == u'%' && i + 1 < pattern.size()) {
      if (pattern[i + 1] == u's') {
        if (next != args.end()) out += *next++;
        ++i;
        continue;
      }
      if (pattern[i + 1] == u'%') {
        out += u'%';
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace wt
