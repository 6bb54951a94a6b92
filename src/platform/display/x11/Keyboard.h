#pragma once
// Keys from X to the window system: the virtual key of a key event (by its unshifted symbol,
// or by its position for letters of non-Latin layouts) and the character the layout gives it
// with the current modifiers (through the input method when one opens, XKB otherwise).

#include <cstdint>

#include "platform/display/x11/X11Connection.h"

namespace wt::x11 {

struct KeyResult {
  UINT virtualKey = 0;
  char16_t character = 0;  // 0: none (or a character outside the basic plane)
};

// The virtual key for a key symbol, 0 when it has none. Pure, for tests.
UINT VirtualKeyForKeysym(KeySym sym);
// The virtual key of letter and digit keys by their place on the keyboard (evdev key codes),
// used when the layout's symbol is not Latin. 0 for other keys.
UINT VirtualKeyForKeycode(unsigned keycode);

class Keyboard {
 public:
  explicit Keyboard(Connection& connection);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  KeyResult Translate(XKeyEvent& event, ::Window focusWindow);

 private:
  XIC ContextFor(::Window window);

  Connection& c_;
  XIM im_ = nullptr;
  XIC ic_ = nullptr;
  ::Window icWindow_ = 0;
};

}  // namespace wt::x11
