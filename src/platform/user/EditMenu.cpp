/*
 * Shows the edit context menu and carries out the chosen command by sending the edit control its
 * own messages (WM_UNDO, WM_CUT, WM_PASTE, EM_SETSEL and so on). It focuses the edit and picks the
 * menu position. It grays each command that cannot apply, judging from the selection, style,
 * password character and text length, then runs the menu modally and acts on the command it
 * returns.
 */
#include "platform/user/EditMenu.h"

#include "platform/user/Clipboard.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {
enum : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };
}

void ShowEditContextMenu(HWND edit, LPARAM screenPoint) {
  // Focusing can run other windows' handlers, so the edit is checked to still exist afterwards.
  if (GetFocus() != edit) SetFocus(edit);
  if (!IsWindow(edit)) return;
  POINT at{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
  if (at.x == -1 && at.y == -1) {
    // The high word of EM_GETSEL's result is the selection end; EM_POSFROMCHAR gives its client
    // position, and the menu opens 16 pixels below it.
    LRESULT caret = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(HIWORD(static_cast<WPARAM>(SendMessageW(edit, EM_GETSEL, 0, 0)))), 0);
    at = POINT{GET_X_LPARAM(caret), GET_Y_LPARAM(caret) + 16};
    ClientToScreen(edit, &at);
  }
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  DWORD style = static_cast<DWORD>(GetWindowLongW(edit, GWL_STYLE));
  bool readOnly = (style & ES_READONLY) != 0;
  bool password = SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0) != 0;
  bool selection = start != end;
  int length = GetWindowTextLengthW(edit);
  auto state = [](bool on) { return on ? MF_ENABLED : MF_GRAYED; };
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, state(!readOnly && SendMessageW(edit, EM_CANUNDO, 0, 0)), kUndo, u"&Undo");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, state(!readOnly && selection && !password), kCut, u"Cu&t");
  AppendMenuW(menu, state(selection && !password), kCopy, u"&Copy");
  AppendMenuW(menu, state(!readOnly && ClipboardHasText()), kPaste, u"&Paste");
  AppendMenuW(menu, state(!readOnly && selection), kDelete, u"&Delete");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  // Grayed when the text is empty or already wholly selected: with 5 characters, a selection of 0
  // to 5 grays it, and 0 to 3 does not.
  AppendMenuW(menu, state(length > 0 && !(start == 0 && static_cast<int>(end) == length)), kSelectAll, u"Select &All");
  // TPM_RETURNCMD returns the item id instead of posting WM_COMMAND; a dismissed menu gives 0,
  // which falls to the default case.
  UINT command = static_cast<UINT>(TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, edit, nullptr));
  DestroyMenu(menu);
  if (!IsWindow(edit)) return;
  switch (command) {
    case kUndo: SendMessageW(edit, WM_UNDO, 0, 0); break;
    case kCut: SendMessageW(edit, WM_CUT, 0, 0); break;
    case kCopy: SendMessageW(edit, WM_COPY, 0, 0); break;
    case kPaste: SendMessageW(edit, WM_PASTE, 0, 0); break;
    case kDelete: SendMessageW(edit, WM_CLEAR, 0, 0); break;
    case kSelectAll: SendMessageW(edit, EM_SETSEL, 0, -1); break;
    default: break;
  }
}

}  // namespace wt
