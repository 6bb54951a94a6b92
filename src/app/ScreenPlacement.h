#pragma once
// Where the window opens: a saved position that puts it on no screen any more (a monitor was
// unplugged since, or the settings were edited by hand) brings it back into the work area; a
// window that is partly on screen stays where it was saved.

#include "platform/gdi/GdiTypes.h"

namespace wt {

// The top-left corner for a window saved at `window`, given the screen and its work area.
POINT PlaceOnWorkArea(const RECT& window, const RECT& screen, const RECT& workArea);

}  // namespace wt
