#pragma once
// What the list-like controls (list box, tree view) share in their keyboard and scrolling code:
// the letters typed for a type-ahead search, and a scroll position kept within its range.

#include <string>

#include "platform/user/UserTypes.h"

namespace wt {

// The letters typed in a row for a type-ahead search. A pause of more than a second starts a
// new search; typing the search's one letter again steps through the items starting with it.
class TypeAheadBuffer {
 public:
  static constexpr DWORD kPauseMs = 1000;

  // Takes a character typed at `now` (milliseconds); true when it repeats the search's one
  // letter, which then stays the search text.
  bool Type(char16_t c, DWORD now);
  const std::u16string& Text() const { return typed_; }

 private:
  std::u16string typed_;
  DWORD typed_at_ = 0;
};

// Sets `position` to `wanted` kept within 0 .. `last` (0 when `last` is negative); true when it
// changed.
bool SetScrollPosition(int& position, int wanted, int last);

}  // namespace wt
