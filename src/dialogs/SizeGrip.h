#pragma once
// The size grip of a sizable dialog (the platform's SBS_SIZEGRIP scroll bar, which sizes the
// window when dragged), drawn in the skin while one is active: what the dialog shows behind it
// and the skin's grip image in the corner (a skin without one: six dots in the text colour of
// its dialogs).

#include "platform/user/UserTypes.h"

namespace wt {

// Makes the grip as a child of `parent` (placed by the caller); nullptr when it cannot be made.
HWND CreateSkinnedSizeGrip(HWND parent);

}  // namespace wt
