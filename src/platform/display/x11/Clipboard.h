#pragma once
// Text on a selection (CLIPBOARD, or PRIMARY: the text last selected): owning it with our text (answering requests for UTF-8,
// plain and Latin-1 text) and reading another owner's text (UTF-8 first, then Latin-1; large
// answers in INCR parts).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/x11/X11Connection.h"

namespace wt::x11 {

class Clipboard {
 public:
  // `window` is an unmapped window of ours that owns the selection and receives answers.
  Clipboard(Connection& connection, ::Window window, ::Atom selection);

  void SetText(std::u16string_view text);
  // The text on the clipboard; nothing when it is empty, holds no text or the owner does not
  // answer within the timeout. Other events that arrive meanwhile stay queued.
  std::optional<std::u16string> GetText(int timeoutMs = 2000);

  bool HandleSelectionRequest(const XSelectionRequestEvent& event);
  bool HandleSelectionClear(const XSelectionClearEvent& event);
  bool Owned() const { return owned_; }

 private:
  std::optional<std::string> Request(::Atom target, std::int64_t deadline);
  bool WaitFor(int type, XEvent* out, std::int64_t deadline);

  Connection& c_;
  ::Window window_;
  ::Atom selection_;
  bool owned_ = false;
  std::string utf8_;
};

}  // namespace wt::x11
