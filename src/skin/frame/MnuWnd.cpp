/*
 * Paints popup-menu windows and hint windows from skin sections and leaves every other message to
 * the base adapter. Each WindowProc takes over only WM_PAINT and WM_PRINTCLIENT, and only while
 * the skin is active and has the sections it needs; otherwise TacMainWnd::WindowProc handles the
 * message. A paint gets its target DC through ControlPaint and draws everything into a
 * BufferedPaint the size of the window. Colours come from ReadSectionColors, which falls back to
 * system colours when a section is missing.
 */
#include "skin/frame/MnuWnd.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/HintWindow.h"
#include "platform/user/Menu.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/SectionColors.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/primitives/ParentBackground.h"
#include "skin/paint/primitives/PixelColor.h"

namespace wt {
namespace {

// The share of the text colour in lines and in a disabled item's text (the rest is background).
constexpr double kDisabledShare = 0.45;
constexpr double kLineShare = 0.3;

// These are the only messages the skinned path answers. ControlPaint is given wp, which carries
// the DC for WM_PRINTCLIENT.
bool Painting(UINT msg) { return msg == WM_PAINT || msg == WM_PRINTCLIENT; }

}  // namespace

// ---- Popup menus ------------------------------------------------------------------------------

TacMnuWnd::TacMnuWnd(HWND menu_window, TsSkinManager* manager)
    : TacMainWnd(menu_window, 1, u"MAINMENU", manager, nullptr, TacAdapterKind::MnuWnd) {}

// Both sections must exist: MAINMENU for the background and MENUITEM for item colours and the
// selected item. If either is missing, the platform draws the menu.
bool TacMnuWnd::SkinHasMenus(const TsSkinManager& manager) {
  return manager.GetSkinIndex(u"MAINMENU") >= 0 && manager.GetSkinIndex(u"MENUITEM") >= 0;
}

LRESULT TacMnuWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  // Any other message, an inactive skin or a skin without the menu sections goes to the base
  // table. A skinned paint returns 0 and never reaches the replaced procedure.
  if (!Painting(msg) || !SkinActive() || !SkinHasMenus(*WndManager())) return TacMainWnd::WindowProc(msg, wp, lp);
  ControlPaint paint(WndHandle(), wp);
  // With a null DC nothing is drawn, but the message still returns 0.
  if (paint.dc()) Paint(paint.dc());
  return 0;
}

