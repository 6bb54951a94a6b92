/*
 * Raises the framework's errors and builds their message texts.
 */
#include "framework/Exceptions.h"

#include <cerrno>

#include "framework/Format.h"

namespace wt {

void Abort() { throw EAbort(); }

std::u16string SysErrorMessage(int code) { return SystemErrorText(code); }

void RaiseLastOSError(int code) {
  // With no code given, errno is used; if that is 0 as well, the error carries code 0 and a
  // generic message.
  if (code == 0) code = errno;
  if (code == 0) throw EOSError(u"A call to an OS function failed", 0);
  throw EOSError(Format(u"System Error.  Code: %d.\n%s", {code, SysErrorMessage(code)}), code);
}

std::u16string ListIndexError(std::int64_t index) { return Format(u"List index out of bounds (%d)", {index}); }

}  // namespace wt
