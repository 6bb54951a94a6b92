/*
 * Implements the small printf-like formatter. Format walks the format text once, and each
 * recognised directive takes the next argument, which ArgText turns into text.
 */
#include "framework/Format.h"

#include <vector>

namespace wt {

std::u16string IntToStr(std::int64_t value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

namespace {

std::u16string ArgText(const FormatArg& arg, char16_t kind) {
  // A string argument is written as it is for any directive, and a number given to %s prints in
  // decimal.
  if (const auto* s = std::get_if<std::u16string_view>(&arg.Value())) return std::u16string(*s);
  std::int64_t n = std::get<std::int64_t>(arg.Value());
  // %u and %x read the number's bits as unsigned: -1 gives 18446744073709551615 with %u and
  // ffffffffffffffff with %x, and 255 with %x gives ff.
  if (kind == u'x' || kind == u'u') {
    std::uint64_t u = static_cast<std::uint64_t>(n);
    if (kind == u'u') {
      std::string d = std::to_string(u);
      return std::u16string(d.begin(), d.end());
    }
    std::u16string hex;
    do {
      hex.insert(hex.begin(), u"0123456789abcdef"[u & 15]);
      u >>= 4;
    } while (u != 0);
    return hex;
  }
  return IntToStr(n);
}

}  // namespace

std::u16string Format(std::u16string_view format, std::initializer_list<FormatArg> args) {
  std::vector<const FormatArg*> list;
  for (const FormatArg& a : args) list.push_back(&a);
  std::u16string out;
  out.reserve(format.size() + 16);
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    char16_t c = format[i];
    // A lone % at the end of the format is copied.
    if (c != u'%' || i + 1 == format.size()) {
      out += c;
      continue;
    }
    char16_t kind = format[i + 1];
    if (kind == u'%') {
      out += u'%';
      ++i;
    } else if ((kind == u's' || kind == u'd' || kind == u'u' || kind == u'x') && next < list.size()) {
      out += ArgText(*list[next++], kind);
      ++i;
    } else {
      // For an unknown directive, or one past the last argument, the % is copied here and the next
      // character is copied on the next pass, so "%q" stays "%q".
      out += c;
    }
  }
  return out;
}

}  // namespace wt
