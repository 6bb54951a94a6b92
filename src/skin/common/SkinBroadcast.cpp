/*
 * Routes skin commands to controls and windows and implements the framework's skin manager host.
 * Module-level state holds the optional broadcast filter, the registered skinned forms and hooked
 * windows, the CBT hook handle and the remembered active skinned control. Broadcast reaches forms
 * in three passes: the application's components, the registered forms, then visible hooked
 * windows. The glow, animation and shadow methods just call the matching std::function member when
 * it is set, and the creation-hook methods also install or remove the process CBT hook.
 */
#include "skin/common/SkinBroadcast.h"

#include <algorithm>
#include <vector>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "framework/WinControl.h"
#include "platform/user/Hook.h"
#include "platform/user/Message.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/data/SkinManager.h"

namespace wt {
namespace {

// Empty means no child is skipped; set by SetBroadcastFilter.
BroadcastFilter g_filter;
// Weak references, so destroyed forms read as empty and are pruned by UnregisterSkinnedForm.
std::vector<WeakRef<TCustomForm>> g_skinned_forms;
std::vector<HWND> g_hooked_windows;
HHOOK g_cbt_hook = nullptr;
HWND g_active_control = nullptr;

LRESULT SkinCbtProc(int code, WPARAM wparam, LPARAM lparam) {
  // Read before the handler runs, so CallNextHookEx gets this hook's handle even if the handler
  // removes or replaces the hook meanwhile.
  HHOOK self = g_cbt_hook;
  auto& handler = FrameworkSkinHost().window_hook;
  if (handler) {
    auto keep = handler;  // the handler may replace itself
    // A nonzero answer is returned at once and the next hook in the chain is not called.
    if (LRESULT prevent = keep(code, wparam, lparam)) return prevent;
  }
  return CallNextHookEx(self, code, wparam, lparam);
}

bool BeingDestroyed(const TControl* control) { return control->ComponentState().Contains(csDestroying); }

// The form's own window is sent the message first, then its children through BroadcastToControls.
void SendToForm(TCustomForm* form, UINT message, WPARAM wparam, LPARAM lparam) {
  if (form->HandleAllocated()) SendMessageW(form->Handle(), message, wparam, lparam);
  BroadcastToControls(form, message, wparam, lparam);
}

}  // namespace

LRESULT SendSkinCommand(TControl* control, SkinCode code, LPARAM argument, std::uint16_t low_word) {
  if (control == nullptr) return 0;
  WPARAM wparam = MakeSkinCommandParam(code, low_word);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (windowed == nullptr) return control->Perform(SkinCommand, wparam, argument);
  if (BeingDestroyed(windowed) || !windowed->HandleAllocated()) return 0;
  return SendMessageW(windowed->Handle(), SkinCommand, wparam, argument);
}

LRESULT SendSkinCommandToWindow(HWND window, SkinCode code, LPARAM argument, std::uint16_t low_word) {
  return SendMessageW(window, SkinCommand, MakeSkinCommandParam(code, low_word), argument);
}

bool AskSkinned(HWND window, SkinCode code) { return SendSkinCommandToWindow(window, code) == 1; }

void BroadcastToControls(TWinControl* parent, UINT message, WPARAM wparam, LPARAM lparam) {
  if (parent == nullptr) return;
  WeakRef<TWinControl> keep(parent);
  // keep turns false if a handler destroys the parent, which stops the loop before the parent is
  // touched again.
  for (int i = 0; keep && i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    if (child == nullptr || BeingDestroyed(child)) break;
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (windowed == nullptr || !windowed->HandleAllocated()) {
      child->Perform(message, wparam, lparam);
    } else if (AskSkinned(windowed->Handle())) {
      SendMessageW(windowed->Handle(), message, wparam, lparam);
    } else if (!(g_filter && g_filter(windowed))) {
      BroadcastToControls(windowed, message, wparam, lparam);
    }
  }
}

void SetBroadcastFilter(BroadcastFilter filter) { g_filter = std::move(filter); }

void SetSkinnedActiveControl(HWND window) {
  if (window == g_active_control) return;
  HWND previous = g_active_control;
  // The new window is stored before the notifications go out, so handlers calling
  // SkinnedActiveControl already see it; IsWindow skips handles destroyed meanwhile.
  g_active_control = window;
  auto manager = reinterpret_cast<LPARAM>(DefaultManager());
  if (previous != nullptr && IsWindow(previous)) SendSkinCommandToWindow(previous, SkinCode::ActiveControlLost, manager);
  if (window != nullptr && IsWindow(window)) SendSkinCommandToWindow(window, SkinCode::ActiveControlSet, manager);
}

HWND SkinnedActiveControl() { return g_active_control; }

void RegisterSkinnedForm(TCustomForm* form) {
  // Removing first keeps one entry per form and also drops references to forms already destroyed.
  UnregisterSkinnedForm(form);
  g_skinned_forms.emplace_back(form);
}

void UnregisterSkinnedForm(TCustomForm* form) {
  std::erase_if(g_skinned_forms, [form](const WeakRef<TCustomForm>& f) { return !f || f.Get() == form; });
}

void RegisterHookedWindow(HWND window) {
  UnregisterHookedWindow(window);
  g_hooked_windows.push_back(window);
}

void UnregisterHookedWindow(HWND window) { std::erase(g_hooked_windows, window); }

void FrameworkSkinManagerHost::ShowError(std::u16string_view text) {
  Application->MessageBox(text, u"Error", kMbIconError | kMbOk);
}

void FrameworkSkinManagerHost::ShowMessage(std::u16string_view text) {
  Application->MessageBox(text, Application->Title(), kMbOk);
}

// The manager's address rides in lparam, so every receiver learns which manager sent the command.
void FrameworkSkinManagerHost::Broadcast(TsSkinManager& manager, SkinCode code) {
  WPARAM wparam = MakeSkinCommandParam(code);
  auto lparam = reinterpret_cast<LPARAM>(&manager);
  // 1. The application's forms, last to first.
  for (int i = Application->ComponentCount() - 1; i >= 0; --i) {
    // A handler may free forms; if the count fell to i or below, the rest of this pass and both
    // later passes are skipped.
    if (i >= Application->ComponentCount()) return;  // forms went away during the broadcast
    auto* form = dynamic_cast<TCustomForm*>(Application->Components(i));
    if (form == nullptr || form->FormStyle() == fsMDIChild) continue;
    if (form->ComponentState().Contains(csDestroying) || form->ComponentState().Contains(csLoading)) continue;
    // A form whose window already answers IsSkinnedQuery with 1 is passed over here, children
    // included; it gets the command in pass 2 only if it was registered.
    if (form->HandleAllocated() && AskSkinned(form->Handle())) continue;
    SendToForm(form, SkinCommand, wparam, lparam);
  }
  // 2. Forms that have a frame provider.
  auto skinned = g_skinned_forms;
  // Loops over a copy, since handlers may register or unregister forms while the command is being
  // sent.
  for (auto& ref : skinned) {
    TCustomForm* form = ref.Get();
    if (form == nullptr || form->ComponentState().Contains(csDestroying)) continue;
    SendToForm(form, SkinCommand, wparam, lparam);
  }
  // 3. Visible hooked windows.
  auto hooked = g_hooked_windows;
  for (HWND window : hooked) {
    if (IsWindow(window) && IsWindowVisible(window)) SendMessageW(window, SkinCommand, wparam, lparam);
  }
}

void FrameworkSkinManagerHost::RedrawHookedWindows() {
  for (HWND window : g_hooked_windows) {
    if (IsWindow(window) && IsWindowVisible(window)) {
      RedrawWindow(window, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
  }
}

void FrameworkSkinManagerHost::CloseGlowWindows() {
  if (close_glow_windows) close_glow_windows();
}
void FrameworkSkinManagerHost::InstallCreationHook(TsSkinManager& m) {
  // Installed only once; later calls keep the existing hook but still run the layer's install
  // callback.
  if (g_cbt_hook == nullptr) g_cbt_hook = SetWindowsHookExW(WH_CBT, &SkinCbtProc, nullptr, 0);
  if (install_creation_hook) install_creation_hook(m);
}
void FrameworkSkinManagerHost::RemoveCreationHook(TsSkinManager& m) {
  if (g_cbt_hook != nullptr) {
    UnhookWindowsHookEx(g_cbt_hook);
    // Cleared so that the next InstallCreationHook hooks again and CreationHookInstalled reports
    // false.
    g_cbt_hook = nullptr;
  }
  if (remove_creation_hook) remove_creation_hook(m);
}
bool FrameworkSkinManagerHost::CreationHookInstalled() const { return g_cbt_hook != nullptr; }
void FrameworkSkinManagerHost::PrepareSkinChangeAnimation(TsSkinManager& m) {
  if (prepare_animation) prepare_animation(m);
}
void FrameworkSkinManagerHost::FinishSkinChangeAnimation(TsSkinManager& m) {
  if (finish_animation) finish_animation(m);
}
void FrameworkSkinManagerHost::BuildShadowTemplates(TsSkinManager& m) {
  if (build_shadow_templates) build_shadow_templates(m);
}

bool FrameworkSkinManagerHost::ApplicationMinimized() {
  TCustomForm* main = Application->MainForm();
  // With no main form, or one without a window, the answer is false.
  return main != nullptr && main->HandleAllocated() && IsIconic(main->Handle());
}

FrameworkSkinManagerHost& FrameworkSkinHost() {
  static FrameworkSkinManagerHost host;
  return host;
}

void InstallFrameworkSkinHost() { SetSkinManagerHost(&FrameworkSkinHost()); }

}  // namespace wt
