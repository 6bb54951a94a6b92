#pragma once
// The windows of the X11 demonstration: a main window with text in several scripts that takes
// typed text, clipboard and dropped files, its soft shadow following it, an owned dialog, a
// window cut by a region and a glow with per-pixel alpha.

#include "platform/display/x11/X11Presenter.h"
#include "platform/user/User.h"

namespace demo {

struct Scene {
  wt::HWND main = nullptr, shadow = nullptr, dialog = nullptr, round = nullptr, glow = nullptr;
};

// Builds and shows the scene; the clipboard keys of the main window go to `presenter`.
Scene BuildScene(wt::X11Presenter& presenter);

}  // namespace demo
