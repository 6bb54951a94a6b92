#include "dialogs/SkinWatch.h"

#include <functional>

#include "dialogs/AcProvider.h"
#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "platform/user/Hook.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/MnuWnd.h"
#include "platform/user/StandardControls.h"

namespace wt {
namespace {

struct WatchState {
  bool enabled = false;
  std::vector<std::unique_ptr<TacProvider>> providers;
  std::vector<std::unique_ptr<TacMainWnd>> popups;  // popup menus and hints in the skin
  POINT requested{-1, -1};
  bool considering = false;
};

WatchState& State() {
  static WatchState state;
  return state;
}

constexpr std::intptr_t kIgnoredTagBits = 0x01 | 0x20 | 0x40;

bool ApplicationGoing() { return Application == nullptr || Application->Destroying(); }

TCustomForm* FormOf(HWND window) { return dynamic_cast<TCustomForm*>(TWinControl::FindControl(window)); }

bool HasToolBar(HWND dialog) {
  bool found = false;
  EnumChildWindows(
      dialog,
      [](HWND child, LPARAM lp) -> BOOL {
        std::u16string name = GetClassNameString(child);
        for (char16_t& c : name)
          if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (name != u"toolbarwindow32") return TRUE;
        *reinterpret_cast<bool*>(lp) = true;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

int VisibleDialogProviders() {
  int n = 0;
  for (auto& p : State().providers)
    if (p && p->GetMode() == TacProvider::Mode::Dialog && IsWindowVisible(p->DialogWindow())) ++n;
  return n;
}

// Frees the providers whose window is gone; the empty places stay so indexes keep.
void FreeGoneProviders() {
  for (auto& p : State().providers)
    if (p && p->WindowGone()) p.reset();
}

// The provider of a window about to be destroyed goes with it (its adapters unhook first, so
// the window's own procedures see their destruction), and so do the ones already gone.
void FreeProviderOf(HWND window) {
  for (auto& p : State().providers)
    if (p && (p->WindowGone() || (p->GetMode() == TacProvider::Mode::Dialog && p->DialogWindow() == window))) p.reset();
}

// Popup menus and hint windows of a skinned program take the skin's look when it has one for
// them; a skin without "MAINMENU" / "MENUITEM" (or "HINT") leaves them plain.
void DressPopup(HWND window, std::u16string_view class_name) {
  TsSkinManager* manager = DefaultManager();
  if (ApplicationGoing() || manager == nullptr || !manager->Active()) return;
  if (!manager->SkinnedPopups || AskSkinned(window)) return;
  if (class_name == u"#32768" && TacMnuWnd::SkinHasMenus(*manager)) {
    State().popups.push_back(std::make_unique<TacMnuWnd>(window, manager));
  } else if (class_name == kHintWindowClass && TacHintWnd::SkinHasHints(*manager)) {
    State().popups.push_back(std::make_unique<TacHintWnd>(window, manager));
  }
}

void FreePopupOf(HWND window) {
  std::erase_if(State().popups, [window](const std::unique_ptr<TacMainWnd>& a) {
    return a->WndHandle() == window || !a->Attached();
  });
}

void FreeAllProviders() {
  State().popups.clear();
  auto& list = State().providers;
  for (auto it = list.rbegin(); it != list.rend(); ++it) it->reset();
  list.clear();
}

void AddProvider(std::unique_ptr<TacProvider> provider) { State().providers.push_back(std::move(provider)); }

void ConsiderForm(TCustomForm* form, TsSkinManager& manager) {
  if (form->ComponentState().Contains(csLoading) || form->Destroying()) return;
  if (form == Application->MainForm()) return;  // it has its own frame provider
  if (TagRefusesSkin(form->Tag())) return;
  std::u16string cls = form->ClassName();
  if (InWatchExclusionList(cls)) return;
  TacSkinningRule needed = cls == u"TMessageForm" ? srStdDialogs : srStdForms;
  if (!manager.SkinningRules().Contains(needed)) return;
  AddProvider(std::make_unique<TacProvider>(form, &manager));
}

void ConsiderDialog(HWND window, TsSkinManager& manager) {
  if (!manager.SkinningRules().Contains(srStdDialogs)) return;
  if (VisibleDialogProviders() > 1 && !HasToolBar(window)) return;
  auto provider = std::make_unique<TacProvider>(window, &manager);
  TacProvider* raw = provider.get();
  AddProvider(std::move(provider));
  if (!raw->Prepare(State().requested)) {
    for (auto& p : State().providers)
      if (p.get() == raw) p.reset();
  }
}

void Consider(HWND window) {
  TsSkinManager* manager = DefaultManager();
  if (ApplicationGoing() || manager == nullptr || !manager->Active() || !IsWindow(window)) return;
  if (State().considering) return;  // dressing a window may activate another
  if (AskSkinned(window)) return;   // it paints itself
  DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  if ((style & WS_POPUP) && !(style & WS_BORDER)) return;
  FreeGoneProviders();
  if (ProviderOfWindow(window) != nullptr) return;
  State().considering = true;
  if (TCustomForm* form = FormOf(window)) {
    ConsiderForm(form, *manager);
  } else if (GetClassNameString(window) == u"#32770" && !(style & WS_CHILD)) {
    ConsiderDialog(window, *manager);
  }
  State().considering = false;
  FreeGoneProviders();  // a window destroyed while it was dressed
}

LRESULT WatchHook(int code, WPARAM wp, LPARAM lp) {
  WatchState& s = State();
  if (!s.enabled) return 0;
  switch (code) {
    case HCBT_CREATEWND: {
      auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lp);
      HWND window = reinterpret_cast<HWND>(wp);
      std::u16string name = GetClassNameString(window);
      if (cbt != nullptr && cbt->lpcs != nullptr && !(cbt->lpcs->style & WS_CHILD)) DressPopup(window, name);
      break;
    }
    case HCBT_ACTIVATE:
      // A dialog is considered here, not at its creation: only now does it hold its controls.
      Consider(reinterpret_cast<HWND>(wp));
      break;
    case HCBT_DESTROYWND:
      // Not while a window is being dressed: the provider is in use further up the stack.
      if (!s.considering) FreeProviderOf(reinterpret_cast<HWND>(wp));
      FreePopupOf(reinterpret_cast<HWND>(wp));
      break;
    default:
      break;
  }
  return 0;
}

}  // namespace

bool InWatchExclusionList(std::u16string_view class_name) {
  return class_name == u"TApplication" || class_name == u"TfcPopup";
}

bool TagRefusesSkin(std::intptr_t tag) { return (tag & ~kIgnoredTagBits) == (-98 & ~kIgnoredTagBits); }

void SetRequestedMessageBoxPosition(POINT position) { State().requested = position; }
POINT RequestedMessageBoxPosition() { return State().requested; }

const std::vector<std::unique_ptr<TacProvider>>& WatchProviders() { return State().providers; }

TacProvider* ProviderOfWindow(HWND window) {
  for (auto& p : State().providers) {
    if (!p) continue;
    if (p->GetMode() == TacProvider::Mode::Dialog && p->DialogWindow() == window) return p.get();
    if (p->GetMode() == TacProvider::Mode::Form && p->Form() != nullptr && p->Form()->HandleAllocated() &&
        p->Form()->Handle() == window)
      return p.get();
  }
  return nullptr;
}

void InstallSkinWatch() {
  WatchState& s = State();
  s.enabled = true;
  static bool wrapped = false;  // the host keeps the handlers for the whole process
  if (wrapped) return;
  wrapped = true;
  // Other layers wrap the host's handlers too: each handler calls the one it found.
  FrameworkSkinManagerHost& host = FrameworkSkinHost();
  host.window_hook = [previous = host.window_hook](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    if (previous)
      if (LRESULT prevent = previous(code, wp, lp)) return prevent;
    return WatchHook(code, wp, lp);
  };
  host.remove_creation_hook = [previous = host.remove_creation_hook](TsSkinManager& m) {
    if (previous) previous(m);
    FreeAllProviders();
  };
}

void RemoveSkinWatch() {
  State().enabled = false;
  FreeAllProviders();
  SetRequestedMessageBoxPosition(POINT{-1, -1});
}

}  // namespace wt
