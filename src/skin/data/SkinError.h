#pragma once
// The errors that end loading a skin. Each carries the text the skin manager shows in its
// "Error" message box and that `wendtext skin-info` prints; the manager catches `Exception`.

#include <string>
#include <string_view>

#include "framework/Exceptions.h"

namespace wt {

// A package that does not start with the magic "ASzf".
class ESkinPackageError : public Exception {
 public:
  ESkinPackageError() : Exception(u"Loaded data is not a packed Tormel file") {}
};

// A corrupt zlib stream; the text is zlib's message for the result code ("data error").
class EDecompressionError : public Exception { using Exception::Exception; };

// A package whose members inflate to more than a package may hold.
class ESkinPackageTooLarge : public Exception { using Exception::Exception; };

class EDivByZero : public Exception {
 public:
  EDivByZero() : Exception(u"Division by zero") {}
};

// "Stream read error": a package or member that ends before the data it announces.
[[noreturn]] void ThrowStreamReadError();
// "''%s'' is not a valid integer value" with the text that failed in place of %s.
[[noreturn]] void ThrowNotAnInteger(std::u16string_view text);

}  // namespace wt