void TacMnuWnd::Paint(HDC target) {
  PopupMenuView view;
  // The view supplies the menu handle, its pixel size, each item's rectangle, the column bar
  // positions and the selected index. Without it nothing is painted.
  if (!GetPopupMenuView(WndHandle(), &view)) return;
  SectionColors menu = ReadSectionColors(WndManager(), u"MAINMENU");
  SectionColors item = ReadSectionColors(WndManager(), u"MENUITEM");
  BufferedPaint buffer(target, view.size.cx, view.size.cy);
  HDC dc = buffer.dc();
  RECT all{0, 0, view.size.cx, view.size.cy};
  ParentBackground behind;
  behind.FillColor = menu.color;
  // The whole buffer first gets the MAINMENU section, with the menu colour as the fill for the
  // section painter.
  PaintSectionToDC(menu.index, u"MAINMENU", behind, WndManager(), dc, all, 0, 1);
  // Column bars and separators mix the item text colour into the menu background at a 0.3 share.
  // For example, black text on white gives a light grey.
  COLORREF line = WeighColors(item.font, menu.color, kLineShare);
  // Column bars stop one pixel plus kMenuPadding short of the top and bottom edges.
  for (int x : view.column_bars) VerticalLine(dc, x, 1 + kMenuPadding, view.size.cy - 1 - kMenuPadding, line);
  SetBkMode(dc, TRANSPARENT);
  int count = GetMenuItemCount(view.menu);
  // The loop is bounded by both the menu's item count and the number of rectangles in the view, so
  // it never indexes past the view's items.
  for (int i = 0; i < count && i < static_cast<int>(view.items.size()); ++i) {
    const RECT r = view.items[static_cast<size_t>(i)];
    UINT state = GetMenuState(view.menu, static_cast<UINT>(i), MF_BYPOSITION);
    MENUITEMINFOW info;
    info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    GetMenuItemInfoW(view.menu, static_cast<UINT>(i), TRUE, &info);
    // A separator gets only a centred horizontal line, starting after the gutter, and skips all
    // text drawing.
    if (state & MF_SEPARATOR) {
      HorizontalLine(dc, r.left + kMenuGutter, r.right - 2, (r.top + r.bottom) / 2, line);
      continue;
    }
    bool selected = i == view.selected;
    bool disabled = (state & (MF_GRAYED | MF_DISABLED)) != 0;
    COLORREF text = selected ? item.hot_font : item.font;
    COLORREF back = selected ? item.hot_color : menu.color;
    // Only the selected item paints the MENUITEM section, in state 1, over the background. The
    // other items keep the menu background, which is also the back colour for their disabled text.
    if (selected) PaintSectionToDC(item.index, u"MENUITEM", behind, WndManager(), dc, r, 1, 1);
    // This runs after the selection is chosen, so a selected disabled item mixes its hot text
    // colour with the hot colour.
    if (disabled) text = WeighColors(text, back, kDisabledShare);
    if (state & MF_CHECKED) {
      // The 16-pixel mark box is centred in the gutter and in the item. For example, with a
      // 28-pixel gutter and a 20-pixel-high item it starts at left + 6, top + 2.
      RECT mark{r.left + (kMenuGutter - 16) / 2, r.top + (RectHeight(r) - 16) / 2, 0, 0};
      mark.right = mark.left + 16;
      mark.bottom = mark.top + 16;
      if (info.fType & MFT_RADIOCHECK) {
        // Radio items shrink the box by 5 on each side, leaving a 6-pixel dot.
        InflateRect(&mark, -5, -5);
        DrawDot(dc, mark, text);
      } else {
        DrawCheckMark(dc, mark, text);
      }
    }
    std::u16string whole = GetMenuString(view.menu, static_cast<UINT>(i), MF_BYPOSITION);
    // The label and the shortcut are split so the shortcut can be right-aligned in the same
    // rectangle as the label.
    MenuItemText parts = SplitMenuItemText(whole);
    // Default items get the font that PopupMenuFont(true) returns.
    SelectObject(dc, PopupMenuFont((state & MF_DEFAULT) != 0));
    SetTextColor(dc, text);
    // Mnemonic underlines follow the system's keyboard-cue setting. The shortcut is drawn with
    // DT_NOPREFIX, so an '&' in it stays literal.
    UINT prefix = KeyboardCuesShown() ? 0 : DT_HIDEPREFIX;
    // The label rectangle stops before the arrow area, so the right-aligned shortcut never runs
    // under a submenu chevron.
    RECT label{r.left + kMenuGutter, r.top, r.right - kMenuArrowArea, r.bottom};
    DrawTextW(dc, parts.label, &label, DT_SINGLELINE | DT_VCENTER | prefix);
    if (!parts.shortcut.empty())
      DrawTextW(dc, parts.shortcut, &label, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    if (info.hSubMenu != nullptr) {
      RECT arrow{r.right - kMenuArrowArea, r.top, r.right, r.bottom};
      DrawChevron(dc, arrow, ArrowDirection::Right, text, 4);
    }
  }
}

// ---- Hints ----------------------------------------------------------------------------------

TacHintWnd::TacHintWnd(HWND hint_window, TsSkinManager* manager)
    : TacMainWnd(hint_window, 0, u"HINT", manager, nullptr, TacAdapterKind::MainWnd) {}

// Hints use the single HINT section; without it, painting stays with the base adapter.
bool TacHintWnd::SkinHasHints(const TsSkinManager& manager) { return manager.GetSkinIndex(u"HINT") >= 0; }

LRESULT TacHintWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (!Painting(msg) || !SkinActive() || !SkinHasHints(*WndManager())) return TacMainWnd::WindowProc(msg, wp, lp);
  ControlPaint paint(WndHandle(), wp);
  if (paint.dc()) Paint(paint.dc());
  return 0;
}

void TacHintWnd::Paint(HDC target) {
  SectionColors hint = ReadSectionColors(WndManager(), u"HINT");
  RECT r;
  GetClientRect(WndHandle(), &r);
  // The client rectangle starts at 0,0, so its right and bottom are the buffer's width and height.
  BufferedPaint buffer(target, r.right, r.bottom);
  HDC dc = buffer.dc();
  ParentBackground behind;
  behind.FillColor = hint.color;
  PaintSectionToDC(hint.index, u"HINT", behind, WndManager(), dc, r, 0, 1);
  SelectObject(dc, DefaultControlFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, hint.font);
  RECT t = HintTextRect(r);
  DrawTextW(dc, GetWindowTextString(WndHandle()), &t, kHintTextFormat);
}

}  // namespace wt
