#pragma once
// Message formatting for texts such as "Cannot open file "%s". %s": %s takes a string, %d a
// signed and %u an unsigned number, %x lower-case hex, %% a percent sign. Arguments are taken in
// order; a missing argument leaves its directive as written, so a bad format never crashes.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace wt {

class FormatArg {
 public:
  FormatArg(std::u16string_view s) : value_(s) {}
  FormatArg(const std::u16string& s) : value_(std::u16string_view(s)) {}
  FormatArg(const char16_t* s) : value_(std::u16string_view(s ? s : u"")) {}
  template <class I>
    requires std::is_integral_v<I>
  FormatArg(I i) : value_(static_cast<std::int64_t>(i)) {}

  const std::variant<std::u16string_view, std::int64_t>& Value() const { return value_; }

 private:
  std::variant<std::u16string_view, std::int64_t> value_;
};

std::u16string Format(std::u16string_view format, std::initializer_list<FormatArg> args);

// Decimal text of a number, without locale.
std::u16string IntToStr(std::int64_t value);

}  // namespace wt
