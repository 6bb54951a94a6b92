#include "skin/frame/FrameSkinning.h"

#include "framework/CustomForm.h"
#include "platform/user/Hook.h"
#include "platform/user/SystemMetrics.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/BorderForm.h"
#include "skin/frame/ShadowTemplates.h"
#include "skin/frame/SkinProvider.h"

namespace wt {

namespace {

bool Composition() {
  BOOL on = FALSE;
  DwmIsCompositionEnabled(&on);
  return on != FALSE;
}

void DressNewForm() {
  TsSkinManager* manager = DefaultManager();
  auto* form = dynamic_cast<TCustomForm*>(TWinControl::ControlBeingCreated());
  if (!manager || !manager->Active() || !form || form->Tag() == kEngineWindowTag) return;
  if (TsSkinProvider::Of(form)) return;
  const bool message_form = form->ClassName() == u"TMessageForm";
  const TacSkinningRules rules = manager->SkinningRules();
  if (!rules.Contains(message_form ? srStdDialogs : srStdForms)) return;
  new TsSkinProvider(form, /*deferred=*/true);
}

void WrapWindowHook() {
  FrameworkSkinManagerHost& host = FrameworkSkinHost();
  auto previous = host.window_hook;
  host.window_hook = [previous](int code, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (code == HCBT_CREATEWND) DressNewForm();
    return previous ? previous(code, wparam, lparam) : 0;
  };
}

}  // namespace

void InstallFrameSkinning() {
  static bool installed = false;  // once per process: the host keeps the handlers
  if (installed) return;
  installed = true;
  FrameworkSkinManagerHost& host = FrameworkSkinHost();
  auto previous_shadows = host.build_shadow_templates;
  host.build_shadow_templates = [previous_shadows](TsSkinManager& m) {
    BuildShadowTemplates(m, Composition());
    if (previous_shadows) previous_shadows(m);
  };
  // The creation hook's handler is set again whenever a manager installs the hook (another
  // layer may put its own in place then): wrap whatever is there each time.
  auto previous_install = host.install_creation_hook;
  host.install_creation_hook = [previous_install](TsSkinManager& m) {
    if (previous_install) previous_install(m);
    WrapWindowHook();
  };
  WrapWindowHook();
  // A skin loaded before the frame layer came gets its templates now.
  if (TsSkinManager* m = DefaultManager(); m && m->Active()) BuildShadowTemplates(*m, Composition());
}

}  // namespace wt
