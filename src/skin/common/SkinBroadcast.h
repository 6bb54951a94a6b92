#pragma once
// Sending the skin command to controls and windows, and the skin manager's host on top of the
// framework: message boxes through the application, and the broadcast of a command to every
// form of the application, every skinned form and every visible hooked window.
//
// The frame layer registers the forms that have a frame provider (and may install the glow,
// animation, shadow and creation-hook callbacks); the dialog layer registers the windows it
// dresses. Until they do, the lists are empty and the callbacks do nothing.

#include <cstdint>
#include <functional>

#include "platform/user/UserTypes.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManagerHost.h"

namespace wt {

class TControl;
class TWinControl;
class TCustomForm;

// A windowless control gets the command by a direct call; a windowed control that is being
// destroyed or has no window gets nothing (0); any other is sent the message.
LRESULT SendSkinCommand(TControl* control, SkinCode code, LPARAM argument = 0, std::uint16_t low_word = 0);
LRESULT SendSkinCommandToWindow(HWND window, SkinCode code, LPARAM argument = 0, std::uint16_t low_word = 0);
// True when the window answers the command with exactly 1.
bool AskSkinned(HWND window, SkinCode code = SkinCode::IsSkinnedQuery);

// Passes a message to every child control of `parent`, by index (the count is read again each
// time; a child being destroyed ends the walk): windowless children and children without a
// window by direct call, skinned windowed children by sending, other windowed children's own
// children recursively unless the filter says to skip them.
void BroadcastToControls(TWinControl* parent, UINT message, WPARAM wparam, LPARAM lparam);
using BroadcastFilter = std::function<bool(TWinControl* child)>;
void SetBroadcastFilter(BroadcastFilter filter);

// The window of the skinned control the mouse is over, as the default manager remembers it. A
// different window becoming active sends ActiveControlLost to the previous one and
// ActiveControlSet to the new one (the default manager as argument); the same window again
// does nothing; nullptr only forgets.
void SetSkinnedActiveControl(HWND window);
HWND SkinnedActiveControl();

// The forms with a frame provider, and the dialogs dressed by the dialog skinning.
void RegisterSkinnedForm(TCustomForm* form);
void UnregisterSkinnedForm(TCustomForm* form);
void RegisterHookedWindow(HWND window);
void UnregisterHookedWindow(HWND window);

class FrameworkSkinManagerHost : public SkinManagerHost {
 public:
  void ShowError(std::u16string_view text) override;
  void ShowMessage(std::u16string_view text) override;
  void Broadcast(TsSkinManager& manager, SkinCode code) override;
  void RedrawHookedWindows() override;
  void CloseGlowWindows() override;
  void InstallCreationHook(TsSkinManager& manager) override;
  void RemoveCreationHook(TsSkinManager& manager) override;
  void PrepareSkinChangeAnimation(TsSkinManager& manager) override;
  void FinishSkinChangeAnimation(TsSkinManager& manager) override;
  void BuildShadowTemplates(TsSkinManager& manager) override;
  bool ApplicationMinimized() override;

  // The process's window hook (WH_CBT) that the default manager installs with a skin: every
  // hook call (window creation, activation, destruction, ...) goes to this handler, which the
  // frame and dialog layers set to dress new forms and dialogs. Answer nonzero to prevent.
  std::function<LRESULT(int code, WPARAM wparam, LPARAM lparam)> window_hook;
  bool CreationHookInstalled() const;

  // Filled in by the layers above (frame, dialogs) when they start.
  std::function<void()> close_glow_windows;
  std::function<void(TsSkinManager&)> install_creation_hook;
  std::function<void(TsSkinManager&)> remove_creation_hook;
  std::function<void(TsSkinManager&)> prepare_animation;
  std::function<void(TsSkinManager&)> finish_animation;
  std::function<void(TsSkinManager&)> build_shadow_templates;
};

// The process's framework host, installed as the skin manager host by InstallFrameworkSkinHost.
FrameworkSkinManagerHost& FrameworkSkinHost();
void InstallFrameworkSkinHost();

}  // namespace wt
