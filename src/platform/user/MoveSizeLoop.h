#pragma once
// Inside the window system: the modal loops of the default window procedure.

#include "platform/user/WindowObject.h"

namespace wt::detail {

// SC_MOVE / SC_SIZE (low four bits: HTCAPTION for a mouse move, WMSZ_* for a mouse size, 0 for
// the keyboard). Runs its own message loop until the button is released, Enter or Escape
// (which puts the window back) is pressed, or the capture is lost.
void RunMoveSizeLoop(Window* w, WPARAM command, POINT start);
// Tracks a press on a caption button; true when the button is released over it.
bool TrackCaptionButton(Window* w, int hit, POINT start);

}  // namespace wt::detail
