/*
 * Holds the skin state of one control or form frame provider: its section, mask and texture
 * indexes, hue and saturation shift, cache bitmap and state flags. Changing the section, manager,
 * colour options or shift goes through UpdateIndexes, which looks the indexes up in the effective
 * manager's tables and recomputes the plain-background flag. The owner is then told through skin
 * commands, recoloured or invalidated. Checks for loading, destroying and handle existence gate
 * most steps, so nothing is sent to an owner being read or torn down. Colour questions ask the
 * parent through GetColor and blend by the section's transparency.
 */
#include "skin/common/CommonData.h"

#include <algorithm>

#include "framework/Control.h"
#include "framework/CustomForm.h"
#include "framework/WinControl.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/Paint.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/common/ControlKinds.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/data/SkinStrings.h"
#include "skin/paint/primitives/ColorAdjust.h"

namespace wt {
namespace {

// SetControlGlowHandlers replaces the contents by move. A reference from
// CurrentControlGlowHandlers therefore stays valid but sees the new contents.
ControlGlowHandlers g_glow_handlers;

// The first gradient's kind as BackgroundKind keeps it: vertical 2, horizontal 1, triangles 3.
std::uint16_t GradientKindBits(const TsGradArray& gradient) {
  // An empty array or a mode outside 0 to 2 gives 0, no gradient bits. UpdateIndexes adds bit 4
  // for an image on top.
  if (gradient.empty()) return 0;
  switch (gradient[0].Mode) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 3;
    default: return 0;
  }
}

}  // namespace

void SetControlGlowHandlers(ControlGlowHandlers handlers) { g_glow_handlers = std::move(handlers); }
const ControlGlowHandlers& CurrentControlGlowHandlers() { return g_glow_handlers; }

COLORREF RecolorForControl(const TsCommonData& data, COLORREF color) {
  // Hue is shifted before saturation. A zero hue offset and a saturation amount of 0 leave the
  // colour unchanged.
  if (data.HUEOffset() != 0) color = ShiftHueColor(color, data.HUEOffset());
  int amount = ReduceSaturationAmount(data.Saturation());
  if (amount != 0) color = ChangeSaturationColor(color, amount);
  return color;
}

TsCommonData::TsCommonData(TControl* owner, int kind, bool want_cache)
    : ControlKind(kind), owner_control_(owner), owner_object_(owner) {
  // The cache starts at 0×0 with 32-bit pixels and only on request. PrepareCache creates it later
  // otherwise.
  if (want_cache) CacheBitmap = std::make_unique<TBitmap>(0, 0, pf32bit);
}

// A frame provider has no owner control. Every owner-control path is skipped, and the form
// supplies size, colour, window and destroying state.
TsCommonData::TsCommonData(TObject* provider, TCustomForm* form)
    : ControlKind(kKindFrameProvider), owner_object_(provider), provider_form_(form) {}

TsCommonData::~TsCommonData() {
  // The glow is hidden while the owner pointers are still set. Only then are the indexes and
  // manager cleared.
  HideGlow();
  SectionIndex = BorderMaskIndex = TextureIndex = HotTextureIndex = -1;
  manager_ = nullptr;
}

// ---- Owner state ------------------------------------------------------------------------------

bool TsCommonData::OwnerLoading() const {
  // A provider never counts as loading.
  if (owner_control_ == nullptr) return false;
  auto state = owner_control_->ComponentState();
  return state.Contains(csLoading) || state.Contains(csReading);
}

bool TsCommonData::OwnerDestroying() const {
  if (owner_control_ != nullptr) return owner_control_->ComponentState().Contains(csDestroying);
  if (provider_form_ != nullptr) return provider_form_->ComponentState().Contains(csDestroying);
  return false;
}

TWinControl* TsCommonData::OwnerWindowed() const {
  // A graphic control gives null here, so OwnerWindow is null for it too.
  if (provider_form_ != nullptr) return provider_form_;
  return dynamic_cast<TWinControl*>(owner_control_);
}

HWND TsCommonData::OwnerWindow() const {
  TWinControl* w = OwnerWindowed();
  return w != nullptr && w->HandleAllocated() ? w->Handle() : nullptr;
}

