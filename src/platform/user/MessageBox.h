#pragma once
// Message boxes: a "#32770" dialog owned by the given window and centred on it, with one of the
// platform's icons, the text wrapped to a readable width and the buttons of the MB_ type:
//
//   MB_OK                OK                      Escape and Close give IDOK
//   MB_OKCANCEL          OK, Cancel              Escape and Close give IDCANCEL
//   MB_ABORTRETRYIGNORE  Abort, Retry, Ignore    no way out but a button
//   MB_YESNOCANCEL       Yes, No, Cancel         Escape and Close give IDCANCEL
//   MB_YESNO             Yes, No                 no way out but a button
//   MB_RETRYCANCEL       Retry, Cancel           Escape and Close give IDCANCEL
//   MB_CANCELTRYCONTINUE Cancel, Try Again, Continue
//
// MB_HELP adds a Help button: it (and F1) calls the help callback with the context id, or
// sends WM_HELP to the owner when there is no callback; the box stays open. MB_DEFBUTTONn
// picks the default button. The owner is disabled while the box is shown. The answer is the
// id of the button chosen (IDOK ...), 0 when the box could not be shown.

#include <string_view>

#include "platform/user/ControlConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

int MessageBoxIndirectW(const MSGBOXPARAMSW* params);
int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type);

// Control ids inside a message box, for tests and for the skin's dressing.
inline constexpr int kMessageBoxTextId = 0xFFFF;
inline constexpr int kMessageBoxIconId = 20;

}  // namespace wt
