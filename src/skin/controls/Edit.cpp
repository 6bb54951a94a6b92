/*
 * Implements TsEdit. While enabled, the platform paints the text and the shared edit helpers
 * supply the skin's colours and frame. A disabled edit paints its whole cached image from
 * PrepareEditCache. Printing copies that image and, when enabled, adds the platform's own client
 * drawing inside the frame. The bound label follows bounds, enabled and visible changes.
 */
#include "skin/controls/Edit.h"

#include "framework/Messages.h"
#include "platform/user/User.h"
#include "skin/common/ControlKinds.h"
#include "skin/controls/EditImage.h"
#include "skin/data/SkinCommands.h"

namespace wt {

namespace {
constexpr char16_t kShownPasswordChar = 0x25CF;  // a black circle for "*"
}

TsEdit::TsEdit(TComponent* owner)
    : TEdit(owner),
      skin_data_(std::make_unique<TsCtrlSkinData>(this, kKindEdit)),
      bound_label_(std::make_unique<TsBoundLabel>(*this)) {
  skin_data_->SetSkinSection(u"EDIT");
  skin_data_->UpdateColors(false);  // the colours of the section, when a skin is active already
}

TsEdit::~TsEdit() = default;

bool TsEdit::Skinned() const { return skin_data_->IsSkinned(true) && !ComponentState().Contains(csDesigning); }

bool TsEdit::Active() const { return skin_data_->Focused || skin_data_->MouseAbove; }

void TsEdit::SetDisabledKind(TsDisabledKind kind) {
  if (disabled_kind_ == kind) return;
  disabled_kind_ = kind;
  Repaint();
}

void TsEdit::Repaint() {
  skin_data_->BackgroundChanged = true;
  // Invalidates the non-client frame too, where the skin's frame strips are drawn.
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

// A skin that became active before the window was made binds here (its section and colours).
void TsEdit::CreateHandleDone() {
  TEdit::CreateHandleDone();
  if (skin_data_->EffectiveManager() && skin_data_->SectionIndex < 0) skin_data_->UpdateIndexes();
  skin_data_->UpdateColors(false);
}

void TsEdit::BoundsChanged() {
  TEdit::BoundsChanged();
  bound_label_->FollowControl(!(disabled_kind_ & dkBlended));
}

void TsEdit::PrintSkinned(HDC dc) {
  PrepareEditCache();
  if (!skin_data_->CacheBitmap) return;
  // The whole image first, frame included; a disabled edit stops here, printed as it shows on
  // screen.
  BitBlt(dc, 0, 0, Width(), Height(), skin_data_->CacheBitmap->Canvas().Handle(), 0, 0, SRCCOPY);
  if (!Enabled()) return;
  const int f = FrameWidth();
  const int saved = SaveDC(dc);
  // Example: frame 2 on a 121×21 edit moves the client drawing to (2,2), clipped to 117×17.
  OffsetViewportOrgEx(dc, f, f, nullptr);
  IntersectClipRect(dc, 0, 0, Width() - 2 * f, Height() - 2 * f);
  // WM_PRINTCLIENT through the platform's handler draws only the text area into the shifted
  // context.
  TMessage client{WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT, 0};
  TEdit::WndProc(client);
  RestoreDC(dc, saved);
}

void TsEdit::PrepareEditCache() {
  EditImageText text;
  text.text = Text();
  if (PasswordChar()) text.text.assign(text.text.size(), PasswordChar() == u'*' ? kShownPasswordChar : PasswordChar());
  const int t = FrameWidth();
  // Text starts one pixel inside the frame at left and top: 121×21 gives (3,3)-(119,19).
  text.area = RECT{t + 1, t + 1, Width() - t, Height() - t};
  text.flags = DT_SINGLELINE | DT_NOPREFIX;
  PrepareEditImage(*skin_data_, *this, Active(), text, disabled_kind_);
}

void TsEdit::WndProc(TMessage& msg) {
  EditWndProc(msg);
  if (msg.Msg == CM_ENABLEDCHANGED || msg.Msg == CM_VISIBLECHANGED)
    bound_label_->FollowControl(!(disabled_kind_ & dkBlended));
}

void TsEdit::EditWndProc(TMessage& msg) {
  TsCommonData& d = *skin_data_;
  const EditHooks hooks{[this] { PrepareEditCache(); }, [this] { Repaint(); }, [this] { return Active(); }};
  if (msg.Msg == SkinCommand) {
    if (!HandleEditSkinCommand(d, msg, hooks)) TEdit::WndProc(msg);
    return;
  }
  if (d.CommonWndProc(msg)) return;
  if (!Skinned() || !HandleAllocated()) {
    TEdit::WndProc(msg);
    return;
  }
  if (HandleEditColorsAndFrame(d, *this, colors_, msg, hooks, FrameWidth())) return;
  switch (msg.Msg) {
    case WM_PAINT:
      if (d.PaintingSuspended()) {
        ValidateRect(Handle(), nullptr);
        return;
      }
      // Enabled edits are painted by the platform's handler below.
      if (Enabled()) break;
      // Disabled: the image shows whole, text and all.
      PrepareEditCache();
      ValidateRect(Handle(), nullptr);
      ShowEditImage(d, Handle(), 0);
      msg.Result = 0;
      return;
    case WM_ERASEBKGND:
      if (Enabled()) break;
      // Disabled: erasing is reported done, since the image covers the whole window.
      msg.Result = 1;
      return;
    case WM_PRINT:
      if (msg.WParam) PrintSkinned(reinterpret_cast<HDC>(msg.WParam));
      msg.Result = 0;
      return;
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
    case CM_TEXTCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
      // Base first, then a repaint, so the image and frame show the new focus, state, text or
      // colours.
      TEdit::WndProc(msg);
      Repaint();
      return;
    default:
      break;
  }
  TEdit::WndProc(msg);
}

}  // namespace wt
