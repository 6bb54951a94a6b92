/*
 * Builds and runs a modal message box from a MSGBOXPARAMSW block. The style bits choose the
 * buttons and the icon. The text and the button labels are measured with the dialog font in a
 * memory DC, and those sizes lay out an in-memory dialog template. A lambda handler shares a
 * BoxState with the function by reference: it sets the icon and focus at init, paints a
 * window-coloured content band over a button-face strip, and turns button commands into the
 * dialog's result. MessageBoxW only packs its arguments into a parameter block and forwards them.
 */
#include "platform/user/MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SysColors.h"
#include "platform/gdi/Text.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/SystemIcons.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

constexpr int kMargin = 22;         // around the icon and the text
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;        // between the icon and the text
constexpr int kMaxTextWidth = 380;  // text wider than this wraps
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 7;
constexpr int kStripPadding = 10;   // above and below the buttons in the bottom strip
constexpr int kStripRight = 11;
constexpr int kMinWidth = 200;

// One button of the box: the id the dialog returns when it is pressed, and its label.
struct ButtonSpec {
  int id;
  const char16_t* text;
};

// Maps the MB_TYPEMASK bits to buttons in left-to-right order; MB_OK and any unlisted type fall to
// a single OK. The order matters because MB_DEFBUTTONn indexes into this list.
std::vector<ButtonSpec> ButtonsFor(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}};
    default: return {{IDOK, u"OK"}};
  }
}

// Only the four listed icon styles give an icon id. 0 means no icon, and the caller then leaves
// the icon out of the layout.
UINT IconIdFor(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return IDI_ERROR;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONWARNING: return IDI_WARNING;
    case MB_ICONINFORMATION: return IDI_INFORMATION;
    default: return 0;
  }
}

// With DT_CALCRECT, DrawTextW grows the empty rectangle from the origin instead of drawing, so its
// right edge is the single-line width in pixels.
int MeasureWidth(HDC dc, std::u16string_view text, UINT format) {
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text, &r, DT_CALCRECT | DT_SINGLELINE | format);
  return r.right;
}

// Shared by MessageBoxIndirectW and its dialog handler. params is a copy of the caller's block.
// hasCancel and okOnly decide what an IDCANCEL from Escape or the Close box does. stripTop is the
// y where the button strip begins, used when erasing the background.
struct BoxState {
  MSGBOXPARAMSW params;
  bool hasCancel = false;
  bool okOnly = false;
  int stripTop = 0;
};

