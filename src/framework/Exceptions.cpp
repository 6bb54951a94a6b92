#include "framework/Exceptions.h"

#include <cerrno>
#include <cstring>

#include "framework/Format.h"
#include "platform/kernel/Unicode.h"

namespace wt {

Exception::Exception(std::u16string message) : message_(std::move(message)), what_(Utf16ToUtf8(message_)) {}

void Exception::SetMessage(std::u16string message) {
  message_ = std::move(message);
  what_ = Utf16ToUtf8(message_);
}

void Abort() { throw EAbort(); }

std::u16string SysErrorMessage(int code) {
  char buffer[256] = {};
  // The GNU variant may return a static string instead of filling the buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return Utf8ToUtf16(text ? text : "");
}

void RaiseLastOSError(int code) {
  if (code == 0) code = errno;
  if (code == 0) throw EOSError(u"A call to an OS function failed", 0);
  throw EOSError(Format(u"System Error.  Code: %d.\n%s", {code, SysErrorMessage(code)}), code);
}

std::u16string ListIndexError(std::int64_t index) { return Format(u"List index out of bounds (%d)", {index}); }

}  // namespace wt
