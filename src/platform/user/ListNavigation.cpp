/*
 * Implements the type-ahead buffer's keystroke handling and the clamped scroll-position setter
 * that list-like controls share.
 */
#include "platform/user/ListNavigation.h"

#include <algorithm>

namespace wt {

bool TypeAheadBuffer::Type(char16_t c, DWORD now) {
  if (now - typed_at_ > kPauseMs) typed_.clear();
  typed_at_ = now;
  // Only a lone letter counts as a repeat: "a" then "a" keeps "a", while "ab" then "b" gives
  // "abb".
  const bool repeat = typed_.size() == 1 && typed_[0] == c;
  if (!repeat) typed_.push_back(c);
  return repeat;
}

bool SetScrollPosition(int& position, int wanted, int last) {
  const int kept = std::clamp(wanted, 0, std::max(0, last));
  if (kept == position) return false;
  position = kept;
  return true;
}

}  // namespace wt
