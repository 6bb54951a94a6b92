#pragma once
// The way in for input from a screen (real or headless): raw pointer, button, wheel and key
// events, dropped files and requests of the window manager. Events are queued and turned into
// window messages when the application takes them from its queue, exactly as real input is, so
// hit testing, activation, capture and double clicks all apply. Thread-safe.

#include <string>
#include <vector>

#include "platform/user/UserTypes.h"

namespace wt {

enum class MouseButton { Left, Right, Middle };

void QueueMouseMove(POINT screen);
void QueueMouseButton(MouseButton button, bool down, POINT screen);
void QueueMouseWheel(int delta, POINT screen);  // multiples of WHEEL_DELTA
// `character` is what the key produces with the current modifiers (0: none); TranslateMessage
// turns it into WM_CHAR.
void QueueKey(UINT virtualKey, bool down, char16_t character = 0);
// Files dropped at a screen point: the window there that accepts files (or its nearest ancestor
// that does) gets WM_DROPFILES. Returns false when no window there accepts files.
bool QueueFileDrop(POINT screen, const std::vector<std::u16string>& paths);
// The window manager asks a top-level window to close (WM_SYSCOMMAND SC_CLOSE).
void QueueCloseRequest(HWND hwnd);
// The window manager moved or resized a native top-level window (screen coordinates).
void QueueWindowMoved(HWND hwnd, RECT bounds);
// Another application took (false) or gave back (true, with the window that gets activated) the
// input focus.
void QueueAppActivation(bool active, HWND window);

// True when raw events wait to be turned into messages.
bool HasQueuedInput();

}  // namespace wt
