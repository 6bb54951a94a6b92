#pragma once
// Windows: classes, creation and destruction, the window tree, window data (styles, procedure,
// user data, id, extra bytes), text, properties and the enabled state.
//
// A handle stays valid until WM_NCDESTROY has been handled; afterwards every call with it fails
// (returns 0, FALSE or nullptr) and messages to it are answered 0.

#include <string>

#include "platform/user/UserConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

// ---- Classes -----------------------------------------------------------------------------------
// Class names are compared without regard to case; "#32770" style names mean an atom.
ATOM RegisterClassExW(const WNDCLASSEXW* wc);  // 0 when the name is taken or wc is invalid
BOOL UnregisterClassW(const char16_t* name, HINSTANCE instance);  // FALSE while windows use it
BOOL GetClassInfoExW(HINSTANCE instance, const char16_t* name, WNDCLASSEXW* wc);
int GetClassNameW(HWND hwnd, char16_t* buffer, int maxCount);  // characters copied
std::u16string GetClassNameString(HWND hwnd);
ULONG_PTR GetClassLongPtrW(HWND hwnd, int index);
ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value);  // returns the old value

// ---- Creation and destruction ----------------------------------------------------------------
// Sends, in order: the creation hook (HCBT_CREATEWND), WM_GETMINMAXINFO (sizable or captioned
// top-level windows), WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY
// (children), then shows the window when WS_VISIBLE is given. nullptr when the class is unknown,
// a child has no valid parent, the hook refuses, WM_NCCREATE answers FALSE or WM_CREATE -1.
HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* windowName,
                     DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
// Hides the window, destroys its owned windows, then sends WM_DESTROY to the window and its
// children (parents first) and WM_NCDESTROY (children first). Safe from inside the window's own
// message handling: the handle dies, the running procedure finishes undisturbed.
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
// Destroys every window that is left, message-only windows included (end of a program or a test).
void DestroyAllWindows();

// ---- The tree ----------------------------------------------------------------------------------
HWND GetDesktopWindow();
HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a top-level window
HWND SetParent(HWND child, HWND newParent);  // returns the old parent
HWND GetAncestor(HWND hwnd, UINT flags);     // GA_PARENT, GA_ROOT, GA_ROOTOWNER
HWND GetWindow(HWND hwnd, UINT cmd);         // GW_*: siblings in z-order, owner, first child
HWND GetTopWindow(HWND parent);              // nullptr parent: the top-level window on top
BOOL IsChild(HWND parent, HWND hwnd);        // hwnd is a descendant of parent
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
// Calls `proc` for every descendant (depth first, z-order) until it answers FALSE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
// Calls `proc` for every top-level window, top of the z-order first.
BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam);
HWND FindWindowW(const char16_t* className, const char16_t* windowName);

// ---- Window data ------------------------------------------------------------------------------
// GWLP_WNDPROC (returns the previous procedure), GWL_STYLE and GWL_EXSTYLE (with
// WM_STYLECHANGING / WM_STYLECHANGED), GWLP_USERDATA, GWLP_ID, GWLP_HINSTANCE,
// GWLP_HWNDPARENT (the owner of a top-level window), or a byte offset into the extra bytes.
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index);
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG GetWindowLongW(HWND hwnd, int index);
LONG SetWindowLongW(HWND hwnd, int index, LONG value);

// ---- Text ---------------------------------------------------------------------------------------
// Through WM_SETTEXT / WM_GETTEXT / WM_GETTEXTLENGTH, so subclasses see and may change them.
BOOL SetWindowTextW(HWND hwnd, const char16_t* text);
int GetWindowTextW(HWND hwnd, char16_t* buffer, int maxCount);  // characters copied
int GetWindowTextLengthW(HWND hwnd);
std::u16string GetWindowTextString(HWND hwnd);

// ---- Properties ------------------------------------------------------------------------------
// Named values on a window; the name may be an atom (MAKEINTRESOURCEW). Names compare without
// regard to case. Properties go with the window.
BOOL SetPropW(HWND hwnd, const char16_t* name, HANDLE value);
HANDLE GetPropW(HWND hwnd, const char16_t* name);
HANDLE RemovePropW(HWND hwnd, const char16_t* name);

// ---- Enabled state ---------------------------------------------------------------------------
// Returns nonzero when the window was disabled before. Sends WM_ENABLE on a change; disabling
// takes the focus away from the window and its children.
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

}  // namespace wt
