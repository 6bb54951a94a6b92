// Key symbols to virtual keys and characters.

#include "platform/display/x11/Keyboard.h"

#include <string>

#include "platform/kernel/Unicode.h"
#include "platform/user/UserConstants.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace wt::x11 {

namespace {

// Virtual keys the window system's constants do not name (standard values).
constexpr UINT kVkF2 = 0x71, kVkNumpadBase = 0x60, kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D,
               kVkDecimal = 0x6E, kVkDivide = 0x6F, kVkNumLock = 0x90, kVkScroll = 0x91, kVkSnapshot = 0x2C,
               kVkOem1 = 0xBA, kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD, kVkOemPeriod = 0xBE,
               kVkOem2 = 0xBF, kVkOem3 = 0xC0, kVkOem4 = 0xDB, kVkOem5 = 0xDC, kVkOem6 = 0xDD, kVkOem7 = 0xDE,
               kVkOem102 = 0xE2;

// Pairs a key symbol with its virtual key for the fallback table below.
struct SymKey {
  KeySym sym;
  UINT vk;
};

// Searched in order after the range checks in VirtualKeyForKeysym. Several symbols share a key:
// both Tab symbols give VK_TAB, and the keypad navigation keys give the same keys as the main
// block.
constexpr SymKey kSymKeys[] = {
    {XK_BackSpace, VK_BACK}, {XK_Tab, VK_TAB}, {XK_ISO_Left_Tab, VK_TAB}, {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN}, {XK_Escape, VK_ESCAPE}, {XK_space, VK_SPACE}, {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE}, {XK_Insert, VK_INSERT}, {XK_KP_Insert, VK_INSERT}, {XK_Home, VK_HOME},
    {XK_KP_Home, VK_HOME}, {XK_End, VK_END}, {XK_KP_End, VK_END}, {XK_Prior, VK_PRIOR},
    {XK_KP_Prior, VK_PRIOR}, {XK_Next, VK_NEXT}, {XK_KP_Next, VK_NEXT}, {XK_Left, VK_LEFT},
    {XK_KP_Left, VK_LEFT}, {XK_Right, VK_RIGHT}, {XK_KP_Right, VK_RIGHT}, {XK_Up, VK_UP},
    {XK_KP_Up, VK_UP}, {XK_Down, VK_DOWN}, {XK_KP_Down, VK_DOWN}, {XK_Shift_L, VK_LSHIFT},
    {XK_Shift_R, VK_RSHIFT}, {XK_Control_L, VK_LCONTROL}, {XK_Control_R, VK_RCONTROL},
    {XK_Alt_L, VK_LMENU}, {XK_Alt_R, VK_RMENU}, {XK_Meta_L, VK_LMENU}, {XK_Meta_R, VK_RMENU},
    {XK_ISO_Level3_Shift, VK_RMENU}, {XK_Super_L, VK_LWIN}, {XK_Super_R, VK_RWIN}, {XK_Menu, VK_APPS},
    {XK_Caps_Lock, VK_CAPITAL}, {XK_Num_Lock, kVkNumLock}, {XK_Scroll_Lock, kVkScroll},
    {XK_Pause, VK_PAUSE}, {XK_Print, kVkSnapshot}, {XK_Clear, VK_CLEAR}, {XK_KP_Begin, VK_CLEAR},
    {XK_KP_Multiply, kVkMultiply}, {XK_KP_Add, kVkAdd}, {XK_KP_Subtract, kVkSubtract},
    {XK_KP_Decimal, kVkDecimal}, {XK_KP_Separator, kVkDecimal}, {XK_KP_Divide, kVkDivide},
    {XK_semicolon, kVkOem1}, {XK_equal, kVkOemPlus}, {XK_comma, kVkOemComma}, {XK_minus, kVkOemMinus},
    {XK_period, kVkOemPeriod}, {XK_slash, kVkOem2}, {XK_grave, kVkOem3}, {XK_bracketleft, kVkOem4},
    {XK_backslash, kVkOem5}, {XK_bracketright, kVkOem6}, {XK_apostrophe, kVkOem7}, {XK_less, kVkOem102},
};

}  // namespace

