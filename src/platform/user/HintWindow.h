#pragma once
// The hint window: a small bordered box in the info-background colour that shows a hint near
// the pointer without taking activation or the focus. One is made on demand and reused.

#include <string>
#include <string_view>

#include "platform/gdi/Text.h"
#include "platform/user/UserTypes.h"

namespace wt {

// The size the hint box needs for a text (wrapped at `maxWidth` pixels).
SIZE CalcHintSize(std::u16string_view text, int maxWidth = 400);
// Shows the hint with its top-left at a screen point (kept on the work area); an empty text
// hides it. Returns the hint window.
HWND ShowHint(std::u16string_view text, POINT screen, int maxWidth = 400);
// Shows the hint below the pointer, as for a control that is hovered.
HWND ShowHintAtCursor(std::u16string_view text);
void HideHint();
HWND HintWindowHandle();  // nullptr when none was made yet

// Where the text goes inside a hint window's client rectangle, and how it is drawn, for a
// painter that draws hints in another look (the skin).
RECT HintTextRect(const RECT& client);
// A word wider than the box (a long path) breaks inside, so the hint stays as wide as the box.
inline constexpr UINT kHintTextFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS;

}  // namespace wt
