#pragma once
// The errors the framework raises. They are the kernel's Error (message text in UTF-16, what()
// in UTF-8), so the application's top-level handler treats errors of every layer alike.

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "platform/kernel/Error.h"

namespace wt {

class Exception : public Error {
 public:
  explicit Exception(std::u16string message) : Error(std::move(message)) {}
};

// The silent error: it unwinds like any other, but the application's handler shows nothing.
class EAbort : public Exception {
 public:
  EAbort() : Exception(u"Operation aborted") {}
  explicit EAbort(std::u16string message) : Exception(std::move(message)) {}
};
[[noreturn]] void Abort();

class EConvertError : public Exception { using Exception::Exception; };
class EInvalidOperation : public Exception { using Exception::Exception; };
class EInvalidArgument : public Exception { using Exception::Exception; };
class EComponentError : public Exception { using Exception::Exception; };
class EListError : public Exception { using Exception::Exception; };
class EOutOfResources : public Exception { using Exception::Exception; };
class EInvalidGraphic : public Exception { using Exception::Exception; };
class EThread : public Exception { using Exception::Exception; };
class EResNotFound : public Exception { using Exception::Exception; };

class EStreamError : public Exception { using Exception::Exception; };
class EReadError : public EStreamError {
 public:
  EReadError() : EStreamError(u"Stream read error") {}
  explicit EReadError(std::u16string message) : EStreamError(std::move(message)) {}
};
class EWriteError : public EStreamError {
 public:
  EWriteError() : EStreamError(u"Stream write error") {}
  explicit EWriteError(std::u16string message) : EStreamError(std::move(message)) {}
};
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };

// An operating-system failure with its error code (errno on this platform).
class EOSError : public Exception {
 public:
  EOSError(std::u16string message, int code) : Exception(std::move(message)), code_(code) {}
  int ErrorCode() const { return code_; }

 private:
  int code_;
};
// The system's text for an error code, e.g. "No such file or directory".
std::u16string SysErrorMessage(int code);
// Raises EOSError "System Error.  Code: %d.\n%s" for the code (errno when 0 is given).
[[noreturn]] void RaiseLastOSError(int code = 0);

// Messages of the list classes.
std::u16string ListIndexError(std::int64_t index);  // "List index out of bounds (%d)"

}  // namespace wt
