#pragma once
// The dialog manager: "#32770" windows built from a template written in code, modeless and
// modal (the modal loop disables the owner until EndDialog), keyboard navigation between the
// controls (IsDialogMessageW: Tab and Shift+Tab through the tab stops, arrows inside a group,
// Enter for the default button, Escape for Cancel, Alt+letter and plain letters for mnemonics),
// and the helpers that address controls by id.
//
// Template coordinates are pixels. A dialog with DS_CENTER (or x = CW_USEDEFAULT) is centred on
// its owner, or on the work area without one; otherwise x and y are relative to the owner's
// client area (the screen without an owner). cx, cy give the client size.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/ControlConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

using INT_PTR = std::intptr_t;
// Answers TRUE when it handled the message (the answer then is DWLP_MSGRESULT, or the returned
// value itself for WM_INITDIALOG and WM_CTLCOLOR*), FALSE to leave it to the dialog manager.
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using DialogHandler = std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)>;

struct DialogItemTemplate {
  std::u16string className;  // "button", "edit", ...
  std::u16string text;
  DWORD style = 0;  // WS_CHILD is added
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  int id = 0;
};

struct DialogTemplate {
  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  DWORD exStyle = 0;
  std::u16string title;
  int x = 0, y = 0, cx = 0, cy = 0;
  std::u16string fontFace;  // empty: the platform's dialog font (Tahoma)
  int fontHeight = 0;       // character height in pixels; 0: 11
  std::vector<DialogItemTemplate> items;
};

HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* dialog, HWND owner, DLGPROC proc,
                                LPARAM initParam);
HWND CreateDialogWithHandler(const DialogTemplate& dialog, HWND owner, DialogHandler handler, LPARAM initParam = 0);
// Runs the dialog modally: the owner's top-level window is disabled, messages are handled
// (through IsDialogMessageW) until EndDialog, the owner is enabled again and the dialog
// destroyed. Returns EndDialog's result; -1 when the dialog could not be made or when no input
// can ever arrive (a headless screen left alone); 0 when the application is quitting (the quit
// message is posted again for the outer loop).
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* dialog, HWND owner, DLGPROC proc,
                                LPARAM initParam);
INT_PTR DialogBoxWithHandler(const DialogTemplate& dialog, HWND owner, DialogHandler handler, LPARAM initParam = 0);
// Ends a modal dialog with a result (the loop ends after the current message); a modeless
// dialog is hidden. FALSE for a window that is not a dialog.
BOOL EndDialog(HWND dialog, INT_PTR result);
BOOL IsDialogMessageW(HWND dialog, MSG* msg);

// The next control in tab order with WS_TABSTOP (wraps around), and the next control of the
// group of `control` (between WS_GROUP marks); visible and enabled controls only.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemTextW(HWND dialog, int id, const char16_t* text);
std::u16string GetDlgItemTextString(HWND dialog, int id);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

// Moves the focus to a control as the dialog manager does: edits get their text selected, push
// buttons show as the default button while focused.
void FocusDialogControl(HWND dialog, HWND control);

}  // namespace wt