bool TsCommonData::OwnerCanPaint() const {
  // Only a parented, settled owner control can paint. A graphic control qualifies without a
  // handle, a windowed one only once its handle exists, and a provider never does.
  if (owner_control_ == nullptr || owner_control_->Parent() == nullptr) return false;
  if (OwnerLoading() || OwnerDestroying()) return false;
  auto* windowed = dynamic_cast<TWinControl*>(owner_control_);
  return windowed == nullptr || windowed->HandleAllocated();
}

// ---- Properties ---------------------------------------------------------------------------------

void TsCommonData::SetSkinSection(std::u16string_view section) {
  // Names are stored upper case, with an empty name becoming UNKNOWN. Setting a name that differs
  // only in letter case does nothing.
  std::u16string stored = section.empty() ? std::u16string(u"UNKNOWN") : UpperCase(section);
  if (stored == skin_section_) return;
  skin_section_ = std::move(stored);
  TsSkinManager* m = EffectiveManager();
  // Without a loaded section table, SectionIndex becomes -1, which makes IsSkinned false.
  if (m != nullptr && !m->Model().SkinSectionTable.empty()) {
    UpdateIndexes();
  } else {
    SectionIndex = -1;
  }
  // For a provider the change is only marked for the next paint. A control owner is told through a
  // skin command.
  if (OwnedByProvider()) {
    BackgroundChanged = true;
    return;
  }
  TellOwnerSkinChanged();
}

void TsCommonData::TellOwnerSkinChanged() {
  // The command is RefreshSkin when a section was found and RemoveSkin otherwise, with the
  // effective manager as argument.
  if (owner_control_ == nullptr || owner_control_->Parent() == nullptr || OwnerLoading() || OwnerDestroying()) return;
  auto argument = reinterpret_cast<LPARAM>(EffectiveManager());
  SendSkinCommand(owner_control_, SectionIndex >= 0 ? SkinCode::RefreshSkin : SkinCode::RemoveSkin, argument);
}

void TsCommonData::SetSkinManager(TsSkinManager* manager) {
  // The default manager is stored as null, so choosing it explicitly and leaving the manager unset
  // behave the same.
  if (manager == DefaultManager()) manager = nullptr;
  if (manager == manager_) return;
  manager_ = manager;
  // While loading, only the pointer is stored.
  if (OwnerLoading()) return;
  TsSkinManager* m = EffectiveManager();
  if (m != nullptr && !m->Model().SkinSectionTable.empty()) {
    UpdateIndexes();
  } else {
    SectionIndex = -1;
  }
  TellOwnerSkinChanged();
}

void TsCommonData::SetCustomColor(bool on) {
  if (on == custom_color_) return;
  custom_color_ = on;
  // While loading, only the flag changes. Otherwise colours are reapplied and the owner repainted.
  if (!OwnerLoading()) UpdateColors(true);
}

void TsCommonData::SetCustomFont(bool on) {
  if (on == custom_font_) return;
  custom_font_ = on;
  if (!OwnerLoading()) UpdateColors(true);
}

void TsCommonData::SetHUEOffsetValue(int value) {
  if (value == hue_offset_) return;
  hue_offset_ = value;
  // The section is rebound, or the default one picked, so colours follow the new shift before the
  // repaint.
  ApplyDefaultSection();
  Invalidate();
}

void TsCommonData::SetSaturationValue(int value) {
  if (value == saturation_) return;
  saturation_ = value;
  ApplyDefaultSection();
  Invalidate();
}

// ---- Binding ------------------------------------------------------------------------------------

TsSkinManager* TsCommonData::EffectiveManager() const { return manager_ != nullptr ? manager_ : DefaultManager(); }

const TsGeneralData* TsCommonData::Section() const {
  TsSkinManager* m = EffectiveManager();
  if (m == nullptr || SectionIndex < 0) return nullptr;
  const auto& table = m->Model().SkinSectionTable;
  // An index past the current table gives null rather than a stale entry, for example after a
  // table shrank.
  return static_cast<std::size_t>(SectionIndex) < table.size() ? &table[SectionIndex] : nullptr;
}

