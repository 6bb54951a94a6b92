#pragma once
// The platform's own icons, drawn at the size asked for: the application icon and the four
// message-box icons (error, warning, information, question). Handles are shared per size and
// never freed by callers.

#include "platform/gdi/GdiTypes.h"
#include "platform/user/UserTypes.h"

namespace wt {

inline constexpr UINT IDI_APPLICATION = 32512;
inline constexpr UINT IDI_HAND = 32513;
inline constexpr UINT IDI_ERROR = IDI_HAND;
inline constexpr UINT IDI_QUESTION = 32514;
inline constexpr UINT IDI_EXCLAMATION = 32515;
inline constexpr UINT IDI_WARNING = IDI_EXCLAMATION;
inline constexpr UINT IDI_ASTERISK = 32516;
inline constexpr UINT IDI_INFORMATION = IDI_ASTERISK;

// One of the IDI_ ids at `size` pixels (square); nullptr for an unknown id.
HICON StandardIcon(UINT id, int size);
// The standard icons at 32 pixels (instance nullptr, name MAKEINTRESOURCEW(IDI_...)).
HICON LoadIconW(HINSTANCE instance, const char16_t* name);

}  // namespace wt
