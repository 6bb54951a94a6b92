#pragma once
// What the standard controls share: their state record kept in the window's extra bytes, the
// default font, the flat look's colours and small drawing helpers, notifications to the parent
// and the control colours the parent chooses.

#include <string>

#include "platform/gdi/GdiTypes.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/UserTypes.h"
#include "platform/user/Window.h"

namespace wt {

// The flat look: light grey faces, one-pixel borders, blue for focus and selection.
namespace flat {
inline constexpr COLORREF kButtonFace = RGB(225, 225, 225);
inline constexpr COLORREF kButtonBorder = RGB(173, 173, 173);
inline constexpr COLORREF kHotFace = RGB(229, 241, 251);
inline constexpr COLORREF kHotBorder = RGB(0, 120, 215);
inline constexpr COLORREF kPressedFace = RGB(204, 228, 247);
inline constexpr COLORREF kPressedBorder = RGB(0, 84, 153);
inline constexpr COLORREF kAccent = RGB(0, 120, 215);
inline constexpr COLORREF kDisabledFace = RGB(204, 204, 204);
inline constexpr COLORREF kDisabledBorder = RGB(191, 191, 191);
inline constexpr COLORREF kDisabledText = RGB(131, 131, 131);
inline constexpr COLORREF kGlyph = RGB(51, 51, 51);
inline constexpr COLORREF kEditBorder = RGB(122, 122, 122);
inline constexpr COLORREF kEditHotBorder = RGB(23, 23, 23);
inline constexpr COLORREF kListBorder = RGB(130, 135, 144);
inline constexpr COLORREF kInactiveSelection = RGB(217, 217, 217);
inline constexpr COLORREF kGroupLine = RGB(220, 220, 220);
inline constexpr COLORREF kScrollTrack = RGB(240, 240, 240);
inline constexpr COLORREF kScrollThumb = RGB(205, 205, 205);
inline constexpr COLORREF kScrollThumbHot = RGB(166, 166, 166);
inline constexpr COLORREF kScrollThumbPressed = RGB(96, 96, 96);
inline constexpr COLORREF kScrollArrow = RGB(96, 96, 96);
inline constexpr COLORREF kScrollArrowHotFace = RGB(218, 218, 218);
inline constexpr COLORREF kScrollArrowPressedFace = RGB(96, 96, 96);
}  // namespace flat

// A control's state record lives behind the first pointer of the window's extra bytes; the
// classes register cbWndExtra = kControlExtraBytes so classes copied from them keep the room.
inline constexpr int kControlExtraBytes = static_cast<int>(sizeof(void*));
template <class State>
State* GetControlState(HWND hwnd) {
  return reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, 0));
}
void SetControlState(HWND hwnd, void* state);

// The font of the platform's dialogs and controls (Tahoma, 11 pixels); shared, never freed.
HFONT DefaultControlFont();

// Shows "&" underlines in controls only after the keyboard was used for navigation (Alt, Tab).
bool KeyboardCuesShown();
void ShowKeyboardCues(HWND anyWindowOfTheDialog);
void HideKeyboardCues();  // as at start (until the keyboard is used again)

// The selection colours a control paints with: the platform's highlight, unless a subclass
// answers WM_GETSELECTIONCOLORS. An inactive text of CLR_INVALID means the control's text colour.
SELECTIONCOLORS SelectionColors(HWND control);

// WM_COMMAND to the parent with the control's id and a notification code.
void NotifyParent(HWND control, UINT code);
// Asks the parent for the control's colours (WM_CTLCOLOR*): selects the text and background
// colour into dc and returns the brush for the background.
HBRUSH ControlColors(HWND control, HDC dc, UINT ctlColorMessage);

// Drawing helpers on a device context.
void FillSolid(HDC dc, const RECT& r, COLORREF color);
void FrameSolid(HDC dc, const RECT& r, COLORREF color);
void HorizontalLine(HDC dc, int x0, int x1, int y, COLORREF color);
void VerticalLine(HDC dc, int x, int y0, int y1, COLORREF color);
enum class ArrowDirection { Up, Down, Left, Right };
// A small chevron centred in r.
void DrawChevron(HDC dc, const RECT& r, ArrowDirection direction, COLORREF color, int size = 4);
// The check mark of check boxes and menus, fitted into r.
void DrawCheckMark(HDC dc, const RECT& r, COLORREF color);
// A filled dot (radio marks).
void DrawDot(HDC dc, const RECT& r, COLORREF color);

// The one-pixel frame of lists and trees with WS_BORDER or WS_EX_CLIENTEDGE, in the window's
// non-client area (called after the default WM_NCPAINT).
void PaintListFrame(HWND h);

// The text of a window without going through WM_GETTEXT (for painting inside the control).
std::u16string ControlText(HWND hwnd);

// A paint context for a control: the device context of WM_PAINT's wParam when given (printing,
// the framework's PaintWindow), or BeginPaint / EndPaint.
class ControlPaint {
 public:
  ControlPaint(HWND hwnd, WPARAM wParam);
  ~ControlPaint();
  ControlPaint(const ControlPaint&) = delete;
  ControlPaint& operator=(const ControlPaint&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_ = nullptr;
  bool own_ = false;
  PAINTSTRUCT ps_{};
};

// Draws into an off-screen bitmap of the control's size and copies it to the target at once, so
// a repaint never shows half-drawn states.
class BufferedPaint {
 public:
  BufferedPaint(HDC target, int width, int height);
  ~BufferedPaint();
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;
  HDC dc() const { return mem_; }

 private:
  HDC target_;
  int width_;
  int height_;
  HDC mem_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

}  // namespace wt