const TsMaskData* TsCommonData::BorderMask() const {
  TsSkinManager* m = EffectiveManager();
  if (m == nullptr || BorderMaskIndex < 0) return nullptr;
  const auto& table = m->Model().SkinMaskTable;
  return static_cast<std::size_t>(BorderMaskIndex) < table.size() ? &table[BorderMaskIndex] : nullptr;
}

bool TsCommonData::IsSkinned(bool require_active) const {
  if (skin_section_.empty()) return false;
  TsSkinManager* m = EffectiveManager();
  if (m == nullptr || m->ComponentState().Contains(csDestroying)) return false;
  if (Section() == nullptr || OwnerDestroying()) return false;
  // The other checks are: a section name is set, the manager exists and is not being destroyed,
  // the index resolves, and the owner is not destroying.
  return !require_active || m->SkinGlobals().Active;
}

void TsCommonData::UpdateIndexes() {
  // Set before the lookup, so even a failed lookup marks the cache out of date.
  BackgroundChanged = true;
  TsSkinManager* m = EffectiveManager();
  // A missing or inactive manager gives -1. Section() then returns null and all four indexes are
  // reset.
  SectionIndex = m != nullptr && m->Active() ? m->GetSkinIndex(skin_section_) : -1;
  StateFlags = 0;
  BackgroundKind = 0;
  const TsGeneralData* section = Section();
  if (section == nullptr) {
    SectionIndex = BorderMaskIndex = TextureIndex = HotTextureIndex = -1;
    return;
  }
  // Example: a horizontal first gradient (mode 1) plus an image percent above 0 gives 1 | 4 = 5.
  BackgroundKind = GradientKindBits(section->GradientArray) | (section->ImagePercent > 0 ? 4 : 0);
  BorderMaskIndex = section->BorderMaskIndex;
  // m cannot be null here, since Section() found an entry through it.
  TextureIndex = m->GetTextureIndex(SectionIndex, skin_section_, u"PATTERN");
  HotTextureIndex = m->GetTextureIndex(SectionIndex, skin_section_, u"HOTPATTERN");
  UpdatePlainFlag(false);
}

void TsCommonData::ApplyDefaultSection() {
  if (!skin_section_.empty()) {
    UpdateIndexes();
  } else {
    std::u16string owner_class = owner_object_ != nullptr ? owner_object_->ClassName() : std::u16string();
    // With no name yet, the kind's default section is set, which binds the indexes through
    // SetSkinSection.
    SetSkinSection(DefaultSectionOfKind(ControlKind, owner_class));
  }
  // Only a skinned, parented and loaded control goes on. It asks its form to dress it and
  // reapplies its colours.
  if (!IsSkinned() || owner_control_ == nullptr || owner_control_->Parent() == nullptr || OwnerLoading()) return;
  if (auto* windowed = dynamic_cast<TWinControl*>(owner_control_)) {
    if (TCustomForm* form = windowed->ParentForm()) {
      SendSkinCommand(form, SkinCode::DressChildren, reinterpret_cast<LPARAM>(windowed));
    }
  }
  UpdateColors(false);
}

void TsCommonData::UpdateColors(bool repaint) {
  const TsGeneralData* section = Section();
  // Only edit-like kinds take Color and font colour from the section, each skipped under a custom
  // colour or font. The setters run only when the value differs. IsSkinned guarantees section is
  // not null.
  if (IsSkinned() && owner_control_ != nullptr && IsEditLikeKind(ControlKind)) {
    if (!custom_color_) {
      auto color = static_cast<TColor>(RecolorForControl(*this, static_cast<COLORREF>(section->Color)));
      if (owner_control_->Color() != color) owner_control_->SetColor(color);
    }
    if (!custom_font_) {
      auto color = static_cast<TColor>(RecolorForControl(*this, static_cast<COLORREF>(section->Props[0].FontColor[0])));
      if (owner_control_->Font().Color() != color) owner_control_->Font().SetColor(color);
    }
  }
  if (repaint) Invalidate();
}

