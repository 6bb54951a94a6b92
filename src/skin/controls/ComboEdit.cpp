/*
 * Implements the skinned mask edit and the combo edit that puts a child button at its right edge.
 * TsMaskEdit's handler sends skin commands and colour and frame messages to the shared edit
 * helpers. On WM_PAINT it either lets the platform draw and adds the skin frame (while Active and
 * enabled) or shows the whole cached image built by PrepareEditCache. TsCustomComboEdit narrows
 * the text area by ButtonWidth and keeps the button's bounds and the platform's right margin in
 * step through PlaceButton. It puts the button's image into the window context after the edit's
 * own painting, and runs OnButtonClick then the virtual ButtonAction for a click or the ClickKey
 * shortcut.
 */
#include "skin/controls/ComboEdit.h"

#include <algorithm>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Messages.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/User.h"
#include "skin/common/ControlKinds.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/controls/EditImage.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/SectionBackground.h"

namespace wt {

namespace {
// Shown in the image for each character when PasswordChar is '*'; any other password character is
// shown as itself.
constexpr char16_t kShownPasswordChar = 0x25CF;
}  // namespace

// ---- TsMaskEdit ---------------------------------------------------------------------------

TsMaskEdit::TsMaskEdit(TComponent* owner, int kind)
    : TCustomMaskEdit(owner),
      skin_data_(std::make_unique<TsCtrlSkinData>(this, kind)),
      bound_label_(std::make_unique<TsBoundLabel>(*this)) {
  skin_data_->SetSkinSection(u"EDIT");
  skin_data_->UpdateColors(false);  // the colours of the section, when a skin is active already
}

TsMaskEdit::~TsMaskEdit() = default;

// While designing, the skin is off even with an active manager, so the designer sees the
// platform's edit.
bool TsMaskEdit::Skinned() const { return skin_data_->IsSkinned(true) && !ComponentState().Contains(csDesigning); }

bool TsMaskEdit::Active() const { return skin_data_->Focused || skin_data_->MouseAbove; }

void TsMaskEdit::SetDisabledKind(TsDisabledKind kind) {
  if (disabled_kind_ == kind) return;
  disabled_kind_ = kind;
  RepaintSkin();
}

void TsMaskEdit::RepaintSkin() {
  skin_data_->BackgroundChanged = true;
  // RDW_FRAME redraws the non-client frame drawn from the image; RDW_ALLCHILDREN repaints the
  // combo's button too, whose face is painted over this image.
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// A skin that became active before the window was made binds here (its section and colours).
void TsMaskEdit::CreateHandleDone() {
  TCustomMaskEdit::CreateHandleDone();
  // Indexes are bound only when a manager exists and no section was found yet; colours are
  // refreshed either way.
  if (skin_data_->EffectiveManager() && skin_data_->SectionIndex < 0) skin_data_->UpdateIndexes();
  skin_data_->UpdateColors(false);
}

void TsMaskEdit::BoundsChanged() {
  TCustomMaskEdit::BoundsChanged();
  bound_label_->FollowControl(!(disabled_kind_ & dkBlended));
}

RECT TsMaskEdit::TextArea() const {
  const int m = Margin();
  // Example: margin 3 on a 121×21 control gives the rectangle (3,3)-(118,18).
  return RECT{m, m, Width() - m, Height() - m};
}

UINT TsMaskEdit::TextFlags() const { return DT_SINGLELINE | DT_NOPREFIX; }

void TsMaskEdit::PrepareEditCache() {
  EditImageText text;
  text.text = ImageText();
  // Replaces characters one for one, so the image shows as many characters as the hidden text:
  // "abc" with '*' becomes three shown characters.
  if (PasswordChar()) text.text.assign(text.text.size(), PasswordChar() == u'*' ? kShownPasswordChar : PasswordChar());
  text.area = TextArea();
  text.flags = TextFlags();
  // Active is virtual, so the combo edit's image takes its worked-in look while its button is
  // hovered or pressed.
  PrepareEditImage(*skin_data_, *this, Active(), text, disabled_kind_);
}

void TsMaskEdit::WndProc(TMessage& msg) {
  MaskWndProc(msg);
  // Runs after the handler, so the label follows the state the message has just set.
  if (msg.Msg == CM_ENABLEDCHANGED || msg.Msg == CM_VISIBLECHANGED)
    bound_label_->FollowControl(!(disabled_kind_ & dkBlended));
}

void TsMaskEdit::MaskWndProc(TMessage& msg) {
  TsCommonData& d = *skin_data_;
  // The hooks let the shared helpers rebuild the image, repaint and test Active through this
  // class's virtual overrides.
  const EditHooks hooks{[this] { PrepareEditCache(); }, [this] { RepaintSkin(); }, [this] { return Active(); }};
  if (msg.Msg == SkinCommand) {
    // Skin commands the helper does not take go to the inherited handler.
    if (!HandleEditSkinCommand(d, msg, hooks)) TCustomMaskEdit::WndProc(msg);
    return;
  }
  if (d.CommonWndProc(msg)) return;
  // Unskinned or windowless: the platform alone handles everything below.
  if (!Skinned() || !HandleAllocated()) {
    TCustomMaskEdit::WndProc(msg);
    return;
  }
  // 2 is the frame width given to the helper, the same value TsEdit::FrameWidth returns.
  if (HandleEditColorsAndFrame(d, *this, colors_, msg, hooks, 2)) return;
  switch (msg.Msg) {
    case WM_PAINT:
      if (d.PaintingSuspended()) {
        // Validates the window so WM_PAINT is not sent again and again while painting is
        // suspended.
        ValidateRect(Handle(), nullptr);
        return;
      }
      if (Active() && Enabled()) {
        TCustomMaskEdit::WndProc(msg);
        // The image is rebuilt only when stale or absent, since the frame is shown from it.
        if (d.BackgroundChanged || !d.CacheBitmap) PrepareEditCache();
        ShowEditFrame(d, Handle(), 2, 1);
        return;
      }
      // Not worked in: the whole control from its image, text drawn by the skin.
      PrepareEditCache();
      // The platform's handler is not called on this path, so the update region must be validated
      // here or WM_PAINT would keep arriving.
      ValidateRect(Handle(), nullptr);
      ShowEditImage(d, Handle(), 0);
      msg.Result = 0;
      return;
    case WM_PRINT:
      // The whole image, text drawn by the skin (its frame strips are part of it); the
      // platform draws nothing.
      if (msg.WParam && (PrepareEditCache(), d.CacheBitmap))
        BitBlt(reinterpret_cast<HDC>(msg.WParam), 0, 0, Width(), Height(), d.CacheBitmap->Canvas().Handle(), 0, 0,
               SRCCOPY);
      msg.Result = 0;
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
    case CM_TEXTCHANGED:
    case CM_COLORCHANGED:
    case CM_FONTCHANGED:
      // Base handler first, so focus, mouse, text, colour and font are current when the repaint
      // rebuilds the image.
      TCustomMaskEdit::WndProc(msg);
      RepaintSkin();
      return;
    default:
      break;
  }
  TCustomMaskEdit::WndProc(msg);
}

// ---- TsCustomComboEdit --------------------------------------------------------------------

TsCustomComboEdit::TsCustomComboEdit(TComponent* owner, int kind) : TsMaskEdit(owner, kind) {
  // Default size 121×21; the button is a child window of the edit.
  SetBounds(0, 0, 121, 21);
  button_ = new TsEditButton(this);
  button_->SetParent(this);
}

// Example: a 16-pixel glyph gives 18. A hidden button gives 0, which PlaceButton turns into an
// invisible button and which stops ButtonClick and the ClickKey shortcut.
int TsCustomComboEdit::ButtonWidth() const { return show_button_ ? GlyphWidth(GlyphMode) + 2 : 0; }

// A new glyph mode can change ButtonWidth, so the button is placed again before both it and the
// edit repaint.
void TsCustomComboEdit::GlyphModeChanged() {
  button_->SetHint(GlyphMode.Hint);
  PlaceButton();
  button_->SkinData().BackgroundChanged = true;
  button_->Invalidate();
  RepaintSkin();
}

void TsCustomComboEdit::ShowButtonImage(HDC window_dc) {
  if (!button_->Visible() || ButtonWidth() == 0) return;
  RECT w;
  GetWindowRect(Handle(), &w);
  POINT client{0, 0};
  ::wt::ClientToScreen(Handle(), &client);
  const int saved = SaveDC(window_dc);
  // The window DC's origin is the window's top-left, so the client origin's offset from it is
  // added to the button's position. Example: a 2-pixel border and a button at Left 103 put the
  // origin at x = 105.
  OffsetViewportOrgEx(window_dc, client.x - w.left + button_->Left(), client.y - w.top + button_->Top(), nullptr);
  // Clips to the button, so its image cannot spill over the edit's.
  IntersectClipRect(window_dc, 0, 0, button_->Width(), button_->Height());
  button_->PaintTo(window_dc);
  RestoreDC(window_dc, saved);
}

bool TsCustomComboEdit::Active() const {
  // A button state of 1 (hovered) or 2 (pressed over it) keeps the edit in its worked-in look.
  return TsMaskEdit::Active() || (button_ && (button_->ButtonState() != 0 || button_->Pressed()));
}

void TsCustomComboEdit::SetShowButton(bool on) {
  if (show_button_ == on) return;
  show_button_ = on;
  PlaceButton();
  RepaintSkin();
}

void TsCustomComboEdit::SetDirectInput(bool on) {
  direct_input_ = on;
  UpdateReadOnly();
}

void TsCustomComboEdit::SetComboReadOnly(bool on) {
  read_only_ = on;
  UpdateReadOnly();
}

// Typing is blocked when direct input is off or the combo is read-only; only read_only_ also
// blocks the button in ButtonClick.
void TsCustomComboEdit::UpdateReadOnly() { SetReadOnly(!direct_input_ || read_only_); }

RECT TsCustomComboEdit::TextArea() const {
  const int m = Margin();
  // Example: width 121, margin 3 and button 18 give a right edge of 121 - 3 - 18 = 100.
  return RECT{m, m, Width() - m - ButtonWidth(), Height() - m};
}

void TsCustomComboEdit::CreateHandleDone() {
  TsMaskEdit::CreateHandleDone();
  if (!HandleAllocated()) return;
  // WS_CLIPCHILDREN keeps the edit's painting off the button's child window.
  SetWindowLongW(Handle(), GWL_STYLE, GetWindowLongW(Handle(), GWL_STYLE) | WS_CLIPCHILDREN);
  PlaceButton();
}

// The button at the client's right edge; the platform's text stops before it.
void TsCustomComboEdit::PlaceButton() {
  const RECT client = ClientRect();
  const int bw = ButtonWidth();
  button_->SetVisible(bw > 0);
  // Full client height; with bw 0 the button is hidden and its bounds collapse at the right edge.
  button_->SetBounds(client.right - bw, 0, bw, client.bottom);
  // A right margin of bw + 1 keeps the platform's text and caret a pixel short of the button; the
  // right margin goes in the high word, and only EC_RIGHTMARGIN is set.
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(0, bw + 1));
}

void TsCustomComboEdit::ButtonClick() {
  if (read_only_ || ButtonWidth() == 0) return;
  // OnButtonClick may destroy the control; the weak reference makes sure it still exists before
  // ButtonAction runs.
  WeakRef<TControl> alive(this);
  OnButtonClick(this);
  if (alive) ButtonAction();
}

void TsCustomComboEdit::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case WM_PAINT:
      // The image shows whole while the edit is not worked in: the button's image goes on it.
      TsMaskEdit::WndProc(msg);
      // The button's image goes over the edit only on the whole-image path (not Active or
      // disabled) and not while painting is suspended.
      if (Skinned() && HandleAllocated() && (!Active() || !Enabled()) && !skin_data_->PaintingSuspended())
        if (HDC dc = GetWindowDC(Handle())) {
          ShowButtonImage(dc);
          ReleaseDC(Handle(), dc);
        }
      return;
    case WM_PRINT:
      TsMaskEdit::WndProc(msg);
      if (Skinned() && msg.WParam) ShowButtonImage(reinterpret_cast<HDC>(msg.WParam));
      return;
    case WM_SIZE:
    case CM_FONTCHANGED:
      TsMaskEdit::WndProc(msg);
      PlaceButton();
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const WORD key = static_cast<WORD>(msg.WParam);
      const TShiftState shift = KeyboardShiftState();
      // Example: Alt held with key code 40 gives 0x8000 | 40 = 32808, the default ClickKey.
      int pressed = key | (shift.Contains(ssAlt) ? 0x8000 : 0) | (shift.Contains(ssCtrl) ? 0x4000 : 0) |
                    (shift.Contains(ssShift) ? 0x2000 : 0);
      if (ClickKey != 0 && pressed == ClickKey && ButtonWidth() > 0) {
        // The key is consumed even when read-only, so the shortcut never reaches the edit.
        if (!read_only_) ButtonClick();
        msg.Result = 0;
        return;
      }
      break;
    }
    default:
      break;
  }
  TsMaskEdit::WndProc(msg);
}

}  // namespace wt