// Range checks come first, then the table. Lower and upper case letters give the same key, so XK_q
// and XK_Q both give 'Q', and XK_KP_5 gives 0x60 + 5 = 0x65.
UINT VirtualKeyForKeysym(KeySym sym) {
  if (sym >= XK_a && sym <= XK_z) return static_cast<UINT>('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return static_cast<UINT>('A' + (sym - XK_A));
  if (sym >= XK_0 && sym <= XK_9) return static_cast<UINT>('0' + (sym - XK_0));
  if (sym >= XK_KP_0 && sym <= XK_KP_9) return static_cast<UINT>(kVkNumpadBase + (sym - XK_KP_0));
  // F1 is handled alone because VK_F1 sits one below kVkF2; F5 gives 0x71 + 3 = 0x74 and F24 gives
  // 0x71 + 22 = 0x87.
  if (sym >= XK_F1 && sym <= XK_F24) return sym == XK_F1 ? VK_F1 : static_cast<UINT>(kVkF2 + (sym - XK_F2));
  for (const SymKey& k : kSymKeys) {
    if (k.sym == sym) return k.vk;
  }
  return 0;
}

// Keycode 24 gives 'Q', 38 gives 'A' and 19 gives '0'. Each range stops at its table's last
// letter, so the trailing NUL is never indexed.
UINT VirtualKeyForKeycode(unsigned keycode) {
  // evdev: 10..19 the digit row, 24..33 Q..P, 38..46 A..L, 52..58 Z..M.
  static constexpr char kDigits[] = "1234567890";
  static constexpr char kTop[] = "QWERTYUIOP";
  static constexpr char kMiddle[] = "ASDFGHJKL";
  static constexpr char kBottom[] = "ZXCVBNM";
  if (keycode >= 10 && keycode <= 19) return static_cast<UINT>(kDigits[keycode - 10]);
  if (keycode >= 24 && keycode <= 33) return static_cast<UINT>(kTop[keycode - 24]);
  if (keycode >= 38 && keycode <= 46) return static_cast<UINT>(kMiddle[keycode - 38]);
  if (keycode >= 52 && keycode <= 58) return static_cast<UINT>(kBottom[keycode - 52]);
  return 0;
}

Keyboard::Keyboard(Connection& c) : c_(c) {
  Bool supported = False;
  XkbSetDetectableAutoRepeat(c.Dpy(), True, &supported);  // repeats come as presses only
  // Selects no external input method server before XOpenIM. If XOpenIM still fails, im_ stays null
  // and Translate falls back to XLookupString.
  XSetLocaleModifiers("@im=none");
  im_ = XOpenIM(c.Dpy(), nullptr, nullptr, nullptr);
}

// The input context is destroyed before the input method it was created from.
Keyboard::~Keyboard() {
  if (ic_) XDestroyIC(ic_);
  if (im_) XCloseIM(im_);
}

// Keeps a single input context tied to the window it was made for. Asking for another window
// destroys it and makes a new one, and a failed creation leaves icWindow_ 0 so the next call tries
// again.
XIC Keyboard::ContextFor(::Window window) {
  if (!im_) return nullptr;
  if (ic_ && icWindow_ == window) return ic_;
  if (ic_) XDestroyIC(ic_);
  ic_ = XCreateIC(im_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window,
                  XNFocusWindow, window, nullptr);
  icWindow_ = ic_ ? window : 0;
  return ic_;
}

KeyResult Keyboard::Translate(XKeyEvent& event, ::Window focusWindow) {
  KeyResult r;
  // Group 0, level 0 is the unshifted symbol of the first layout, so Shift+1 still gives the key
  // '1', not '!'.
  KeySym base = XkbKeycodeToKeysym(c_.Dpy(), static_cast<KeyCode>(event.keycode), 0, 0);
  r.virtualKey = VirtualKeyForKeysym(base);
  // Symbols above 0xFF but below the 0xFF00 function keys are outside Latin-1. For those, and for
  // symbols with no key, the letter or digit at that keyboard place wins when there is one.
  if (!r.virtualKey || (base > 0xFF && base < 0xFF00)) {
    // A non-Latin layout: letters keep the virtual key of their place.
    if (UINT byPlace = VirtualKeyForKeycode(event.keycode)) r.virtualKey = byPlace;
  }
  // Releases carry only the virtual key, so only presses touch the input context.
  if (event.type != KeyPress) return r;

  char buffer[64];
  KeySym sym = 0;
  std::string text;
  XIC ic = ContextFor(focusWindow);
  if (ic) {
    Status status = 0;
    // One byte of the buffer is kept in reserve, and only committed characters are taken as text.
    int n = Xutf8LookupString(ic, &event, buffer, sizeof(buffer) - 1, &sym, &status);
    if (n > 0 && (status == XLookupChars || status == XLookupBoth)) text.assign(buffer, static_cast<size_t>(n));
  } else {
    int n = XLookupString(&event, buffer, sizeof(buffer) - 1, &sym, nullptr);
    // Symbols from 0x01000000 carry a Unicode code point in the low bits, so 0x010003B1 becomes
    // U+03B1.
    if (sym >= 0x01000000 && sym <= 0x0110FFFF) {
      AppendUtf8(text, static_cast<char32_t>(sym - 0x01000000));
    } else {
      for (int i = 0; i < n; ++i) AppendUtf8(text, static_cast<unsigned char>(buffer[i]));  // Latin-1
    }
  }
  if (!r.virtualKey) r.virtualKey = VirtualKeyForKeysym(sym);
  std::u16string chars = Utf8ToUtf16(text);
  // Only a single UTF-16 unit becomes the character: a code point beyond the basic plane (two
  // units) or several characters give none.
  if (chars.size() == 1) r.character = chars[0];
  if (r.character == 0x7F) r.character = 0;  // Delete is a key, not a character
  return r;
}

}  // namespace wt::x11