void TsCommonData::Invalidate() {
  // A provider redraws its whole window, frame and children included. A control that cannot paint
  // yet is only marked changed. A graphic control without a window is repainted through the
  // framework.
  if (OwnedByProvider()) {
    BackgroundChanged = true;
    if (HWND w = OwnerWindow()) RedrawWindow(w, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    return;
  }
  if (owner_control_ == nullptr || OwnerDestroying() || OwnerLoading()) return;
  BackgroundChanged = true;
  if (!OwnerCanPaint()) return;
  if (HWND w = OwnerWindow()) {
    RedrawWindow(w, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  } else {
    owner_control_->Repaint();
  }
}

void TsCommonData::BeginUpdate() {
  // Not counted: a single EndUpdate clears Suspended after any number of BeginUpdate calls.
  Suspended = true;
  StateFlags |= kStateUpdating;
  if (owner_control_ != nullptr) {
    SendSkinCommand(owner_control_, SkinCode::BeginUpdating);
  } else if (HWND w = OwnerWindow()) {
    SendSkinCommandToWindow(w, SkinCode::BeginUpdating);
  }
}

void TsCommonData::EndUpdate(bool repaint) {
  Suspended = false;
  StateFlags &= static_cast<std::uint16_t>(~kStateUpdating);
  if (owner_control_ != nullptr) {
    SendSkinCommand(owner_control_, SkinCode::EndUpdating);
  } else if (HWND w = OwnerWindow()) {
    SendSkinCommandToWindow(w, SkinCode::EndUpdating);
  }
  if (repaint) Invalidate();
}

// ---- Questions ------------------------------------------------------------------------------------

bool TsCommonData::IsHot() const {
  // Hot needs an enabled, non-designing owner that is either skin-focused, window-focused (except
  // panels) or under the mouse (except containers).
  if (owner_control_ == nullptr || OwnerDestroying() || !owner_control_->Enabled() ||
      owner_control_->ComponentState().Contains(csDesigning)) {
    return false;
  }
  if (Focused) return true;
  auto* windowed = dynamic_cast<TWinControl*>(owner_control_);
  if (windowed != nullptr && windowed->HandleAllocated() && windowed->Focused()) return ControlKind != kKindPanel;
  return MouseAbove && !IsContainerKind(ControlKind);
}

bool TsCommonData::HasComplexBackground() const {
  const TsGeneralData* section = Section();
  if (section == nullptr) return false;
  if (const TsMaskData* mask = BorderMask()) {
    // Border margins summing above 20 pixels on either axis count as complex. Example: left 12
    // plus right 10 gives 22.
    if (mask->MarginLeft + mask->MarginRight > 20 || mask->MarginTop + mask->MarginBottom > 20) return true;
  }
  int t = section->Transparency;
  if (t >= 1 && t <= 99) return true;
  // Full transparency is plain only when the parent reports the plain-background flag. An
  // unparented owner counts as complex.
  if (t == 100) {
    if (owner_control_ == nullptr || owner_control_->Parent() == nullptr) return true;
    return (SendSkinCommand(owner_control_->Parent(), SkinCode::GetStateFlags) & kStatePlainBackground) == 0;
  }
  return section->ImagePercent > 0 || section->GradientPercent > 0;
}

void TsCommonData::UpdatePlainFlag(bool tell_children) {
  // The flag is cleared first. It is set again only for a provider whose form is not an MDI form,
  // or for a container kind, and only when the background is not complex.
  StateFlags &= static_cast<std::uint16_t>(~kStatePlainBackground);
  if (OwnedByProvider()) {
    if (!HasComplexBackground() && provider_form_->FormStyle() != fsMDIForm) StateFlags |= kStatePlainBackground;
  } else if (IsContainerKind(ControlKind) && !HasComplexBackground()) {
    StateFlags |= kStatePlainBackground;
  }
  if (!tell_children) return;
  TWinControl* windowed = OwnerWindowed();
  if (windowed == nullptr) return;
  for (int i = 0; i < windowed->ControlCount(); ++i) {
    // One GetStateFlags command with argument 1 goes to each child control, windowed or not.
    SendSkinCommand(windowed->Controls(i), SkinCode::GetStateFlags, 1);
  }
}

bool TsCommonData::DependsOnParent() const {
  // Painting now, unskinned, no owner or disabled all count as depending on the parent. IsSkinned
  // guarantees Section() is not null below.
  if (PaintNow || !IsSkinned() || owner_control_ == nullptr || !owner_control_->Enabled()) return true;
  if (Section()->Transparency <= 0) return false;
  TWinControl* parent = owner_control_->Parent();
  if (parent == nullptr || !parent->HandleAllocated()) return false;
  return SendSkinCommand(parent, SkinCode::IsTransparent) != 0;
}

bool TsCommonData::PaintingSuspended() const {
  TsSkinManager* m = EffectiveManager();
  if (m == nullptr || (owner_control_ != nullptr && owner_control_->ComponentState().Contains(csDesigning))) return false;
  // A plain, idle, non-hot control is suspended only by its own flag. Otherwise its own suspension
  // returns true and a destroying owner returns false. Else the parent's IsChangedOrSuspended
  // answer decides.
  if (SkinAnimationRunning() || (StateFlags & kStatePlainBackground) == 0 || IsHot()) {
    if (OwnerDestroying() || Suspended) return Suspended;
    if (owner_control_ == nullptr || owner_control_->Parent() == nullptr) return false;
    return SendSkinCommand(owner_control_->Parent(), SkinCode::IsChangedOrSuspended) != 0;
  }
  return Suspended;
}

void TsCommonData::PrepareCache() {
  if (!CacheBitmap) CacheBitmap = std::make_unique<TBitmap>(0, 0, pf32bit);
  if (CacheBitmap->PixelFormat() != pf32bit) CacheBitmap->SetPixelFormat(pf32bit);
  int width = 0, height = 0;
  if (owner_control_ != nullptr) {
    width = owner_control_->Width();
    height = owner_control_->Height();
  } else if (provider_form_ != nullptr) {
    width = provider_form_->Width();
    height = provider_form_->Height();
  }
  // Negative sizes are clamped to 0. An unchanged size keeps the pixels.
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (CacheBitmap->Width() != width || CacheBitmap->Height() != height) CacheBitmap->SetSize(width, height);
}

int TsCommonData::MaxBorderWidth() const {
  const TsMaskData* mask = BorderMask();
  // Bit 2 in FillMode gives width 0. Otherwise the widest of the four margins is returned.
  if (mask == nullptr || (mask->FillMode & 2) != 0) return 0;
  return std::max({int{mask->MarginLeft}, int{mask->MarginTop}, int{mask->MarginRight}, int{mask->MarginBottom}});
}

COLORREF TsCommonData::OwnColor() const {
  if (owner_control_ != nullptr) return ColorToRGB(owner_control_->Color());
  if (provider_form_ != nullptr) return ColorToRGB(provider_form_->Color());
  return GetSysColor(COLOR_BTNFACE);
}

COLORREF TsCommonData::SectionColor(int state, HWND window) const {
  const TsGeneralData* section = IsSkinned() ? Section() : nullptr;
  if (section == nullptr) return OwnColor();
  const TsGenState& values = section->Props[state > 0 && section->States > 1 ? 1 : 0];
  int t = values.Transparency;
  COLORREF own = ResolveColor(static_cast<COLORREF>(values.Color));
  // An opaque section gives its own resolved colour, or the owner's colour under a custom colour.
  if (t <= 0) return custom_color_ ? OwnColor() : own;
  COLORREF parent = GetSysColor(COLOR_BTNFACE);
  if (owner_control_ != nullptr && owner_control_->Parent() != nullptr) {
    TWinControl* p = owner_control_->Parent();
    auto answer = static_cast<COLORREF>(SendSkinCommand(p, SkinCode::GetColor));
    // A parent answer of 0 or KeyColor counts as none, and the parent's framework colour is used.
    // For a bare parent window, the button-face colour stays.
    parent = answer == 0 || answer == KeyColor ? ColorToRGB(p->Color()) : answer;
  } else if (HWND parent_window = window != nullptr ? GetParent(window) : nullptr) {
    auto answer = static_cast<COLORREF>(SendSkinCommandToWindow(parent_window, SkinCode::GetColor));
    if (answer != 0 && answer != KeyColor) parent = answer;
  }
  if (t >= 100) return parent;
  // Between 1 and 99, the colours are weighed by t / 100. Example: t = 25 passes a weight of 0.25
  // to WeighColors.
  return WeighColors(parent, own, t / 100.0);
}

}  // namespace wt
