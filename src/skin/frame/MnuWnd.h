#pragma once
// TacMnuWnd: the adapter that draws a popup-menu window ("#32768") in the skin: the "MAINMENU"
// section behind the items, "MENUITEM" for their text and the selected item, the skin's colours
// for separators, marks, arrows and disabled items. The platform keeps tracking the menu (keys,
// mnemonics, columns, submenus), so the menu behaves exactly as before; only its look changes.
//
// TacHintWnd draws the hint window with the "HINT" section.

#include "skin/frame/MainWnd.h"

namespace wt {

class TacMnuWnd : public TacMainWnd {
 public:
  TacMnuWnd(HWND menu_window, TsSkinManager* manager);
  // True when the manager's skin has what a skinned menu needs.
  static bool SkinHasMenus(const TsSkinManager& manager);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint(HDC target);
};

class TacHintWnd : public TacMainWnd {
 public:
  TacHintWnd(HWND hint_window, TsSkinManager* manager);
  static bool SkinHasHints(const TsSkinManager& manager);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint(HDC target);
};

}  // namespace wt
