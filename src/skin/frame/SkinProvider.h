#pragma once
// TsSkinProvider: dresses one top-level form with the skin's frame. It paints the non-client
// area (borders, caption bar, icon, caption text, title buttons) into one frame image, takes
// over the caption's mouse work and the system menu, and in extended-border mode shows the
// frame with a soft shadow through a layered border window behind the form (TacBorderForm),
// while the form's own window is cut down to its client area.
//
// It works by replacing the form's window procedure and passes on what it does not handle.

#include <memory>
#include <string>

#include "framework/Bitmap.h"
#include "framework/Component.h"
#include "framework/Control.h"
#include "framework/CustomForm.h"
#include "framework/GraphicsObject.h"
#include "skin/frame/CtrlAdapter.h"
#include "skin/frame/FrameCorners.h"
#include "skin/frame/FrameMetrics.h"
#include "skin/frame/TitleButtonLayout.h"
#include "skin/frame/TitleButtons.h"
#include "skin/paint/SkinText.h"

namespace wt {

class TsSkinManager;
class TsSystemMenu;
class TacBorderForm;
class TacSBAnimation;
struct BackgroundInfo;

enum TsGripMode : std::uint8_t { gmNone, gmRightBottom };

// A second caption text, drawn after the form's caption in its own font; without the main
// caption it stands in the caption's place.
struct TacAddedTitle {
  TFont Font;
  std::u16string Text;
  bool ShowMainCaption = true;
};

class TsSkinProvider : public TComponent {
 public:
  // Raises an abort error with "TsSkinProvider component may be used with forms only!" when
  // the owner is not a form. `deferred`: made by the creation hook, initialised later.
  explicit TsSkinProvider(TComponent* owner, bool deferred = false);
  ~TsSkinProvider() override;

  // ---- Properties
  bool AllowExtBorders = true;
  bool DrawNonClientArea = true;
  CaptionAlign CaptionAlignment = CaptionAlign::Left;
  TsGripMode GripMode = gmNone;
  bool MakeSkinMenu = false;
  bool ScreenSnap = false;
  int SnapBuffer = 10;
  bool ShowAppIcon = true;
  bool UseGlobalColor = true;
  std::u16string SkinSection = u"FORM";
  std::u16string TitleSkin;  // "" means "FORMTITLE"
  TsTitleButtons TitleButtons{*this};
  TacAddedTitle AddedTitle;  // repaint the frame (RepaintFrame) after changing it

  TCustomForm* Form() const { return form_; }
  TsSkinManager* Manager() const;
  static TsSkinProvider* Of(TCustomForm* form);

  // ---- Operations of the frame
  void FullInit();
  bool Extended() const { return border_ != nullptr; }
  // The provider draws the non-client area: asked to, and the skin has the frame section.
  bool Dressing() const { return DrawNonClientArea && frame_section_ >= 0; }
  FrameMetrics Metrics() const;
  FrameSkinValues SkinValues() const;
  FrameWindowFacts WindowFacts() const;
  void PaintFrameImage();
  void RepaintFrame();
  void MarkChanged() { changed_ = true; }
  // The caption's text or the window's size changed: the caption glow is blurred anew.
  void DropCaptionGlow() { caption_glow_[0] = caption_glow_[1] = GrayBuffer{}; }
  bool Changed() const { return changed_; }
  void UpdateRegion();
  RECT IconRect() const;
  int ButtonsWidth() const;
  int CaptionButtonHit(POINT framePoint, int none) const;
  int ActiveLook() const { return active_look_; }
  bool SysMenuRemoved() const { return sys_menu_removed_; }
  TBitmap& FrameImage() { return frame_image_; }
  const CaptionButtons& Buttons() const { return buttons_; }
  TsSystemMenu* SystemMenu() const { return system_menu_; }
  TacBorderForm* BorderForm() const { return border_.get(); }
  // The adapter that dresses the plain standard controls on the form (made at FullInit).
  TacCtrlAdapter* Adapter() const { return adapter_.get(); }
  int HotCode() const { return hot_code_; }

