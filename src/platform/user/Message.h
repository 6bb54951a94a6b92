#pragma once
// Messages: sending (synchronous, re-entrant), posting, the queue and the loop.
//
// The queue hands out, in this order: posted messages, input (mouse and keyboard, routed by
// hit testing when taken), WM_QUIT, WM_PAINT for windows with something to repaint (parents
// before children) and WM_TIMER for timers that are due. WM_PAINT and WM_TIMER are never
// stored: they are made when asked for, so a validated window or a killed timer leaves nothing
// behind.

#include "platform/user/UserTypes.h"

namespace wt {

// Calls the window procedure and returns its answer; 0 for a dead handle. From another thread
// the call is carried out on the user-interface thread and waits for it.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posts to the window's queue; nullptr posts a thread message. Thread-safe. FALSE for a dead
// handle.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Calls a procedure taken from GetWindowLongPtrW(GWLP_WNDPROC) (a subclass's "previous").
LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Waits for a message. Returns FALSE for WM_QUIT, TRUE otherwise, and -1 when nothing can ever
// arrive (a headless screen with no input, timer or posted message pending), so that a loop
// ends instead of hanging.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// `hwnd` filters to that window and its descendants; filterMin/filterMax 0/0 take all.
BOOL PeekMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// WM_KEYDOWN / WM_SYSKEYDOWN that produce a character post WM_CHAR / WM_SYSCHAR.
BOOL TranslateMessage(const MSG* msg);
// Calls the window procedure (or the TIMERPROC of a WM_TIMER). A WM_PAINT whose handler did not
// validate the window is validated afterwards, so a careless handler cannot spin the loop.
LRESULT DispatchMessageW(const MSG* msg);
void PostQuitMessage(int exitCode);
// Waits until something is in the queue (or, headless, returns at once when nothing can come).
BOOL WaitMessage();
DWORD GetMessageTime();
DWORD GetMessagePos();  // screen point of the last message taken, packed like a mouse lParam
BOOL InSendMessage();   // a message from another thread is being handled

// Handles everything queued (translating keys) and returns; timers fire only once per call.
// Returns false when WM_QUIT is pending; it stays pending for the main loop.
bool ProcessMessages();

// A message number in 0xC000..0xFFFF that is the same for the same name (without regard to
// case) for the life of the process; 0 for an empty name.
UINT RegisterWindowMessageW(const char16_t* name);

// The thread that owns all windows (the first to use the window system).
bool IsUserInterfaceThread();
DWORD GetCurrentThreadId();

}  // namespace wt
