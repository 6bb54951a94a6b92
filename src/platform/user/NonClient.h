#pragma once
// Inside the window system: the default non-client area (sizes, hit test, plain frame).

#include "platform/user/WindowObject.h"

namespace wt::detail {

RECT CaptionRect(const Window* w);                // window coordinates
RECT CaptionButtonRect(const Window* w, int hit);  // HTCLOSE / HTMAXBUTTON / HTMINBUTTON
int DefaultHitTest(Window* w, POINT screen);
// Paints the frame on a context whose (0, 0) is the window's top-left; leaves the client alone.
void PaintPlainFrame(Window* w, HDC dc, bool active);

}  // namespace wt::detail