  // ---- Title buttons
  // A user button was added or changed Visible, Enabled or UseSkinData: laid out and painted anew.
  void TitleButtonsChanged();
  void SetHot(int code);
  void Press(int code);
  void Release(int code, POINT framePoint);
  void RepaintButton(int index);
  void FreeButtonAnimations();
  // An animation that ended frees itself through this (from its own timer tick).
  void ReleaseAnimation(int index);
  // The fade of a button (system buttons 0..3, user buttons from kCaptionButtonCount); nullptr
  // while none runs.
  const TacSBAnimation* Animation(int index) const;
  static bool PressedOnButton();

  void ShowSystemMenu(int x, int y);
  // Decides extended-border mode and makes or frees the border window.
  void SetExtended(bool on);
  void UpdateBorder(bool repaint);

  // Screen point to frame-image coordinates.
  POINT FramePoint(POINT screen) const;

 private:
  friend class TacBorderForm;
  friend class TacSBAnimation;  // draws a button's look (and a user button's glyph) for its window
  void WindowProc(TMessage& msg);
  void Default(TMessage& msg) { prev_proc_(msg); }
  bool HandleNonClient(TMessage& msg);
  int OwnHitTest(POINT screen);
  void InitCaptionButtons();
  void ApplySysMenuRule();
  void PaintCaption(PixelBitmap& image, const FrameMetrics& m, int state);
  void PaintCaptionText(PixelBitmap& image, const FrameMetrics& m, int look, int iconWidth);
  void PaintButtons(PixelBitmap& image);
  void PaintButton(PixelBitmap& image, const CaptionButtonState& b, int state);
  void PaintShadowBand(PixelBitmap& image, const FrameMetrics& m);
  // The masks' key corner pixels show the shadow (or nothing) instead of the painters' fill.
  void ShowBehindCorners(PixelBitmap& image, const FrameMetrics& m);
  CornerSections Corners(const FrameMetrics& m) const;
  // The form's OnPaint drawn into the frame image at the client offset, so that what the
  // application paints on the form lies behind its children too.
  void ReplayOnPaint(const FrameMetrics& m);
  // Where the frame image lies for the section painters (the form's position).
  POINT ImagePosition() const;
  void CaptionDoubleClick();
  POINT MenuPointBelowIcon() const;
  // Index of the shown button with the hit code: 0..3 the system buttons, from
  // kCaptionButtonCount on the user buttons; -1 for none.
  int ButtonIndexOf(int code) const;
  CaptionButtonState& ButtonAt(int index);
  void PaintGlyph(PixelBitmap& image, const CaptionButtonState& b, int state, bool dim);
  void ShowImageInFrame();
  // The children's background request: the frame image at the client offsets.
  bool AnswerBackground(BackgroundInfo* info);
  // WM_GETMINMAXINFO: the maximised bounds that put the system border off the work area.
  void FitMaximizedBounds(MINMAXINFO* info);

  TCustomForm* form_;
  TWndMethod prev_proc_;
  bool deferred_;
  bool initialised_ = false;
  bool changed_ = true;
  bool region_changed_ = true;
  int active_look_ = 1;
  bool sys_menu_removed_ = false;
  int hot_code_ = 0;
  int title_section_ = -1;
  int caption_section_ = -1;  // "CAPTION": painted behind the caption text, with its colours
  int frame_section_ = -1;
  bool use_sys_caption_height_ = false;
  GrayBuffer caption_glow_[2];  // the caption text's glow, inactive and active look
  TBitmap frame_image_;
  CaptionButtons buttons_;
  TsSystemMenu* system_menu_ = nullptr;
  std::unique_ptr<TacBorderForm> border_;
  std::unique_ptr<TacCtrlAdapter> adapter_;
  std::unique_ptr<TacSBAnimation>& AnimationSlot(int index);
  std::unique_ptr<TacSBAnimation> animations_[kCaptionButtonCount];
  std::vector<std::unique_ptr<TacSBAnimation>> user_animations_;  // by user button index
};

}  // namespace wt
