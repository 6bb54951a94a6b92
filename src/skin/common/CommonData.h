#pragma once
// TsCommonData: what binds one skinned control (or a form's frame provider) to one section of
// the active skin: the section and its resolved indices, the interaction state, the control's
// cached 32-bit image and the flags that decide when it is rebuilt. It implements what every
// skinned control shares: the default section, colours from the skin, answering a child's
// request for the background and asking the parent for its own, and the common part of the
// message handling (CommonWndProc). TsCtrlSkinData adds the control's hue offset and
// saturation, which recolour what it takes from the skin.
//
// Controls publish it as their SkinData property; a control passes every message to
// CommonWndProc first and stops when it answers "handled".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Bitmap.h"
#include "framework/Component.h"
#include "framework/Messages.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/user/UserTypes.h"
#include "skin/common/BackgroundInfo.h"
#include "skin/paint/primitives/ParentBackground.h"

namespace wt {

class TControl;
class TWinControl;
class TCustomForm;
class TsSkinManager;
struct TsGeneralData;
struct TsMaskData;

// Bits of TsCommonData::StateFlags.
inline constexpr std::uint16_t kStatePlainBackground = 1;  // children may fill with a colour
inline constexpr std::uint16_t kStatePrinting = 512;
inline constexpr std::uint16_t kStateUpdating = 2048;

class TsCommonData : public TPersistent {
 public:
  // The data of a control; `kind` identifies the control (ControlKinds.h). With `want_cache`
  // an empty 32-bit CacheBitmap is made at once.
  TsCommonData(TControl* owner, int kind, bool want_cache = false);
  // The data of a form's frame provider (kind 224): `provider` is the provider object, `form`
  // the form it skins.
  TsCommonData(TObject* provider, TCustomForm* form);
  ~TsCommonData() override;

  // ---- Published properties ---------------------------------------------------------------
  const std::u16string& SkinSection() const { return skin_section_; }
  // Stored upper-cased, an empty text as "UNKNOWN"; rebinds and tells the owner (RefreshSkin,
  // or RemoveSkin when the skin has no such section).
  void SetSkinSection(std::u16string_view section);
  // The manager as set (none: the default manager is used).
  TsSkinManager* SkinManager() const { return manager_; }
  void SetSkinManager(TsSkinManager* manager);
  bool CustomColor() const { return custom_color_; }
  void SetCustomColor(bool on);
  bool CustomFont() const { return custom_font_; }
  void SetCustomFont(bool on);
  int HUEOffset() const { return hue_offset_; }
  int Saturation() const { return saturation_; }

  // ---- Fields -------------------------------------------------------------------------------
  int GlowNumber = -1;        // the glow window shown for the control, -1 for none
  bool Suspended = false;     // painting is suspended (updates, no skin applied)
  int BorderMaskIndex = -1;   // SkinMaskTable index of the section's border mask
  int SectionIndex = -1;      // SkinSectionTable index of SkinSection
  int TextureIndex = -1;      // the section's "PATTERN" texture
  int HotTextureIndex = -1;   // the section's "HOTPATTERN" texture
  bool PaintNow = false;      // paint at once without consulting the parent
  bool BackgroundChanged = true;  // the cached image must be rebuilt before the next paint
  bool PartlyVisible = true;
  std::unique_ptr<TBitmap> CacheBitmap;  // the control's cached image (32-bit), or none
  int ControlKind = 0;
  bool Focused = false;
  bool MouseAbove = false;
  std::uint16_t StateFlags = 0;      // kStatePlainBackground, kStatePrinting, kStateUpdating
  std::uint16_t BackgroundKind = 0;  // low 2 bits: the first gradient's kind (0->2, 1->1, 2->3); +4 with an image
  HDC PrintTarget = nullptr;
  RECT PartialRect1{0, 0, 0, 0};     // areas the painters mark for partial repainting
  RECT PartialRect2{0, 0, 0, 0};

  // The owning control, or none for the frame provider.
  TControl* OwnerControl() const { return owner_control_; }
  // The owner: the control, or the frame provider.
  TObject* OwnerObject() const { return owner_object_; }
  // The form of a frame provider, none for controls.
  TCustomForm* ProviderForm() const { return provider_form_; }
  bool OwnedByProvider() const { return provider_form_ != nullptr; }

