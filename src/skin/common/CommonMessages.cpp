// The message handling every skinned control shares: the CommonData part of each skin command,
// and what moving, sizing, focus, visibility and the mouse change in the control's state.

#include "framework/Application.h"
#include "framework/Control.h"
#include "framework/CustomForm.h"
#include "framework/WinControl.h"
#include "platform/user/Paint.h"
#include "platform/user/UserConstants.h"
#include "skin/common/CommonData.h"
#include "skin/common/ControlKinds.h"
#include "skin/common/SectionInfo.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"

namespace wt {
namespace {

// Redraws only the non-client frame, so border painting runs again; a missing handle is ignored.
void RedrawFrame(HWND window) {
  if (window != nullptr) RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

}  // namespace

// Manager-wide commands carry their manager in LParam; only one that equals this control's
// effective manager (its own, or the default) applies, and a zero argument never matches.
bool TsCommonData::ManagerMatches(LPARAM argument) const {
  return argument != 0 && reinterpret_cast<TsSkinManager*>(argument) == EffectiveManager();
}

// Answers GetColor. Without a skinned section it gives OwnColor; otherwise the section colour is
// blended toward the parent's by Transparency percent. Transparency 0 or less gives the section
// colour, 100 or more gives the parent's, and 40 gives WeighColors(parent, own, 0.4).
LRESULT TsCommonData::AnswerColor() {
  const TsGeneralData* section = IsSkinned() ? Section() : nullptr;
  if (section == nullptr) return OwnColor();
  int t = section->Transparency;
  COLORREF own = ResolveColor(static_cast<COLORREF>(section->Color));
  if (t <= 0) return own;
  TWinControl* parent = owner_control_ != nullptr ? owner_control_->Parent() : nullptr;
  COLORREF parent_color = OwnColor();
  if (parent != nullptr) {
    // KeyColor is sent as the default answer; a reply of KeyColor or 0 is treated as no skin
    // colour, so the parent's own Color property is used.
    auto answer = static_cast<COLORREF>(SendSkinCommand(parent, SkinCode::GetColor, KeyColor));
    parent_color = answer == KeyColor || answer == 0 ? ColorToRGB(parent->Color()) : answer;
  }
  if (t >= 100) return parent_color;
  return WeighColors(parent_color, own, t / 100.0);
}

// The caller must ensure Section() is not null. A fully transparent section takes the parent's
// answer, masked to its low 7 bits. Otherwise the control is transparent when the section blends a
// gradient or image, or when it depends on the parent.
bool TsCommonData::AnswerTransparent() {
  const TsGeneralData* section = Section();
  if (section->Transparency == 100 && owner_control_ != nullptr && owner_control_->Parent() != nullptr) {
    return (SendSkinCommand(owner_control_->Parent(), SkinCode::IsTransparent) & 0x7F) != 0;
  }
  return section->GradientPercent > 0 || section->ImagePercent > 0 || DependsOnParent();
}

// Works on the command code in WParam; the low word carries on/off switches. `handled` stays false
// unless the answer must stop the control's own handling.
LRESULT TsCommonData::HandleSkinCommand(TMessage& msg, bool& handled) {
  const LPARAM argument = msg.LParam;
  const std::uint16_t low_word = SkinCommandLowWord(msg.WParam);
  handled = false;
  switch (SkinCommandCode(msg.WParam)) {
    case SkinCode::SetNewSkin:
      if (ManagerMatches(argument)) {
        UpdateIndexes();
        UpdatePlainFlag(false);
      }
      break;
    case SkinCode::RemoveSkin:
      if (ManagerMatches(argument)) {
        // Drops a manager that is being destroyed, so later calls use the default manager.
        if (manager_ != nullptr && manager_->ComponentState().Contains(csDestroying)) manager_ = nullptr;
        // With every index at -1, IsSkinned fails and painting stays suspended; the emptied cache
        // is rebuilt when a skin returns.
        SectionIndex = BorderMaskIndex = TextureIndex = HotTextureIndex = -1;
        Suspended = true;
        if (CacheBitmap) CacheBitmap->SetSize(0, 0);
        // Edit-like controls get the standard window colours back, unless the user set a custom
        // colour or font, and are redrawn in full, frame included.
        if (owner_control_ != nullptr && IsEditLikeKind(ControlKind)) {
          if (!custom_color_) owner_control_->SetColor(clWindow);
          if (!custom_font_) owner_control_->Font().SetColor(clWindowText);
          if (HWND w = OwnerWindow()) RedrawWindow(w, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE);
        }
      }
      break;
    case SkinCode::RefreshSkin:
      if (ManagerMatches(argument)) {
        // The cache is marked stale and painting resumes before the colours are applied, so the
        // repaint uses the new skin.
        BackgroundChanged = true;
        Suspended = false;
        UpdateColors(true);
        UpdatePlainFlag(false);
      }
      break;
    case SkinCode::IsSkinnedQuery:
      handled = true;
      return 1;
    case SkinCode::SetSuspended:
      // Low word 1 turns the flag on; any other value turns it off.
      Suspended = low_word == 1;
      break;
    case SkinCode::SetPaintNow:
      PaintNow = low_word == 1;
      break;
    case SkinCode::IsChangedOrSuspended:
      handled = true;
      return BackgroundChanged || Suspended ? 1 : 0;
    case SkinCode::GetPartlyVisible:
      handled = true;
      return PartlyVisible ? 1 : 0;
    case SkinCode::SetSection:
      if (argument != 0) SetSkinSection(reinterpret_cast<const char16_t*>(argument));
      break;
    case SkinCode::SetChanged:
      BackgroundChanged = true;
      break;
    case SkinCode::IsTransparent:
      if (Section() == nullptr) break;
      handled = true;
      return AnswerTransparent() ? 1 : 0;
    case SkinCode::ParentChanged: {
      // The background is rebuilt only if it is drawn from the parent. Low word 1 asks for an
      // immediate redraw of the window and its children. Children are told only when this
      // control's background changed, and children being destroyed are skipped.
      bool depends = DependsOnParent();
      BackgroundChanged = BackgroundChanged || depends;
      TWinControl* windowed = OwnerWindowed();
      if (windowed == nullptr) break;
      if (low_word == 1 && windowed->HandleAllocated()) {
        RedrawWindow(windowed->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_NOERASE);
      }
      if (depends) {
        for (int i = 0; i < windowed->ControlCount(); ++i) {
          TControl* child = windowed->Controls(i);
          if (!child->ComponentState().Contains(csDestroying)) SendSkinCommand(child, SkinCode::ParentChanged);
        }
      }
      break;
    }
    case SkinCode::GetColor:
      handled = true;
      return static_cast<LRESULT>(AnswerColor());
    case SkinCode::SetPartlyVisible:
      PartlyVisible = true;
      break;
    case SkinCode::GetSectionInfo:
      // The caller's record receives the section index; the command counts as handled with result
      // 0.
      if (argument != 0) reinterpret_cast<TacSectionInfo*>(argument)->SectionIndex = SectionIndex;
      handled = true;
      return 0;
    case SkinCode::GetBackground:
      // A child's request is answered for the normal state (0).
      if (argument != 0) AnswerBackground(*reinterpret_cast<BackgroundInfo*>(argument), 0, OwnerWindow());
      handled = true;
      return 1;
    case SkinCode::GetStateFlags:
      handled = true;
      // Argument 1 recomputes the plain-background flag and passes it to the children; any other
      // value reads the flags.
      if (argument == 1) {
        UpdatePlainFlag(true);
        return 0;
      }
      return StateFlags;
    case SkinCode::SetPrintTarget:
      handled = true;
      // A non-null print target sets kStatePrinting; null clears it.
      PrintTarget = reinterpret_cast<HDC>(argument);
      if (PrintTarget != nullptr) {
        StateFlags |= kStatePrinting;
      } else {
        StateFlags &= static_cast<std::uint16_t>(~kStatePrinting);
      }
      return 0;
    case SkinCode::GetApplication:
      handled = true;
      return reinterpret_cast<LRESULT>(Application);
    default:
      break;
  }
  return 0;
}

bool TsCommonData::CommonWndProc(TMessage& msg) {
  if (msg.Msg == SkinCommand) {
    bool handled = false;
    msg.Result = HandleSkinCommand(msg, handled);
    // A skinned container answers the query for its children too, so the skin manager's
    // commands (which carry the manager) go on to them from here.
    SkinCode code = SkinCommandCode(msg.WParam);
    // StopFading is passed on only when it carries an argument.
    if (code == SkinCode::SetNewSkin || code == SkinCode::RemoveSkin || code == SkinCode::RefreshSkin ||
        (code == SkinCode::StopFading && msg.LParam != 0)) {
      if (auto* windowed = OwnerWindowed(); windowed != nullptr && !OwnedByProvider()) {
        BroadcastToControls(windowed, msg.Msg, msg.WParam, msg.LParam);
      }
    }
    return handled;
  }
  TWinControl* windowed = OwnerWindowed();
  const bool skinned = IsSkinned();
  // Design time is excluded; the frame provider, which has no control, always counts as running.
  const bool running = owner_control_ == nullptr || !owner_control_->ComponentState().Contains(csDesigning);
  switch (msg.Msg) {
    case WM_MOVE:
      // After a move the parent shows through differently, so the control sends ParentChanged to
      // itself with low word 1 to redraw itself and its children. The glow is closed because its
      // position is now out of date.
      if (DependsOnParent()) {
        BackgroundChanged = true;
        if (owner_control_ != nullptr) SendSkinCommand(owner_control_, SkinCode::ParentChanged, 0, 1);
      }
      HideGlow();
      break;
    case WM_SIZE:
      if (skinned) {
        BackgroundChanged = true;
        // Only a gradient background (low bits non-zero) changes under the children when the
        // control is resized. Children anchored to the right or bottom edge are skipped.
        if ((BackgroundKind & 3) != 0 && windowed != nullptr) {
          for (int i = 0; i < windowed->ControlCount(); ++i) {
            TControl* child = windowed->Controls(i);
            if (child->Anchors().Contains(akRight) || child->Anchors().Contains(akBottom)) continue;
            SendSkinCommand(child, SkinCode::ParentChanged, 0, 1);
          }
        }
      }
      HideGlow();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Only focusable tab-stop controls track focus. Edit-like frames are redrawn when they lose
      // focus while visible, or gain it in a section with more than one state.
      if (windowed != nullptr && !OwnedByProvider() && windowed->CanFocus() && windowed->TabStop()) {
        BackgroundChanged = true;
        Focused = msg.Msg == WM_SETFOCUS;
        const TsGeneralData* section = Section();
        bool frame_changes = skinned && IsEditLikeKind(ControlKind) &&
                             (msg.Msg == WM_KILLFOCUS ? windowed->Visible() : section->States > 1);
        if (frame_changes) RedrawFrame(OwnerWindow());
      }
      break;
    case CM_ENABLEDCHANGED:
      // Enabling or disabling resets the hover and focus state, and a disabled control loses its
      // glow.
      MouseAbove = false;
      Focused = false;
      if (owner_control_ != nullptr && !owner_control_->Enabled()) HideGlow();
      break;
    case WM_UPDATEUISTATE:
      // Skinned controls swallow this message, answering 0.
      if (skinned) {
        msg.Result = 0;
        return true;
      }
      break;
    case WM_PARENTNOTIFY:
      // The low word of WParam names the child's event; on a child's creation or destruction the
      // form is asked to skin the children of this window.
      if ((msg.WParam & 0xFFFF) == WM_CREATE || (msg.WParam & 0xFFFF) == WM_DESTROY) {
        TCustomForm* form = owner_control_ != nullptr ? owner_control_->ParentForm() : provider_form_;
        if (form != nullptr) SendSkinCommand(form, SkinCode::DressChildren, reinterpret_cast<LPARAM>(windowed));
      }
      break;
    case CM_VISIBLECHANGED:
      // Shown: painting resumes and the cache is rebuilt. Hidden: the cache is emptied.
      if (msg.WParam != 0) {
        Suspended = false;
        BackgroundChanged = true;
      } else if (CacheBitmap) {
        CacheBitmap->SetSize(0, 0);
      }
      break;
    case CM_MOUSEENTER:
      if (running && skinned) {
        // Containers never set MouseAbove, so ShowGlow returns at once for them. An edit-like
        // control whose section has more than one state redraws its frame in the hot look.
        if (!IsContainerKind(ControlKind)) MouseAbove = true;
        if (HWND w = OwnerWindow()) SetSkinnedActiveControl(w);
        if (!IsKindWithoutGlow(ControlKind)) ShowGlow();
        if (IsEditLikeKind(ControlKind) && Section()->States > 1) {
          BackgroundChanged = true;
          RedrawFrame(OwnerWindow());
        }
      }
      break;
    case CM_MOUSELEAVE:
      if (running && skinned) {
        MouseAbove = false;
        if (!IsKindWithoutGlow(ControlKind)) HideGlow();
        if (IsEditLikeKind(ControlKind) && owner_control_ != nullptr && owner_control_->Visible()) {
          BackgroundChanged = true;
          RedrawFrame(OwnerWindow());
        }
      }
      break;
    case CM_SHOWINGCHANGED:
      // The default section is applied only when the control becomes visible.
      if (owner_control_ != nullptr && owner_control_->Visible()) ApplyDefaultSection();
      break;
    default:
      break;
  }
  return false;
}

// Shows nothing unless handlers are installed, the manager allows glowing, the section's Glow is
// at least 1 and the mouse is above. Any earlier glow is closed first, so GlowNumber holds one
// glow at most.
void TsCommonData::ShowGlow() {
  const ControlGlowHandlers& handlers = CurrentControlGlowHandlers();
  const TsGeneralData* section = Section();
  TsSkinManager* m = EffectiveManager();
  if (!handlers.show || section == nullptr || m == nullptr || !m->AllowGlowing() || section->Glow < 1 ||
      !MouseAbove || owner_control_ == nullptr) {
    return;
  }
  HideGlow();
  POINT origin = owner_control_->ClientToScreen(POINT{0, 0});
  POINT client = owner_control_->ClientOrigin();
  RECT screen{origin.x - client.x, origin.y - client.y, 0, 0};
  screen.right = screen.left + owner_control_->Width();
  screen.bottom = screen.top + owner_control_->Height();
  GlowNumber = handlers.show(*this, screen, section->GlowMargin);
}

void TsCommonData::HideGlow() {
  // With no glow this does nothing; the number is reset even when no hide handler is installed.
  if (GlowNumber < 0) return;
  const ControlGlowHandlers& handlers = CurrentControlGlowHandlers();
  if (handlers.hide) handlers.hide(GlowNumber);
  GlowNumber = -1;
}

}  // namespace wt
