#pragma once
// The hint of a user title button: the platform's hint window below and right of the pointer.
// A short hint fades in when the system animates and fades tooltips; a long one (100 characters
// or more) appears at once, since a long text fading in reads as flicker.

#include <string_view>

#include "platform/user/UserTypes.h"

namespace wt {

inline constexpr int kTitleHintWidth = 800;         // a title button's hint wraps at this width
inline constexpr int kTitleHintFadeMs = 200;        // how long a short hint takes to fade in
inline constexpr size_t kTitleHintFadeLimit = 100;  // hints this long or longer do not fade

// Whether a hint with this text fades in (its length and the system's tooltip settings).
bool TitleHintFades(std::u16string_view text);
// Shows the hint at a screen point (fading it in when TitleHintFades); returns the hint window.
HWND ShowTitleHint(std::u16string_view text, POINT screen);
// Hides the hint and ends a fade that still runs.
void HideTitleHint();

}  // namespace wt