  // ---- Binding to the skin ----------------------------------------------------------------
  // SkinManager, or the default manager.
  TsSkinManager* EffectiveManager() const;
  // A section is set, the manager exists and is not being destroyed, SectionIndex is valid and
  // the owner lives; with `require_active` the skin must be active too.
  bool IsSkinned(bool require_active = false) const;
  // The section record, or none when SectionIndex is not valid for the manager's table.
  const TsGeneralData* Section() const;
  // The border item, or none.
  const TsMaskData* BorderMask() const;
  void UpdateIndexes();
  void ApplyDefaultSection();
  void UpdateColors(bool repaint);
  void Invalidate();
  void BeginUpdate();
  void EndUpdate(bool repaint);

  // ---- What the painters and the controls ask ---------------------------------------------
  bool IsHot() const;
  bool HasComplexBackground() const;
  void UpdatePlainFlag(bool tell_children);
  bool DependsOnParent() const;
  bool PaintingSuspended() const;
  // Makes CacheBitmap (32-bit) when missing and sizes it to the owner control.
  void PrepareCache();
  // 0 without a border mask or when it is hidden in the normal state; else its largest margin.
  int MaxBorderWidth() const;
  // The colour the section shows for a state (resolved, red in the low byte).
  COLORREF SectionColor(int state, HWND window = nullptr) const;
  // The owner control's colour resolved (the provider form's), or the button face colour.
  COLORREF OwnColor() const;

  // ---- The background exchange ------------------------------------------------------------
  // Answers a child's GetBackground for the given state (the command answers state 0).
  void AnswerBackground(BackgroundInfo& info, int state, HWND window = nullptr);
  // Asks a parent control (or, when `parent_control` is none, the parent window) for the
  // background behind this control; with `draw` the answer is painted into info.TargetDC.
  void RequestBackground(BackgroundInfo& info, TControl* parent_control, HWND parent_window, bool draw);
  // The answer of the parent for painting: RequestBackground without drawing, converted;
  // offsets 0 and SectionColor of the normal state when not skinned or without an owner.
  ParentBackground GetParentBackground();

  // ---- Messages ------------------------------------------------------------------------------
  // The shared handling of a message; true when the message is handled (msg.Result holds the
  // answer) and the control must do nothing else.
  bool CommonWndProc(TMessage& msg);

  // Copies CacheBitmap to the control's device context within `clip` (control coordinates),
  // leaving out the rectangles of visible child windows so that they are not overdrawn.
  void CopyCacheToDC(HDC dc, const RECT& clip);

 protected:
  void SetHUEOffsetValue(int value);
  void SetSaturationValue(int value);

 private:
  bool OwnerLoading() const;
  bool OwnerDestroying() const;
  bool OwnerCanPaint() const;
  TWinControl* OwnerWindowed() const;
  HWND OwnerWindow() const;
  void TellOwnerSkinChanged();
  bool ManagerMatches(LPARAM argument) const;
  LRESULT HandleSkinCommand(TMessage& msg, bool& handled);
  LRESULT AnswerColor();
  bool AnswerTransparent();
  void ShowGlow();
  void HideGlow();

  std::u16string skin_section_;
  TsSkinManager* manager_ = nullptr;
  bool custom_color_ = false;
  bool custom_font_ = false;
  int hue_offset_ = 0;
  int saturation_ = 0;
  TControl* owner_control_ = nullptr;
  TObject* owner_object_ = nullptr;
  TCustomForm* provider_form_ = nullptr;
};

// Publishes the control's hue offset and saturation.
class TsCtrlSkinData : public TsCommonData {
 public:
  using TsCommonData::TsCommonData;
  void SetHUEOffset(int value) { SetHUEOffsetValue(value); }
  void SetSaturation(int value) { SetSaturationValue(value); }
};

// A colour of the skin recoloured by the control's hue offset and then its saturation change.
COLORREF RecolorForControl(const TsCommonData& data, COLORREF color);

// The glow window shown around a control while the mouse is above it. The frame layer installs
// the functions; until then no glow is shown. `show` gets the control's screen rectangle and the
// glow margin and returns the glow's number (or -1); `hide` closes a glow by number.
struct ControlGlowHandlers {
  std::function<int(TsCommonData& data, const RECT& screen_rect, int margin)> show;
  std::function<void(int number)> hide;
};
void SetControlGlowHandlers(ControlGlowHandlers handlers);
const ControlGlowHandlers& CurrentControlGlowHandlers();

}  // namespace wt
