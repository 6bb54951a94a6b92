#pragma once
// Failures carry a message text and propagate as exceptions, as the converter expects.

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

namespace wt {

class Error : public std::exception {
 public:
  explicit Error(std::u16string message, std::u16string detail = {});

  // The text shown to the user, exactly as the program words it.
  const std::u16string& Message() const { return message_; }
  // Optional extra facts (for example the system's reason behind "Stream write error"); the
  // window does not show it, the command line adds it in parentheses.
  const std::u16string& Detail() const { return detail_; }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  std::u16string message_;
  std::u16string detail_;
  std::string utf8_;
};

// The system's description of an errno value (strerror text, English whatever the locale), with
// trailing white space, control characters and full stops removed.
std::u16string SystemErrorText(int error_number);

// Replaces each "%s" of the pattern by the next argument, in order; "%%" gives "%".
std::u16string FormatText(std::u16string_view pattern, std::initializer_list<std::u16string_view> args);

}  // namespace wt
