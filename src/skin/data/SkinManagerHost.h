#pragma once
// What the skin manager needs from the windowing layers above and beside it: message boxes,
// the broadcast of skin commands to forms and hooked windows, glow windows, the window-creation
// hook, the skin-changing animation and the shadow templates. The layers that own those install
// one host for the process; until then the manager runs with a host that does nothing, so that
// loading, the command line and the tests work without windows.

#include <cstdint>
#include <string_view>

#include "skin/data/SkinCommands.h"

namespace wt {

class TsSkinManager;

class SkinManagerHost {
 public:
  virtual ~SkinManagerHost() = default;

  // A message box with the caption "Error", the error icon and an OK button.
  virtual void ShowError(std::u16string_view /*text*/) {}
  // A plain information message box (version-check and "/acver" texts).
  virtual void ShowMessage(std::u16string_view /*text*/) {}

  // Sends SkinCommand (code, manager as the second parameter) to every form of the application,
  // every skinned form and every visible hooked window, in that order, each form's controls too.
  virtual void Broadcast(TsSkinManager& /*manager*/, SkinCode /*code*/) {}
  // Redraws the visible hooked windows (dialogs dressed by the dialog skinning).
  virtual void RedrawHookedWindows() {}
  virtual void CloseGlowWindows() {}
  virtual void InstallCreationHook(TsSkinManager& /*manager*/) {}
  virtual void RemoveCreationHook(TsSkinManager& /*manager*/) {}

  // The skin-changing animation: marks the visible top-level forms of the manager as animating
  // (keeping a picture of their frames), and lets them redraw with the transition afterwards.
  virtual void PrepareSkinChangeAnimation(TsSkinManager& /*manager*/) {}
  virtual void FinishSkinChangeAnimation(TsSkinManager& /*manager*/) {}
  // Builds the form-shadow templates after every load.
  virtual void BuildShadowTemplates(TsSkinManager& /*manager*/) {}

  virtual bool ApplicationMinimized() { return false; }
  // Whether layered windows (per-pixel alpha) are available: extended borders and glows need them.
  virtual bool LayeredWindowsAvailable() { return true; }
};

// The process's host; never null (a host that does nothing when none was installed).
SkinManagerHost& CurrentSkinManagerHost();
// Installs a host (nullptr: back to the host that does nothing). The caller keeps it alive.
void SetSkinManagerHost(SkinManagerHost* host);

}  // namespace wt
