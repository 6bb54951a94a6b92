#pragma once
// The computer-based-training hook (WH_CBT): one place that hears about window creation
// (HCBT_CREATEWND), activation (HCBT_ACTIVATE), destruction (HCBT_DESTROYWND), focus
// (HCBT_SETFOCUS), minimise / maximise (HCBT_MINMAX), move / size loops (HCBT_MOVESIZE) and
// system commands (HCBT_SYSCOMMAND) before they happen. A nonzero answer prevents the action.
// The newest hook runs first and passes on with CallNextHookEx.

#include "platform/user/UserTypes.h"

namespace wt {

// Only WH_CBT is supported; other kinds give nullptr. `module` and `threadId` are ignored
// (there is one user-interface thread).
HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);  // safe from inside the hook itself
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

namespace detail {
// Runs the CBT chain; nonzero means "prevent".
LRESULT CallCbtHooks(int code, WPARAM wParam, LPARAM lParam);
}  // namespace detail

}  // namespace wt