// The help callback takes precedence over WM_HELP to the owner; with neither, nothing happens. The
// HELPINFO names the box window itself and carries the caller's context id and the current pointer
// position.
void ShowHelp(HWND box, const BoxState& s) {
  HELPINFO info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = 0;
  info.hItemHandle = box;
  info.dwContextId = s.params.dwContextHelpId;
  GetCursorPos(&info.MousePos);
  if (s.params.lpfnMsgBoxCallback) s.params.lpfnMsgBoxCallback(&info);
  else if (s.params.hwndOwner) SendMessageW(s.params.hwndOwner, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

int MessageBoxIndirectW(const MSGBOXPARAMSW* params) {
  // A null block gets the same answer as a box that could not be shown.
  if (!params) return 0;
  BoxState state;
  state.params = *params;
  UINT style = params->dwStyle;
  // A null text gives an empty box, and a null caption becomes "Error".
  std::u16string text = params->lpszText ? params->lpszText : u"";
  std::u16string caption = params->lpszCaption ? params->lpszCaption : u"Error";
  std::vector<ButtonSpec> buttons = ButtonsFor(style);
  // Help always goes after the type's own buttons, so MB_DEFBUTTONn can pick it. For example,
  // MB_YESNO | MB_HELP | MB_DEFBUTTON3 makes Help the default.
  if (style & MB_HELP) buttons.push_back({IDHELP, u"Help"});
  // Records whether any button answers IDCANCEL; without one, WM_COMMAND treats Escape and the
  // Close box specially.
  for (const ButtonSpec& b : buttons) state.hasCancel |= b.id == IDCANCEL;
  state.okOnly = (style & MB_TYPEMASK) == MB_OK;
  HICON icon = nullptr;
  // With MB_USERICON, the lpszIcon pointer is taken directly as an icon handle.
  if (style & MB_USERICON) icon = reinterpret_cast<HICON>(const_cast<char16_t*>(params->lpszIcon));
  else if (UINT id = IconIdFor(style)) icon = StandardIcon(id, kIconSize);

  // Measure the text and the buttons with the dialog font.
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, DefaultControlFont());
  // Word-wrap within the measuring width, expand tabs, show ampersands literally, and right-align
  // when MB_RIGHT is set.
  UINT textFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | ((style & MB_RIGHT) ? DT_RIGHT : 0);
  RECT tr{0, 0, kMaxTextWidth, 0};
  // The width is capped at kMaxTextWidth. DT_CALCRECT narrows right to the widest wrapped line and
  // sets bottom to the total height. An empty message is measured as one space so it still gets a
  // line height.
  DrawTextW(dc, text.empty() ? std::u16string_view(u" ") : std::u16string_view(text), &tr, DT_CALCRECT | textFormat);
  // The static below draws with the same font and flags, so the measured width holds the
  // measured lines.
  int textW = std::max<int>(1, tr.right), textH = std::max<int>(13, tr.bottom);
  int buttonW = kButtonWidth;
  // Every button gets the width of the widest label plus 24 pixels of padding, and never less than
  // 75.
  for (const ButtonSpec& b : buttons) buttonW = std::max(buttonW, MeasureWidth(dc, b.text, 0) + 24);
  // A long caption can widen the box. The extra 80 leaves room around the title, and the width
  // below caps this term at 480.
  int captionW = MeasureWidth(dc, caption, DT_NOPREFIX) + 80;
  DeleteDC(dc);

  // Horizontal room the icon takes beside the text: 32 + 12 = 44 with an icon, 0 without.
  int iconRoom = icon ? kIconSize + kIconGap : 0;
  int contentH = std::max(icon ? kIconSize : 0, textH);
  int n = static_cast<int>(buttons.size());
  // Width of the whole button row; for three 75-pixel buttons it is 3*75 + 2*7 = 239.
  int buttonsW = n * buttonW + (n - 1) * kButtonGap;
  // Largest of the content width, the button row plus side padding, the minimum, and the capped
  // caption width. For example, 150-pixel text with an icon gives 22+44+150+22 = 238, three
  // buttons give 239+22 = 261, and a caption of 180 loses; the width is 261.
  int width = std::max({kMargin + iconRoom + textW + kMargin, buttonsW + 2 * kStripRight, kMinWidth, std::min(captionW, 480)});
  int stripTop = kMargin + contentH + kMargin;
  // Adds the strip: 10 + 23 + 10 = 43 pixels. With a 32-high icon and shorter text, stripTop is 76
  // and the height is 119.
  int height = stripTop + kStripPadding + kButtonHeight + kStripPadding;
  state.stripTop = stripTop;

  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.exStyle = (style & MB_TOPMOST) ? WS_EX_TOPMOST : 0;
  if (style & MB_RTLREADING) t.exStyle |= WS_EX_RTLREADING;
  t.title = caption;
  t.cx = width;
  t.cy = height;
  // The icon static starts empty; WM_INITDIALOG gives it the icon with STM_SETICON.
  if (icon) {
    t.items.push_back({u"static", u"", SS_ICON | WS_VISIBLE, 0, kMargin, kMargin, kIconSize, kIconSize, kMessageBoxIconId});
  }
  // Centres the text against the icon. With a 32-high icon and 16-high text, it starts at 22 + 8 =
  // 30.
  int textTop = kMargin + (contentH - textH) / 2;
  // The static takes all the width right of the icon, so right alignment uses the full content
  // width.
  t.items.push_back({u"static", text, SS_LEFT | SS_NOPREFIX | WS_VISIBLE | ((style & MB_RIGHT) ? SS_RIGHT : 0), 0,
                     kMargin + iconRoom, textTop, width - kMargin - iconRoom - kMargin, textH, kMessageBoxTextId});
  // MB_DEFBUTTON1..4 are 0x000, 0x100, 0x200 and 0x300 inside MB_DEFMASK, so shifting by 8 gives a
  // 0-based index. An index past the last button falls back to the first.
  int defIndex = static_cast<int>((style & MB_DEFMASK) >> 8);
  if (defIndex >= n) defIndex = 0;
  // The row is right-aligned, ending kStripRight pixels from the right edge.
  int x = width - kStripRight - buttonsW;
  for (int i = 0; i < n; ++i) {
    // Each button is a tab stop; only the first starts a group, so the row forms one group. Only
    // the default index gets BS_DEFPUSHBUTTON.
    DWORD bs = WS_VISIBLE | WS_TABSTOP | (i == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | (i == 0 ? WS_GROUP : 0);
    t.items.push_back({u"button", buttons[static_cast<size_t>(i)].text, bs, 0, x, stripTop + kStripPadding, buttonW,
                       kButtonHeight, buttons[static_cast<size_t>(i)].id});
    x += buttonW + kButtonGap;
  }
  // Stays in range because defIndex was clamped above.
  int defaultId = buttons[static_cast<size_t>(defIndex)].id;

  // Captures state by reference and the icon and default id by value.
  auto handler = [&state, icon, defaultId](HWND box, UINT msg, WPARAM wp, LPARAM lp) -> INT_PTR {
    switch (msg) {
      case WM_INITDIALOG: {
        if (icon) SendDlgItemMessageW(box, kMessageBoxIconId, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
        if (state.params.dwStyle & MB_SETFOREGROUND) SetForegroundWindow(box);
        HWND def = GetDlgItem(box, defaultId);
        FocusDialogControl(box, def);
        // FALSE because focus was set explicitly; by dialog-procedure convention, TRUE asks the
        // dialog manager to set its own default focus.
        return FALSE;
      }
      // Statics draw on the window colour so the text and icon match the content band painted in
      // WM_ERASEBKGND.
      case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wp);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
      }
      case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wp);
        RECT r;
        GetClientRect(box, &r);
        // Window colour above stripTop for the content, button face below it for the button strip.
        FillSolid(dc, RECT{0, 0, r.right, state.stripTop}, GetSysColor(COLOR_WINDOW));
        FillSolid(dc, RECT{0, state.stripTop, r.right, r.bottom}, GetSysColor(COLOR_BTNFACE));
        // Reports the erase as done through DWLP_MSGRESULT as well as the return value.
        SetWindowLongPtrW(box, DWLP_MSGRESULT, 1);
        return TRUE;
      }
      case WM_COMMAND: {
        int id = LOWORD(wp);
        // The Help button keeps the box open and only raises help.
        if (id == IDHELP) {
          ShowHelp(box, state);
          return TRUE;
        }
        if (id == IDCANCEL && !state.hasCancel) {
          // Escape and the Close box: an OK-only box closes with OK; others need a button.
          if (state.okOnly) EndDialog(box, IDOK);
          return TRUE;
        }
        // Only an id belonging to an existing control ends the dialog, with that id as the answer.
        // Any other WM_COMMAND is swallowed.
        if (GetDlgItem(box, id)) EndDialog(box, id);
        return TRUE;
      }
      case WM_HELP:
        ShowHelp(box, state);
        return TRUE;
      default:
        (void)lp;
        return FALSE;
    }
  };
  INT_PTR result = DialogBoxWithHandler(t, params->hwndOwner, handler);
  // A negative dialog result is reported as 0, meaning the box could not be shown.
  return result < 0 ? 0 : static_cast<int>(result);
}

// Forwards the owner, text, caption and style to MessageBoxIndirectW.
int MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type) {
  MSGBOXPARAMSW p;
  p.hwndOwner = owner;
  p.lpszText = text;
  p.lpszCaption = caption;
  p.dwStyle = type;
  return MessageBoxIndirectW(&p);
}

}  // namespace wt
