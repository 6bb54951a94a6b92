#pragma once
// TsButton: the platform push button (its click, default and cancel behaviour and keyboard
// activation stay the platform's) drawn entirely from its skin section, by default "BUTTON":
// face and border from the section's border mask, the caption in the section's text colours,
// and four looks with fades between them:
//
//   state 2 pressed   pushed while the mouse is over it (or not held on it), or Down
//   state 1 hot       the default button, focused, or the mouse over it
//   state 0 normal    (limited to the section's STATES - 1)
//
// The window's shape leaves the mask's key-coloured corner pixels to the parent: they are cut
// out of the window region, so clicks there reach the parent, and when the button shrinks the
// parent repaints what the old corners covered.

#include <memory>

#include "framework/StdCtrls.h"
#include "platform/user/ControlConstants.h"
#include "skin/common/CommonData.h"
#include "skin/paint/Fade.h"
#include "skin/paint/primitives/DisabledLook.h"

namespace wt {

enum TButtonStyle : std::uint8_t { bsPushButton, bsCommandLink, bsSplitButton };

class TsButton : public TButton {
 public:
  explicit TsButton(TComponent* owner);
  ~TsButton() override;

  TsCtrlSkinData& SkinData() { return *skin_data_; }
  TacAnimatEvents AnimatEvents{aeGlobalDef};
  TsDisabledKind DisabledKind = dkBlended;
  bool Down() const { return down_; }
  void SetDown(bool on);
  bool ShowFocus = true;
  int FocusMargin = 1;
  int ContentMargin = 6;
  TButtonStyle Style = bsPushButton;
  bool Reflected = false;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  // The look state for painting (before the section's STATES limit).
  int ButtonState() const;
  // Where the caption goes for the current look.
  RECT ButtonCaptionRect();
  void PrepareButtonCache();
  // Puts the cached image on `dc` (none: the window, between BeginPaint and EndPaint).
  void PaintButton(HDC dc);
  // The fade running now, if any (for tests and the fade's owner).
  TsFadeTimer* Fade() const { return fade_.get(); }

 protected:
  void CreateParams(TCreateParams& params) override;
  void WndProc(TMessage& msg) override;

 private:
  bool Skinned() const;
  bool Fading() const { return fade_ && fade_->Enabled(); }
  void StartButtonFade(TacAnimatEvent event, bool halve);
  void StopButtonFade() { StopFade(fade_); }
  SIZE CaptionSize();
  void DrawButtonCaption(TCanvas& canvas, int state);
  void HandOverRegion(bool redraw);
  void InvalidateOldCorners(const RECT& old_bounds);
  void DrawPlain(const DRAWITEMSTRUCT& item);
  bool HandleMouse(TMessage& msg);
  void StartReleaseFade();

  std::unique_ptr<TsCtrlSkinData> skin_data_;
  std::unique_ptr<TsFadeTimer> fade_;
  bool down_ = false;
  bool mouse_pressed_ = false;
  bool default_flag_ = false;
  bool forced_pressed_ = false;  // the pressed look whatever the platform reports
  bool ignore_pushed_ = false;   // the look after a release that the platform has not seen yet
  bool region_marker_ = true;    // no region applied yet: the first one redraws
  HRGN pending_region_ = nullptr;
  RECT applied_bounds_{};
  bool parent_gave_image_ = false;
};

}  // namespace wt
