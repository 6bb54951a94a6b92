#pragma once
// Which caption buttons and system-menu items a skinned form shows and enables, from its border
// style, border icons and window state. Shared by the title buttons and the system menu.

#include "framework/CustomForm.h"

namespace wt {

struct SystemMenuFacts {
  bool HasSystemMenu = false;  // the frame took WS_SYSMENU off the window
  TFormBorderStyle BorderStyle = bsSizeable;
  TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};
  TWindowState WindowState = wsNormal;
  bool Minimized = false;  // the window's own state
  bool MdiChild = false;

  static SystemMenuFacts Of(TCustomForm& form, bool hasSystemMenu);
};

struct SystemMenuRules {
  bool VisibleClose = false;
  bool VisibleMax = false;
  bool VisibleMin = false;
  bool EnabledMax = false;
  bool EnabledMin = false;
  bool EnabledRestore = false;
  bool RestoreVisible = false;
  bool SizeVisible = false;
  bool MoveEnabled = false;
  bool SizeEnabled = false;
  bool Minimized = false;  // the window's own state, carried for the button hit test
};

SystemMenuRules ComputeSystemMenuRules(const SystemMenuFacts& facts);

}  // namespace wt
