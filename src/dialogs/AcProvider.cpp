/*
 * Attaches skin adapters to a window that has none of its own. In form mode the constructor only
 * asks the installed maker for the form's frame provider. In dialog mode the constructor records
 * the layout direction, and Prepare does the work in a fixed order: it attaches the dialog's frame
 * adapter, registers the window as hooked, moves it if asked, dresses each child, initialises the
 * frame, and then announces the skin and redraws. The destructor undoes this in reverse.
 */
#include "dialogs/AcProvider.h"

#include "dialogs/DialogAdapterChoice.h"
#include "dialogs/DialogWnd.h"
#include "framework/CustomForm.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/AdapterFactory.h"

namespace wt {
namespace {

// Shared by every provider and built on first use. It stays empty until SetFrameProviderMaker
// installs a maker; while it is empty, form-mode providers get no frame provider.
TacProvider::FrameProviderMaker& Maker() {
  static TacProvider::FrameProviderMaker maker;
  return maker;
}

struct Walk {
  std::vector<HWND> children;
};

// EnumChildWindows callback. Returning TRUE keeps the enumeration going, so every descendant is
// collected before any child is dressed.
BOOL CollectChild(HWND child, LPARAM lp) {
  reinterpret_cast<Walk*>(lp)->children.push_back(child);
  return TRUE;
}

}  // namespace

void TacProvider::SetFrameProviderMaker(FrameProviderMaker maker) { Maker() = std::move(maker); }

TacProvider::TacProvider(TCustomForm* form, TsSkinManager* manager)
    : TComponent(nullptr), mode_(Mode::Form), manager_(manager), form_(form) {
  if (form != nullptr && Maker()) frame_provider_ = Maker()(form, manager);
}

TacProvider::TacProvider(HWND dialog, TsSkinManager* manager)
    : TComponent(nullptr), mode_(Mode::Dialog), manager_(manager), dialog_(dialog) {
  // Read once, from the extended style the dialog has when the provider is made.
  right_to_left_ = (GetWindowLongW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

TacProvider::~TacProvider() {
  // Children first: they were hooked after the dialog.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) it->reset();
  children_.clear();
  if (dialog_adapter_) UnregisterHookedWindow(dialog_);
  dialog_adapter_.reset();
}

bool TacProvider::WindowGone() const {
  if (mode_ == Mode::Form) return !form_;
  // A dialog counts as gone when its handle is no longer a window or when its adapter reports that
  // it was destroyed.
  return !IsWindow(dialog_) || (dialog_adapter_ && dialog_adapter_->Destroyed());
}

bool TacProvider::Prepare(POINT requested) {
  if (mode_ != Mode::Dialog || !IsWindow(dialog_)) return false;
  if (manager_ == nullptr || !manager_->Active()) return false;
  dialog_adapter_ = std::make_unique<TacDialogWnd>(dialog_, manager_);
  if (!dialog_adapter_->Attached()) return false;
  RegisterHookedWindow(dialog_);
  // (-1, -1) keeps the current position; any other pair moves the window. Size and Z order are
  // left alone, and no redraw happens here because a full redraw follows.
  if (requested.x != -1 || requested.y != -1)
    SetWindowPos(dialog_, nullptr, requested.x, requested.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  DressChildren();
  dialog_adapter_->InitFrame();
  // Set before the skin command is sent, so code that reacts to it already sees Prepared() as
  // true.
  prepared_ = true;
  SendMessageW(dialog_, SkinCommand, MakeSkinCommandParam(SkinCode::SetNewSkin), reinterpret_cast<LPARAM>(manager_));
  RedrawWindow(dialog_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  // The window is checked again because the sent command or the redraw may have destroyed it.
  return IsWindow(dialog_);
}

void TacProvider::DressChildren() {
  Walk walk;
  EnumChildWindows(dialog_, &CollectChild, reinterpret_cast<LPARAM>(&walk));
  for (HWND child : walk.children) {
    if (!IsWindow(child)) continue;  // went while an earlier one was dressed
    DWORD style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
    // Skips windows that are not children, and windows that already carry an adapter.
    if (!(style & WS_CHILD) || TacMainWnd::AdapterOf(child) != nullptr) continue;
    if (AskSkinned(child)) continue;  // paints itself
    auto choice = ChooseDialogChildAdapter(GetClassNameString(child), style,
                                           static_cast<DWORD>(GetWindowLongW(child, GWL_EXSTYLE)),
                                           IsWindowVisible(child) || (style & WS_VISIBLE));
    if (!choice) continue;
    if (auto adapter = MakeWindowAdapter(choice->kind, child, choice->section, manager_, nullptr, choice->dialog_mode))
      children_.push_back(std::move(adapter));
  }
}

}  // namespace wt
