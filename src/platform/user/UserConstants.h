/*
 * Gives the window system's message, style, hit-test, command, flag, index and metric numbers as
 * int or 32-bit constants, grouped by the call or message that reads them. Several names are
 * aliases with the same value, and separate groups reuse the same numbers, so a value only has
 * meaning next to the call or field it belongs to.
 */
#pragma once
// The numbers of the window system: messages, styles, hit codes, commands and flags. Programs
// written against the classic Windows user interface depend on these exact values (they pack
// them into parameters, compare them and store them), so every value here is the one that
// interface uses.

#include <cstdint>

namespace wt {

// ---- Window messages -------------------------------------------------------------------------
inline constexpr std::uint32_t WM_NULL = 0x0000;
// Arrives after WM_NCCREATE while the window is being created; in the classic interface, an answer
// of -1 stops the creation.
inline constexpr std::uint32_t WM_CREATE = 0x0001;
// Arrives while the children still exist; WM_NCDESTROY comes later and is the last message a
// window receives.
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_MOVE = 0x0003;
// wParam holds one of the SIZE_ values. lParam packs the client width in the low word and the
// height in the high word; e.g. 0x01E00280 is 640 by 480.
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_ENABLE = 0x000A;
// A wParam of FALSE stops the window from redrawing until TRUE is sent again.
inline constexpr std::uint32_t WM_SETREDRAW = 0x000B;
inline constexpr std::uint32_t WM_SETTEXT = 0x000C;
inline constexpr std::uint32_t WM_GETTEXT = 0x000D;
inline constexpr std::uint32_t WM_GETTEXTLENGTH = 0x000E;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUERYENDSESSION = 0x0011;
// Ends a GetMessage loop by making GetMessage return zero; it is read from the queue, not handled
// by a window procedure.
inline constexpr std::uint32_t WM_QUIT = 0x0012;
// A nonzero answer tells the sender that the background is already erased.
inline constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr std::uint32_t WM_SYSCOLORCHANGE = 0x0015;
inline constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr std::uint32_t WM_SETTINGCHANGE = 0x001A;
inline constexpr std::uint32_t WM_ACTIVATEAPP = 0x001C;
inline constexpr std::uint32_t WM_CANCELMODE = 0x001F;
// The low word of lParam carries a hit-test code (the HT values) and the high word carries the
// mouse message that caused the query.
inline constexpr std::uint32_t WM_SETCURSOR = 0x0020;
// Answered with one of the MA_ values.
inline constexpr std::uint32_t WM_MOUSEACTIVATE = 0x0021;
inline constexpr std::uint32_t WM_CHILDACTIVATE = 0x0022;
inline constexpr std::uint32_t WM_GETMINMAXINFO = 0x0024;
inline constexpr std::uint32_t WM_NEXTDLGCTL = 0x0028;
inline constexpr std::uint32_t WM_DRAWITEM = 0x002B;
inline constexpr std::uint32_t WM_MEASUREITEM = 0x002C;
inline constexpr std::uint32_t WM_SETFONT = 0x0030;
inline constexpr std::uint32_t WM_GETFONT = 0x0031;
inline constexpr std::uint32_t WM_WINDOWPOSCHANGING = 0x0046;
inline constexpr std::uint32_t WM_WINDOWPOSCHANGED = 0x0047;
inline constexpr std::uint32_t WM_COPYDATA = 0x004A;
// lParam points to a notification header that starts with the sender's handle, id and code.
inline constexpr std::uint32_t WM_NOTIFY = 0x004E;
inline constexpr std::uint32_t WM_HELP = 0x0053;
inline constexpr std::uint32_t WM_CONTEXTMENU = 0x007B;
inline constexpr std::uint32_t WM_STYLECHANGING = 0x007C;
inline constexpr std::uint32_t WM_STYLECHANGED = 0x007D;
inline constexpr std::uint32_t WM_GETICON = 0x007F;
inline constexpr std::uint32_t WM_SETICON = 0x0080;
// The first message a window receives; a FALSE answer stops the creation.
inline constexpr std::uint32_t WM_NCCREATE = 0x0081;
inline constexpr std::uint32_t WM_NCDESTROY = 0x0082;
// When wParam is TRUE, the answer may combine the WVR_ flags.
inline constexpr std::uint32_t WM_NCCALCSIZE = 0x0083;
// Answered with one of the HT codes.
inline constexpr std::uint32_t WM_NCHITTEST = 0x0084;
inline constexpr std::uint32_t WM_NCPAINT = 0x0085;
inline constexpr std::uint32_t WM_NCACTIVATE = 0x0086;
inline constexpr std::uint32_t WM_GETDLGCODE = 0x0087;
inline constexpr std::uint32_t WM_SYNCPAINT = 0x0088;
// Each nonclient mouse message is its client counterpart minus 0x160; e.g. WM_NCLBUTTONDOWN 0x00A1
// + 0x160 = 0x0201, WM_LBUTTONDOWN. Their wParam carries a hit-test code instead of MK_ flags.
inline constexpr std::uint32_t WM_NCMOUSEMOVE = 0x00A0;
inline constexpr std::uint32_t WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr std::uint32_t WM_NCLBUTTONUP = 0x00A2;
inline constexpr std::uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr std::uint32_t WM_NCRBUTTONDOWN = 0x00A4;
inline constexpr std::uint32_t WM_NCRBUTTONUP = 0x00A5;
inline constexpr std::uint32_t WM_NCRBUTTONDBLCLK = 0x00A6;
inline constexpr std::uint32_t WM_NCMBUTTONDOWN = 0x00A7;
inline constexpr std::uint32_t WM_NCMBUTTONUP = 0x00A8;
inline constexpr std::uint32_t WM_NCMBUTTONDBLCLK = 0x00A9;
// WM_KEYFIRST and WM_KEYLAST bound a message filter inclusively, so WM_UNICHAR at 0x0109 falls
// inside the range.
inline constexpr std::uint32_t WM_KEYFIRST = 0x0100;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_DEADCHAR = 0x0103;
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_SYSCHAR = 0x0106;
inline constexpr std::uint32_t WM_SYSDEADCHAR = 0x0107;
inline constexpr std::uint32_t WM_UNICHAR = 0x0109;
inline constexpr std::uint32_t WM_KEYLAST = 0x0109;
inline constexpr std::uint32_t WM_INITDIALOG = 0x0110;
// The low word of wParam holds the id and the high word the notification code; lParam holds the
// control's handle, or zero for menus and accelerators.
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
// wParam holds one of the SC_ commands.
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
// wParam holds the timer id given to SetTimer.
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_HSCROLL = 0x0114;
inline constexpr std::uint32_t WM_VSCROLL = 0x0115;
inline constexpr std::uint32_t WM_INITMENU = 0x0116;
inline constexpr std::uint32_t WM_INITMENUPOPUP = 0x0117;
inline constexpr std::uint32_t WM_MENUSELECT = 0x011F;
inline constexpr std::uint32_t WM_ENTERIDLE = 0x0121;
inline constexpr std::uint32_t WM_CHANGEUISTATE = 0x0127;
inline constexpr std::uint32_t WM_UPDATEUISTATE = 0x0128;
inline constexpr std::uint32_t WM_QUERYUISTATE = 0x0129;
// The seven colour messages from WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC are consecutive, one per
// kind of control. wParam carries the control's device context and the answer is a brush handle.
inline constexpr std::uint32_t WM_CTLCOLORMSGBOX = 0x0132;
inline constexpr std::uint32_t WM_CTLCOLOREDIT = 0x0133;
inline constexpr std::uint32_t WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr std::uint32_t WM_CTLCOLORBTN = 0x0135;
inline constexpr std::uint32_t WM_CTLCOLORDLG = 0x0136;
inline constexpr std::uint32_t WM_CTLCOLORSCROLLBAR = 0x0137;
inline constexpr std::uint32_t WM_CTLCOLORSTATIC = 0x0138;
// Sent by an edit, list box, combo box or tree view to itself before it paints a selection, so
// that whatever dresses the control (a subclass) can choose the selection colours; lParam
// points to a SELECTIONCOLORS filled with the platform's colours, a nonzero answer keeps the
// changes. Not a message of the parent: the colours follow the control's own look.
inline constexpr std::uint32_t WM_GETSELECTIONCOLORS = 0x03F0;
// WM_MOUSEFIRST and WM_MOUSELAST bound the client mouse messages, both wheel messages included;
// the nonclient mouse messages lie below this range.
inline constexpr std::uint32_t WM_MOUSEFIRST = 0x0200;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
// Each button has a down, an up and a double-click message, in that order. The double-click
// message is produced only for classes with CS_DBLCLKS.
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
// The high word of wParam is a signed delta in multiples of WHEEL_DELTA, and lParam holds screen
// coordinates, not client ones.
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr std::uint32_t WM_MOUSEHWHEEL = 0x020E;
inline constexpr std::uint32_t WM_MOUSELAST = 0x020E;
inline constexpr std::uint32_t WM_PARENTNOTIFY = 0x0210;
inline constexpr std::uint32_t WM_ENTERMENULOOP = 0x0211;
inline constexpr std::uint32_t WM_EXITMENULOOP = 0x0212;
inline constexpr std::uint32_t WM_SIZING = 0x0214;
// Sent to the window that is losing the mouse capture.
inline constexpr std::uint32_t WM_CAPTURECHANGED = 0x0215;
inline constexpr std::uint32_t WM_MOVING = 0x0216;
inline constexpr std::uint32_t WM_ENTERSIZEMOVE = 0x0231;
inline constexpr std::uint32_t WM_EXITSIZEMOVE = 0x0232;
inline constexpr std::uint32_t WM_DROPFILES = 0x0233;
inline constexpr std::uint32_t WM_NCMOUSEHOVER = 0x02A0;
// The hover and leave messages arrive only after a TrackMouseEvent request.
inline constexpr std::uint32_t WM_MOUSEHOVER = 0x02A1;
inline constexpr std::uint32_t WM_NCMOUSELEAVE = 0x02A2;
inline constexpr std::uint32_t WM_MOUSELEAVE = 0x02A3;
inline constexpr std::uint32_t WM_CUT = 0x0300;
inline constexpr std::uint32_t WM_COPY = 0x0301;
inline constexpr std::uint32_t WM_PASTE = 0x0302;
inline constexpr std::uint32_t WM_CLEAR = 0x0303;
inline constexpr std::uint32_t WM_UNDO = 0x0304;
inline constexpr std::uint32_t WM_POPUPSYSTEMMENU = 0x0313;  // show the system menu at a point
// lParam combines the PRF_ flags; WM_PRINTCLIENT asks for the client area only.
inline constexpr std::uint32_t WM_PRINT = 0x0317;
inline constexpr std::uint32_t WM_PRINTCLIENT = 0x0318;
inline constexpr std::uint32_t WM_THEMECHANGED = 0x031A;
inline constexpr std::uint32_t WM_DWMCOMPOSITIONCHANGED = 0x031E;
inline constexpr std::uint32_t WM_DWMSENDICONICTHUMBNAIL = 0x0323;
inline constexpr std::uint32_t WM_DWMSENDICONICLIVEPREVIEWBITMAP = 0x0326;
// Numbers from WM_USER up to WM_APP - 1 are for a window class's own messages, so a control's
// private message n is 0x0400 + n.
inline constexpr std::uint32_t WM_USER = 0x0400;
// Numbers from here up to 0xBFFF are for private messages used across an application.
inline constexpr std::uint32_t WM_APP = 0x8000;

// ---- Window styles ---------------------------------------------------------------------------
inline constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;
inline constexpr std::uint32_t WS_CAPTION = 0x00C00000;  // WS_BORDER | WS_DLGFRAME
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr std::uint32_t WS_VSCROLL = 0x00200000;
inline constexpr std::uint32_t WS_HSCROLL = 0x00100000;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
// WS_GROUP shares 0x00020000 with WS_MINIMIZEBOX, and WS_TABSTOP shares 0x00010000 with
// WS_MAXIMIZEBOX. For controls in a dialog these bits mean group and tab stop; for windows with a
// caption they mean the box buttons.
inline constexpr std::uint32_t WS_GROUP = 0x00020000;
inline constexpr std::uint32_t WS_TABSTOP = 0x00010000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;
// Evaluates to 0x00CF0000: caption 0x00C00000, system menu 0x00080000, sizing frame 0x00040000 and
// the two box bits.
inline constexpr std::uint32_t WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Evaluates to 0x80880000.
inline constexpr std::uint32_t WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

// Extended styles live in GWL_EXSTYLE, apart from GWL_STYLE, so WS_EX_CONTROLPARENT (0x00010000)
// can equal WS_TABSTOP numerically without any clash.
inline constexpr std::uint32_t WS_EX_DLGMODALFRAME = 0x00000001;
inline constexpr std::uint32_t WS_EX_NOPARENTNOTIFY = 0x00000004;
inline constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
inline constexpr std::uint32_t WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr std::uint32_t WS_EX_TRANSPARENT = 0x00000020;
inline constexpr std::uint32_t WS_EX_MDICHILD = 0x00000040;
inline constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr std::uint32_t WS_EX_WINDOWEDGE = 0x00000100;
inline constexpr std::uint32_t WS_EX_CLIENTEDGE = 0x00000200;
inline constexpr std::uint32_t WS_EX_CONTEXTHELP = 0x00000400;
inline constexpr std::uint32_t WS_EX_RIGHT = 0x00001000;
inline constexpr std::uint32_t WS_EX_RTLREADING = 0x00002000;
inline constexpr std::uint32_t WS_EX_LEFTSCROLLBAR = 0x00004000;
inline constexpr std::uint32_t WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr std::uint32_t WS_EX_STATICEDGE = 0x00020000;
inline constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;
// A layered window is drawn through UpdateLayeredWindow (the ULW_ flags) or
// SetLayeredWindowAttributes (the LWA_ flags).
inline constexpr std::uint32_t WS_EX_LAYERED = 0x00080000;
inline constexpr std::uint32_t WS_EX_NOINHERITLAYOUT = 0x00100000;
// Mirrors the window's horizontal coordinates, so x grows from right to left.
inline constexpr std::uint32_t WS_EX_LAYOUTRTL = 0x00400000;
inline constexpr std::uint32_t WS_EX_COMPOSITED = 0x02000000;
inline constexpr std::uint32_t WS_EX_NOACTIVATE = 0x08000000;

// Class styles.
inline constexpr std::uint32_t CS_VREDRAW = 0x0001;
// CS_VREDRAW and CS_HREDRAW invalidate the whole client area when the height or width changes.
inline constexpr std::uint32_t CS_HREDRAW = 0x0002;
inline constexpr std::uint32_t CS_DBLCLKS = 0x0008;
// Gives every window of the class its own device context, which keeps its attributes between
// paints.
inline constexpr std::uint32_t CS_OWNDC = 0x0020;
inline constexpr std::uint32_t CS_CLASSDC = 0x0040;
inline constexpr std::uint32_t CS_PARENTDC = 0x0080;
inline constexpr std::uint32_t CS_NOCLOSE = 0x0200;
inline constexpr std::uint32_t CS_SAVEBITS = 0x0800;
inline constexpr std::uint32_t CS_GLOBALCLASS = 0x4000;
// The only class style here above the low 16 bits.
inline constexpr std::uint32_t CS_DROPSHADOW = 0x00020000;

// CreateWindowExW: let the system choose the position or size.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// ---- Hit-test codes (WM_NCHITTEST) -----------------------------------------------------------
inline constexpr int HTERROR = -2;
// Passes the mouse to the window beneath it in the same thread.
inline constexpr int HTTRANSPARENT = -1;
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;
// A press on this area starts a move of the window.
inline constexpr int HTCAPTION = 2;
inline constexpr int HTSYSMENU = 3;
inline constexpr int HTGROWBOX = 4;
// An alias; both names are 4.
inline constexpr int HTSIZE = HTGROWBOX;
inline constexpr int HTMENU = 5;
inline constexpr int HTHSCROLL = 6;
inline constexpr int HTVSCROLL = 7;
inline constexpr int HTMINBUTTON = 8;
inline constexpr int HTMAXBUTTON = 9;
// The eight sizing edges and corners run from 10 to 17. WM_SIZING's WMSZ_ values are these minus
// 9; e.g. HTBOTTOMRIGHT 17 - 9 = 8, WMSZ_BOTTOMRIGHT.
inline constexpr int HTLEFT = 10;
inline constexpr int HTRIGHT = 11;
inline constexpr int HTTOP = 12;
inline constexpr int HTTOPLEFT = 13;
inline constexpr int HTTOPRIGHT = 14;
inline constexpr int HTBOTTOM = 15;
inline constexpr int HTBOTTOMLEFT = 16;
inline constexpr int HTBOTTOMRIGHT = 17;
inline constexpr int HTBORDER = 18;
inline constexpr int HTOBJECT = 19;
inline constexpr int HTCLOSE = 20;
inline constexpr int HTHELP = 21;

// ---- System commands (WM_SYSCOMMAND; the low four bits are used by the system) ---------------
inline constexpr std::uint32_t SC_SIZE = 0xF000;
// Compare (wParam & 0xFFF0) with these values; e.g. 0xF012, sent for a drag by the caption, masks
// to SC_MOVE.
inline constexpr std::uint32_t SC_MOVE = 0xF010;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;
inline constexpr std::uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr std::uint32_t SC_NEXTWINDOW = 0xF040;
inline constexpr std::uint32_t SC_PREVWINDOW = 0xF050;
inline constexpr std::uint32_t SC_CLOSE = 0xF060;
inline constexpr std::uint32_t SC_VSCROLL = 0xF070;
inline constexpr std::uint32_t SC_HSCROLL = 0xF080;
inline constexpr std::uint32_t SC_MOUSEMENU = 0xF090;
// Sent when a key opens the menu; lParam holds the character.
inline constexpr std::uint32_t SC_KEYMENU = 0xF100;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;
inline constexpr std::uint32_t SC_TASKLIST = 0xF130;
inline constexpr std::uint32_t SC_CONTEXTHELP = 0xF180;

// ---- ShowWindow -------------------------------------------------------------------------------
inline constexpr int SW_HIDE = 0;
// SW_SHOWNORMAL and SW_NORMAL are both 1, just as SW_SHOWMAXIMIZED and SW_MAXIMIZE are both 3.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
// Uses the show state the process was started with.
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr int SW_FORCEMINIMIZE = 11;

// WM_SHOWWINDOW lParam: why the window is shown or hidden.
inline constexpr int SW_PARENTCLOSING = 1;
// An lParam of zero means the change came from a ShowWindow call on the window itself.
inline constexpr int SW_PARENTOPENING = 3;

// WM_SIZE wParam.
inline constexpr std::uint32_t SIZE_RESTORED = 0;
inline constexpr std::uint32_t SIZE_MINIMIZED = 1;
inline constexpr std::uint32_t SIZE_MAXIMIZED = 2;
// SIZE_MAXSHOW and SIZE_MAXHIDE go to other windows when some window is restored from maximized or
// becomes maximized.
inline constexpr std::uint32_t SIZE_MAXSHOW = 3;
inline constexpr std::uint32_t SIZE_MAXHIDE = 4;

// WM_SIZING wParam: the edge being dragged.
inline constexpr std::uint32_t WMSZ_LEFT = 1;
inline constexpr std::uint32_t WMSZ_RIGHT = 2;
inline constexpr std::uint32_t WMSZ_TOP = 3;
inline constexpr std::uint32_t WMSZ_TOPLEFT = 4;
inline constexpr std::uint32_t WMSZ_TOPRIGHT = 5;
inline constexpr std::uint32_t WMSZ_BOTTOM = 6;
inline constexpr std::uint32_t WMSZ_BOTTOMLEFT = 7;
inline constexpr std::uint32_t WMSZ_BOTTOMRIGHT = 8;

// ---- SetWindowPos -----------------------------------------------------------------------------
inline constexpr std::uint32_t SWP_NOSIZE = 0x0001;
inline constexpr std::uint32_t SWP_NOMOVE = 0x0002;
inline constexpr std::uint32_t SWP_NOZORDER = 0x0004;
// Nothing is redrawn; whatever the move uncovers is left to the caller.
inline constexpr std::uint32_t SWP_NOREDRAW = 0x0008;
inline constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
// Makes the window recalculate its frame through WM_NCCALCSIZE even when the size is unchanged.
inline constexpr std::uint32_t SWP_FRAMECHANGED = 0x0020;
// SWP_DRAWFRAME and SWP_NOREPOSITION are aliases of earlier flags.
inline constexpr std::uint32_t SWP_DRAWFRAME = SWP_FRAMECHANGED;
inline constexpr std::uint32_t SWP_SHOWWINDOW = 0x0040;
inline constexpr std::uint32_t SWP_HIDEWINDOW = 0x0080;
inline constexpr std::uint32_t SWP_NOCOPYBITS = 0x0100;
inline constexpr std::uint32_t SWP_NOOWNERZORDER = 0x0200;
inline constexpr std::uint32_t SWP_NOREPOSITION = SWP_NOOWNERZORDER;
// Skips the WM_WINDOWPOSCHANGING message.
inline constexpr std::uint32_t SWP_NOSENDCHANGING = 0x0400;
inline constexpr std::uint32_t SWP_NOCLIENTSIZE = 0x0800;
inline constexpr std::uint32_t SWP_NOCLIENTMOVE = 0x1000;
inline constexpr std::uint32_t SWP_DEFERERASE = 0x2000;
inline constexpr std::uint32_t SWP_ASYNCWINDOWPOS = 0x4000;
inline constexpr std::uint32_t SWP_STATECHANGED = 0x8000;

// ---- GetWindowLongPtr / SetWindowLongPtr / GetClassLongPtr -------------------------------------
inline constexpr int GWLP_WNDPROC = -4;
// The GWL_ names are aliases with the same indexes. Negative indexes name built-in fields; zero
// and positive indexes address the window's extra bytes.
inline constexpr int GWL_WNDPROC = GWLP_WNDPROC;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_HWNDPARENT = -8;  // the owner of a top-level window
inline constexpr int GWL_HWNDPARENT = GWLP_HWNDPARENT;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_ID = GWLP_ID;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
// A pointer-sized value kept for the window's own use.
inline constexpr int GWLP_USERDATA = -21;
inline constexpr int GWL_USERDATA = GWLP_USERDATA;

// Class indexes for GetClassLongPtr share numbers with the window indexes; e.g. -8 is the menu
// name here but the owner for windows.
inline constexpr int GCLP_MENUNAME = -8;
inline constexpr int GCLP_HBRBACKGROUND = -10;
inline constexpr int GCLP_HCURSOR = -12;
inline constexpr int GCLP_HICON = -14;
inline constexpr int GCL_CBWNDEXTRA = -18;
inline constexpr int GCL_CBCLSEXTRA = -20;
inline constexpr int GCLP_WNDPROC = -24;
inline constexpr int GCL_STYLE = -26;
inline constexpr int GCLP_HICONSM = -34;

// ---- GetWindow / GetAncestor ------------------------------------------------------------------
inline constexpr std::uint32_t GW_HWNDFIRST = 0;
// GW_ values are for GetWindow; the GA_ values below are numbered separately, so GA_PARENT 1 is
// unrelated to GW_HWNDLAST 1.
inline constexpr std::uint32_t GW_HWNDLAST = 1;
inline constexpr std::uint32_t GW_HWNDNEXT = 2;
inline constexpr std::uint32_t GW_HWNDPREV = 3;
inline constexpr std::uint32_t GW_OWNER = 4;
inline constexpr std::uint32_t GW_CHILD = 5;
inline constexpr std::uint32_t GW_ENABLEDPOPUP = 6;
inline constexpr std::uint32_t GA_PARENT = 1;
inline constexpr std::uint32_t GA_ROOT = 2;
inline constexpr std::uint32_t GA_ROOTOWNER = 3;

// ---- Activation -------------------------------------------------------------------------------
inline constexpr std::uint32_t WA_INACTIVE = 0;
// Found in the low word of WM_ACTIVATE's wParam.
inline constexpr std::uint32_t WA_ACTIVE = 1;
inline constexpr std::uint32_t WA_CLICKACTIVE = 2;
// Answers to WM_MOUSEACTIVATE; the EAT variants throw away the click that caused the message.
inline constexpr int MA_ACTIVATE = 1;
inline constexpr int MA_ACTIVATEANDEAT = 2;
inline constexpr int MA_NOACTIVATE = 3;
inline constexpr int MA_NOACTIVATEANDEAT = 4;

// ---- Mouse and keyboard -----------------------------------------------------------------------
inline constexpr std::uint32_t MK_LBUTTON = 0x0001;
// Combined in the wParam of client mouse messages; e.g. left button with Ctrl held is 0x0009.
inline constexpr std::uint32_t MK_RBUTTON = 0x0002;
inline constexpr std::uint32_t MK_SHIFT = 0x0004;
inline constexpr std::uint32_t MK_CONTROL = 0x0008;
inline constexpr std::uint32_t MK_MBUTTON = 0x0010;
// One wheel notch; a delta of 240 is two notches away from the user and -120 is one notch towards
// the user.
inline constexpr int WHEEL_DELTA = 120;

inline constexpr std::uint32_t VK_LBUTTON = 0x01;
inline constexpr std::uint32_t VK_RBUTTON = 0x02;
inline constexpr std::uint32_t VK_CANCEL = 0x03;
inline constexpr std::uint32_t VK_MBUTTON = 0x04;
inline constexpr std::uint32_t VK_BACK = 0x08;
inline constexpr std::uint32_t VK_TAB = 0x09;
inline constexpr std::uint32_t VK_CLEAR = 0x0C;
inline constexpr std::uint32_t VK_RETURN = 0x0D;
// Key messages report the generic Shift, Ctrl and Alt codes; the left and right codes further down
// come from key state queries.
inline constexpr std::uint32_t VK_SHIFT = 0x10;
inline constexpr std::uint32_t VK_CONTROL = 0x11;
inline constexpr std::uint32_t VK_MENU = 0x12;  // Alt
inline constexpr std::uint32_t VK_PAUSE = 0x13;
inline constexpr std::uint32_t VK_CAPITAL = 0x14;
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
// VK_PRIOR is Page Up and VK_NEXT is Page Down.
inline constexpr std::uint32_t VK_PRIOR = 0x21;
inline constexpr std::uint32_t VK_NEXT = 0x22;
inline constexpr std::uint32_t VK_END = 0x23;
inline constexpr std::uint32_t VK_HOME = 0x24;
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_UP = 0x26;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DOWN = 0x28;
inline constexpr std::uint32_t VK_INSERT = 0x2D;
inline constexpr std::uint32_t VK_DELETE = 0x2E;
inline constexpr std::uint32_t VK_LWIN = 0x5B;
inline constexpr std::uint32_t VK_RWIN = 0x5C;
inline constexpr std::uint32_t VK_APPS = 0x5D;
// The ten keypad digits are consecutive, 0x60 through 0x69.
inline constexpr std::uint32_t VK_NUMPAD0 = 0x60;
// The function keys are consecutive; e.g. VK_F4 = VK_F1 + 3 = 0x73 and VK_F12 = 0x7B.
inline constexpr std::uint32_t VK_F1 = 0x70;
inline constexpr std::uint32_t VK_F4 = 0x73;
inline constexpr std::uint32_t VK_F10 = 0x79;
inline constexpr std::uint32_t VK_F12 = 0x7B;
inline constexpr std::uint32_t VK_LSHIFT = 0xA0;
inline constexpr std::uint32_t VK_RSHIFT = 0xA1;
inline constexpr std::uint32_t VK_LCONTROL = 0xA2;
inline constexpr std::uint32_t VK_RCONTROL = 0xA3;
inline constexpr std::uint32_t VK_LMENU = 0xA4;
inline constexpr std::uint32_t VK_RMENU = 0xA5;

// Key message lParam bits.
inline constexpr std::uint32_t KF_EXTENDED = 0x0100;
// These flags apply to the high word of a key message's lParam. KF_EXTENDED 0x0100 is lParam bit
// 24, KF_ALTDOWN bit 29, KF_REPEAT bit 30 (the key was already down) and KF_UP bit 31 (the key is
// being released).
inline constexpr std::uint32_t KF_ALTDOWN = 0x2000;
inline constexpr std::uint32_t KF_REPEAT = 0x4000;
inline constexpr std::uint32_t KF_UP = 0x8000;

// TrackMouseEvent.
inline constexpr std::uint32_t TME_HOVER = 0x00000001;
// One request yields a single WM_MOUSELEAVE; tracking has to be asked for again after each one.
inline constexpr std::uint32_t TME_LEAVE = 0x00000002;
inline constexpr std::uint32_t TME_NONCLIENT = 0x00000010;
inline constexpr std::uint32_t TME_QUERY = 0x40000000;
inline constexpr std::uint32_t TME_CANCEL = 0x80000000;
// Uses the system hover time.
inline constexpr std::uint32_t HOVER_DEFAULT = 0xFFFFFFFF;

// ---- Painting ---------------------------------------------------------------------------------
inline constexpr std::uint32_t RDW_INVALIDATE = 0x0001;
// Opposite flags come in pairs: invalidate and validate, internal paint and none, erase and no
// erase, frame and no frame.
inline constexpr std::uint32_t RDW_INTERNALPAINT = 0x0002;
inline constexpr std::uint32_t RDW_ERASE = 0x0004;
inline constexpr std::uint32_t RDW_VALIDATE = 0x0008;
inline constexpr std::uint32_t RDW_NOINTERNALPAINT = 0x0010;
inline constexpr std::uint32_t RDW_NOERASE = 0x0020;
inline constexpr std::uint32_t RDW_NOCHILDREN = 0x0040;
inline constexpr std::uint32_t RDW_ALLCHILDREN = 0x0080;
// Paints the affected windows before RedrawWindow returns.
inline constexpr std::uint32_t RDW_UPDATENOW = 0x0100;
inline constexpr std::uint32_t RDW_ERASENOW = 0x0200;
inline constexpr std::uint32_t RDW_FRAME = 0x0400;
inline constexpr std::uint32_t RDW_NOFRAME = 0x0800;

// Flags for GetDCEx.
inline constexpr std::uint32_t DCX_WINDOW = 0x00000001;
inline constexpr std::uint32_t DCX_CACHE = 0x00000002;
inline constexpr std::uint32_t DCX_NORESETATTRS = 0x00000004;
inline constexpr std::uint32_t DCX_CLIPCHILDREN = 0x00000008;
inline constexpr std::uint32_t DCX_CLIPSIBLINGS = 0x00000010;
inline constexpr std::uint32_t DCX_PARENTCLIP = 0x00000020;
inline constexpr std::uint32_t DCX_EXCLUDERGN = 0x00000040;
inline constexpr std::uint32_t DCX_INTERSECTRGN = 0x00000080;
inline constexpr std::uint32_t DCX_EXCLUDEUPDATE = 0x00000100;
inline constexpr std::uint32_t DCX_INTERSECTUPDATE = 0x00000200;
inline constexpr std::uint32_t DCX_LOCKWINDOWUPDATE = 0x00000400;
inline constexpr std::uint32_t DCX_VALIDATE = 0x00200000;

// WM_PRINT lParam.
inline constexpr std::uint32_t PRF_CHECKVISIBLE = 0x00000001;
// Flags for WM_PRINT's lParam, combined as needed.
inline constexpr std::uint32_t PRF_NONCLIENT = 0x00000002;
inline constexpr std::uint32_t PRF_CLIENT = 0x00000004;
inline constexpr std::uint32_t PRF_ERASEBKGND = 0x00000008;
inline constexpr std::uint32_t PRF_CHILDREN = 0x00000010;
inline constexpr std::uint32_t PRF_OWNED = 0x00000020;

// WM_NCCALCSIZE answers when wParam is TRUE.
inline constexpr std::uint32_t WVR_ALIGNTOP = 0x0010;
// Tells the system to use the second and third rectangles of the calculation as the destination
// and source of the bits it keeps.
inline constexpr std::uint32_t WVR_VALIDRECTS = 0x0400;

// ---- Layered windows --------------------------------------------------------------------------
inline constexpr std::uint32_t ULW_COLORKEY = 0x00000001;
// UpdateLayeredWindow takes the ULW_ flags and SetLayeredWindowAttributes takes the LWA_ flags;
// the colour-key and alpha bits have the same values in both.
inline constexpr std::uint32_t ULW_ALPHA = 0x00000002;
inline constexpr std::uint32_t ULW_OPAQUE = 0x00000004;
inline constexpr std::uint32_t LWA_COLORKEY = 0x00000001;
inline constexpr std::uint32_t LWA_ALPHA = 0x00000002;

// ---- Hooks ------------------------------------------------------------------------------------
inline constexpr int WH_CBT = 5;
// The codes a WH_CBT hook receives as nCode; for most of them, a nonzero answer from the hook
// blocks the action.
inline constexpr int HCBT_MOVESIZE = 0;
inline constexpr int HCBT_MINMAX = 1;
inline constexpr int HCBT_CREATEWND = 3;
inline constexpr int HCBT_DESTROYWND = 4;
inline constexpr int HCBT_ACTIVATE = 5;
inline constexpr int HCBT_SYSCOMMAND = 8;
inline constexpr int HCBT_SETFOCUS = 9;

// ---- Message queue ----------------------------------------------------------------------------
inline constexpr std::uint32_t PM_NOREMOVE = 0x0000;
// Without PM_REMOVE, PeekMessage leaves the message in the queue.
inline constexpr std::uint32_t PM_REMOVE = 0x0001;
inline constexpr std::uint32_t PM_NOYIELD = 0x0002;
inline constexpr std::uint32_t USER_TIMER_MINIMUM = 10;  // shorter timer intervals are raised to this
// 0x7FFFFFFF milliseconds, about 24.8 days.
inline constexpr std::uint32_t USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// ---- System metrics (GetSystemMetrics) --------------------------------------------------------
inline constexpr int SM_CXSCREEN = 0;
// The CX and CY names come in pairs for width and height, and names joined by = are aliases.
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_MOUSEPRESENT = 19;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CYSIZEFRAME = SM_CYFRAME;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CYSMCAPTION = 51;
inline constexpr int SM_CXSMSIZE = 52;
inline constexpr int SM_CYSMSIZE = 53;
inline constexpr int SM_CXMINIMIZED = 57;
inline constexpr int SM_CYMINIMIZED = 58;
inline constexpr int SM_CXMAXTRACK = 59;
inline constexpr int SM_CYMAXTRACK = 60;
inline constexpr int SM_CXMAXIMIZED = 61;
inline constexpr int SM_CYMAXIMIZED = 62;
inline constexpr int SM_CXDRAG = 68;
inline constexpr int SM_CYDRAG = 69;
inline constexpr int SM_CXMENUCHECK = 71;
inline constexpr int SM_CYMENUCHECK = 72;
inline constexpr int SM_XVIRTUALSCREEN = 76;
inline constexpr int SM_YVIRTUALSCREEN = 77;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
// The number of display monitors.
inline constexpr int SM_CMONITORS = 80;
inline constexpr int SM_CXFOCUSBORDER = 83;
inline constexpr int SM_CYFOCUSBORDER = 84;
inline constexpr int SM_CXPADDEDBORDER = 92;

// ---- SystemParametersInfoW --------------------------------------------------------------------
inline constexpr std::uint32_t SPI_GETDRAGFULLWINDOWS = 0x0026;
// pvParam points to a NONCLIENTMETRICS structure whose cbSize must be set first.
inline constexpr std::uint32_t SPI_GETNONCLIENTMETRICS = 0x0029;
// The only setter in this group.
inline constexpr std::uint32_t SPI_SETWORKAREA = 0x002F;
inline constexpr std::uint32_t SPI_GETWORKAREA = 0x0030;
inline constexpr std::uint32_t SPI_GETMENUANIMATION = 0x1002;
inline constexpr std::uint32_t SPI_GETTOOLTIPANIMATION = 0x1016;
inline constexpr std::uint32_t SPI_GETTOOLTIPFADE = 0x1018;
inline constexpr std::uint32_t SPI_GETFLATMENU = 0x1022;

// ---- Standard cursors (LoadCursorW with a null instance) --------------------------------------
inline constexpr std::uint32_t IDC_ARROW = 32512;
// These cursor ids are integer resource ids, passed as MAKEINTRESOURCE values.
inline constexpr std::uint32_t IDC_IBEAM = 32513;
inline constexpr std::uint32_t IDC_WAIT = 32514;
inline constexpr std::uint32_t IDC_CROSS = 32515;
inline constexpr std::uint32_t IDC_UPARROW = 32516;
inline constexpr std::uint32_t IDC_SIZENWSE = 32642;
inline constexpr std::uint32_t IDC_SIZENESW = 32643;
inline constexpr std::uint32_t IDC_SIZEWE = 32644;
inline constexpr std::uint32_t IDC_SIZENS = 32645;
inline constexpr std::uint32_t IDC_SIZEALL = 32646;
inline constexpr std::uint32_t IDC_NO = 32648;
inline constexpr std::uint32_t IDC_HAND = 32649;
inline constexpr std::uint32_t IDC_APPSTARTING = 32650;
inline constexpr std::uint32_t IDC_HELP = 32651;

// WM_SETICON / WM_GETICON wParam.
inline constexpr std::uint32_t ICON_SMALL = 0;
// Selects the icon size in WM_SETICON and WM_GETICON.
inline constexpr std::uint32_t ICON_BIG = 1;

// ---- Desktop composition ----------------------------------------------------------------------
inline constexpr std::uint32_t DWMWA_NCRENDERING_POLICY = 2;
// Attributes for DwmSetWindowAttribute; the rendering policy takes one of the DWMNCRENDERINGPOLICY
// values.
inline constexpr std::uint32_t DWMWA_TRANSITIONS_FORCEDISABLED = 3;

}  // namespace wt
