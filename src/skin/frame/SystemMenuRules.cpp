/*
 * Gathers a form's border style, icons and state into SystemMenuFacts, then derives every
 * visibility and enabled flag from those facts alone. ComputeSystemMenuRules reads nothing but its
 * argument, so the title buttons and the system menu get the same answers from the same facts.
 */
#include "skin/frame/SystemMenuRules.h"

#include "platform/user/User.h"

namespace wt {

SystemMenuFacts SystemMenuFacts::Of(TCustomForm& form, bool hasSystemMenu) {
  SystemMenuFacts f;
  f.HasSystemMenu = hasSystemMenu;
  f.BorderStyle = form.BorderStyle();
  f.BorderIcons = form.BorderIcons();
  f.WindowState = form.WindowState();
  // With a handle, the window's real iconic state counts; before that, WindowState stands in.
  f.Minimized = form.HandleAllocated() ? IsIconic(form.Handle()) != FALSE : form.WindowState() == wsMinimized;
  f.MdiChild = form.FormStyle() == fsMDIChild;
  return f;
}

SystemMenuRules ComputeSystemMenuRules(const SystemMenuFacts& f) {
  SystemMenuRules r;
  // Only bsSingle and bsSizeable count as framed for the Min and Max rules.
  const bool framed = f.BorderStyle == bsSingle || f.BorderStyle == bsSizeable;
  const bool canMax = f.BorderIcons.Contains(biMaximize);
  const bool canMin = f.BorderIcons.Contains(biMinimize);
  r.VisibleClose = f.HasSystemMenu;
  // A sizeable form with biMaximize shows Max; a bsDialog form with biMaximize does not, unless it
  // is minimized or an MDI child.
  r.VisibleMax = r.VisibleClose && (f.Minimized || f.MdiChild || (framed && canMax));
  r.VisibleMin = r.VisibleClose && (f.Minimized || f.MdiChild || (framed && canMin));
  // An MDI child keeps Max enabled even while maximized.
  r.EnabledMax = canMax && (f.MdiChild || (f.WindowState != wsMaximized && framed));
  r.EnabledMin = canMin && !f.Minimized;
  // Restore is enabled for a minimized window even without biMaximize.
  r.EnabledRestore = (canMax && f.WindowState != wsNormal) || f.WindowState == wsMinimized;
  r.RestoreVisible = r.VisibleClose && (f.MdiChild || framed);
  // Does not depend on HasSystemMenu, unlike the other visibility flags.
  r.SizeVisible = f.MdiChild || (f.BorderStyle != bsNone && f.BorderStyle != bsDialog && f.BorderStyle != bsToolWindow);
  r.MoveEnabled = f.WindowState != wsMaximized;
  // A bsSingle border is never sizeable.
  r.SizeEnabled = f.BorderStyle != bsSingle && !f.Minimized;
  r.Minimized = f.Minimized;
  return r;
}

}  // namespace wt
