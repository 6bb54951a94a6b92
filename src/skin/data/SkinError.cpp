/*
 * Throws the loading errors; ThrowNotAnInteger wraps the failing text in doubled single quotes.
 */
#include "skin/data/SkinError.h"

namespace wt {

void ThrowStreamReadError() { throw EReadError(); }

void ThrowNotAnInteger(std::u16string_view text) {
  std::u16string message = u"''";
  message += text;
  message += u"'' is not a valid integer value";
  throw EConvertError(std::move(message));
}

}  // namespace wt
