#pragma once
// Messages as the framework's controls see them: TMessage carries a window message and its
// answer through a control's WindowProc; the CM_ messages are the framework's own notifications
// between controls (the platform never sends them).

#include <cstdint>
#include <functional>

#include "framework/Set.h"
#include "platform/user/UserConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

// A control's message handler; WindowProc holds one and may be replaced by a chain of them.
using TWndMethod = std::function<void(TMessage&)>;

inline constexpr UINT CM_BASE = 0xB000;
inline constexpr UINT CM_ACTIVATE = CM_BASE + 0;
inline constexpr UINT CM_DEACTIVATE = CM_BASE + 1;
inline constexpr UINT CM_DIALOGKEY = CM_BASE + 5;       // WParam: key; Result 1 when handled
inline constexpr UINT CM_DIALOGCHAR = CM_BASE + 6;
inline constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;    // LParam: the control that has the focus
inline constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
inline constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
inline constexpr UINT CM_HITTEST = CM_BASE + 10;
inline constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
inline constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 12;
inline constexpr UINT CM_COLORCHANGED = CM_BASE + 13;
inline constexpr UINT CM_FONTCHANGED = CM_BASE + 14;
inline constexpr UINT CM_CURSORCHANGED = CM_BASE + 15;
inline constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
inline constexpr UINT CM_MOUSEENTER = CM_BASE + 19;
inline constexpr UINT CM_MOUSELEAVE = CM_BASE + 20;
inline constexpr UINT CM_MENUCHANGED = CM_BASE + 21;
inline constexpr UINT CM_RELEASE = CM_BASE + 33;        // a form frees itself (posted by Release)
inline constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 34;
inline constexpr UINT CM_ENTER = CM_BASE + 35;
inline constexpr UINT CM_EXIT = CM_BASE + 36;
inline constexpr UINT CM_CHILDKEY = CM_BASE + 39;
inline constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 44;  // WParam: control; LParam: 1 inserted
inline constexpr UINT CM_RECREATEWND = CM_BASE + 51;
inline constexpr UINT CM_INVALIDATE = CM_BASE + 52;
inline constexpr UINT CM_SYNCHRONIZE = CM_BASE + 60;    // wakes the loop for queued thread calls

// Notifications a child control sends its parent window (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*,
// scrolling, owner drawing) are handed by the parent's TWinControl to the control object of the
// child that sent them, as CN_BASE + the message with the same parameters; the control's answer
// is the parent's answer. A control that leaves a CN_CTLCOLOR* message at 0 gets the parent's
// default colours.
inline constexpr UINT CN_BASE = 0xBC00;
inline constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
inline constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
inline constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
inline constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
inline constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
inline constexpr UINT CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
inline constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
inline constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
inline constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
inline constexpr UINT CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
inline constexpr UINT CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
inline constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;

enum TShiftStateItem : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateItem>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// The shift state of a mouse message's key flags (MK_*), plus Alt from the keyboard state.
TShiftState KeysToShiftState(WPARAM keys);
// The current keyboard shift state (Shift, Ctrl, Alt) as of the last message.
TShiftState KeyboardShiftState();

}  // namespace wt
