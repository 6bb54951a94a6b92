#include "skin/controls/ComboEdit.h"

#include <algorithm>
#include <array>

#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Messages.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/SysColors.h"
#include "platform/kernel/Resources.h"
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

constexpr int kGlyphSize = 16;
constexpr int kGlyphFrames = 3;
constexpr char16_t kShownPasswordChar = 0x25CF;

}  // namespace

HICON EditGlyph(int image, int frame) {
  static const std::array<std::array<HICON, kGlyphFrames>, 5> glyphs = [] {
    std::array<std::array<HICON, kGlyphFrames>, 5> out{};
    const char16_t* names[] = {u"SF", u"SR", u"SD", u"SE", u"SC"};
    for (int i = 0; i < 5; ++i) {
      std::span<const std::byte> bytes = FindResource(names[i]);
      if (bytes.empty()) continue;
      DecodedImage decoded = DecodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
      if (!decoded.ok() || decoded.bitmap.Height() < kGlyphSize) continue;
      // Frames side by side, each as wide as the image is high.
      const int size = decoded.bitmap.Height();
      const int frames = decoded.bitmap.Width() % size == 0 ? decoded.bitmap.Width() / size : 1;
      for (int f = 0; f < std::min(frames, kGlyphFrames); ++f) {
        PixelBitmap cell(size, size);
        for (int y = 0; y < size; ++y)
          for (int x = 0; x < size; ++x) cell.Row32(y)[x] = decoded.bitmap.Row32(y)[f * size + x];
        out[static_cast<size_t>(i)][static_cast<size_t>(f)] = CreateIconFromPixels(cell);
      }
    }
    return out;
  }();
  if (image < 0 || image >= 5 || frame < 0) return nullptr;
  HICON icon = glyphs[static_cast<size_t>(image)][static_cast<size_t>(std::min(frame, kGlyphFrames - 1))];
  return icon ? icon : glyphs[static_cast<size_t>(image)][0];
}

// ---- TsEditButton -------------------------------------------------------------------------

TsEditButton::TsEditButton(TsCustomComboEdit* edit)
    : TWinControl(edit), edit_(edit), skin_data_(std::make_unique<TsCtrlSkinData>(this, kKindButton)) {
  skin_data_->SetSkinSection(u"SPEEDBUTTON_SMALL");
  SetTabStop(false);
  SetCursor(crArrow);
  SetBounds(0, 0, kGlyphSize + 2, 17);
}

TsEditButton::~TsEditButton() = default;

void TsEditButton::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  p.Style |= WS_CLIPSIBLINGS;
}

int TsEditButton::ButtonState() const {
  if (pressed_ && skin_data_->MouseAbove) return 2;
  return skin_data_->MouseAbove ? 1 : 0;
}

void TsEditButton::PaintButton(HDC dc) {
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;
  TBitmap work(w, h);
  HDC wdc = work.Canvas().Handle();
  TsCommonData& editData = edit_->SkinData();
  TsSkinManager* manager = editData.EffectiveManager();
  const int section = manager && editData.IsSkinned(true) ? manager->GetSkinIndex(u"SPEEDBUTTON_SMALL") : -1;
  ParentBackground background;
  const int state = ButtonState();
  // The edit's image under the button is the face's background (the button sits inside the
  // edit's 2-pixel frame).
  const POINT at{Left() + 2, Top() + 2};
  if (section >= 0) {
    if (editData.BackgroundChanged || !editData.CacheBitmap) edit_->PrepareEditCache();
    if (editData.CacheBitmap) {
      background.Bitmap = &editData.CacheBitmap->Pixels();
      background.OffsetX = at.x;
      background.OffsetY = at.y;
      background.Ready = true;
    }
    PaintSectionToDC(section, u"SPEEDBUTTON_SMALL", background, manager, wdc, RECT{0, 0, w, h}, state, 1);
  } else {
    RECT r{0, 0, w, h};
    FillSolid(wdc, r, state ? flat::kHotFace : GetSysColor(COLOR_BTNFACE));
  }
  if (HICON glyph = EditGlyph(edit_->GlyphIndex(), state))
    DrawIconEx(wdc, (w - kGlyphSize) / 2, (h - kGlyphSize) / 2, glyph, kGlyphSize, kGlyphSize, 0, nullptr, DI_NORMAL);
  if (!edit_->Enabled() && section >= 0) {
    TsCommonData* data = &editData;
    ApplyDisabledLook(work.Pixels(), dkBlended,
                      [data] { return static_cast<COLORREF>(SendSkinCommand(data->OwnerControl(), SkinCode::GetColor)); },
                      at, background);
  }
  BitBlt(dc, 0, 0, w, h, wdc, 0, 0, SRCCOPY);
}

void TsEditButton::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case SkinCommand:
      if (SkinCommandCode(msg.WParam) == SkinCode::IsSkinnedQuery) {
        msg.Result = 1;  // painted here: no adapter dresses it
        return;
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      if (HDC dc = BeginPaint(Handle(), &ps)) {
        PaintButton(dc);
        EndPaint(Handle(), &ps);
      }
      msg.Result = 0;
      return;
    }
    case WM_ERASEBKGND:
      msg.Result = 1;
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      skin_data_->MouseAbove = msg.Msg == CM_MOUSEENTER && edit_->Enabled();
      if (msg.Msg == CM_MOUSELEAVE && GetCapture() != Handle()) pressed_ = false;
      Invalidate();
      edit_->RepaintSkin();
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (edit_->Enabled()) {
        pressed_ = true;
        skin_data_->MouseAbove = true;
        SetCapture(Handle());
        Invalidate();
      }
      msg.Result = 0;
      return;
    case WM_MOUSEMOVE:
      if (pressed_) {
        POINT p{GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam)};
        bool inside = p.x >= 0 && p.y >= 0 && p.x < Width() && p.y < Height();
        if (inside != skin_data_->MouseAbove) {
          skin_data_->MouseAbove = inside;
          Invalidate();
        }
      }
      break;
    case WM_LBUTTONUP: {
      if (!pressed_) break;
      pressed_ = false;
      POINT p{GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam)};
      bool inside = p.x >= 0 && p.y >= 0 && p.x < Width() && p.y < Height();
      if (GetCapture() == Handle()) ReleaseCapture();
      Invalidate();
      if (inside) edit_->ButtonClick();  // may run a modal dialog
      msg.Result = 0;
      return;
    }
    case WM_CAPTURECHANGED:
      pressed_ = false;
      Invalidate();
      break;
    default:
      break;
  }
  TWinControl::WndProc(msg);
}

// ---- TsMaskEdit ---------------------------------------------------------------------------

TsMaskEdit::TsMaskEdit(TComponent* owner, int kind)
    : TCustomMaskEdit(owner), skin_data_(std::make_unique<TsCtrlSkinData>(this, kind)) {
  skin_data_->SetSkinSection(u"EDIT");
  skin_data_->UpdateColors(false);  // the colours of the section, when a skin is active already
}

TsMaskEdit::~TsMaskEdit() = default;

bool TsMaskEdit::Skinned() const { return skin_data_->IsSkinned(true) && !ComponentState().Contains(csDesigning); }

bool TsMaskEdit::Active() const { return skin_data_->Focused || skin_data_->MouseAbove; }

void TsMaskEdit::SetDisabledKind(TsDisabledKind kind) {
  if (disabled_kind_ == kind) return;
  disabled_kind_ = kind;
  RepaintSkin();
}

void TsMaskEdit::RepaintSkin() {
  skin_data_->BackgroundChanged = true;
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// A skin that became active before the window was made binds here (its section and colours).
void TsMaskEdit::CreateHandleDone() {
  TCustomMaskEdit::CreateHandleDone();
  if (skin_data_->EffectiveManager() && skin_data_->SectionIndex < 0) skin_data_->UpdateIndexes();
  skin_data_->UpdateColors(false);
}

RECT TsMaskEdit::TextArea() const {
  const int m = Margin();
  return RECT{m, m, Width() - m, Height() - m};
}

UINT TsMaskEdit::TextFlags() const { return DT_SINGLELINE | DT_NOPREFIX; }

void TsMaskEdit::PrepareEditCache() {
  EditImageText text;
  text.text = ImageText();
  if (PasswordChar()) text.text.assign(text.text.size(), PasswordChar() == u'*' ? kShownPasswordChar : PasswordChar());
  text.area = TextArea();
  text.flags = TextFlags();
  PrepareEditImage(*skin_data_, *this, Active(), text, disabled_kind_);
}

void TsMaskEdit::WndProc(TMessage& msg) {
  TsCommonData& d = *skin_data_;
  const EditHooks hooks{[this] { PrepareEditCache(); }, [this] { RepaintSkin(); }, [this] { return Active(); }};
  if (msg.Msg == SkinCommand) {
    if (!HandleEditSkinCommand(d, msg, hooks)) TCustomMaskEdit::WndProc(msg);
    return;
  }
  if (d.CommonWndProc(msg)) return;
  if (!Skinned() || !HandleAllocated()) {
    TCustomMaskEdit::WndProc(msg);
    return;
  }
  if (HandleEditColorsAndFrame(d, *this, colors_, msg, hooks, 2)) return;
  switch (msg.Msg) {
    case WM_PAINT:
      if (d.PaintingSuspended()) {
        ValidateRect(Handle(), nullptr);
        return;
      }
      if (Active() && Enabled()) {
        TCustomMaskEdit::WndProc(msg);
        if (d.BackgroundChanged || !d.CacheBitmap) PrepareEditCache();
        ShowEditFrame(d, Handle(), 2, 1);
        return;
      }
      // Not worked in: the whole control from its image, text drawn by the skin.
      PrepareEditCache();
      ValidateRect(Handle(), nullptr);
      ShowEditImage(d, Handle(), 0);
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
  SetBounds(0, 0, 121, 21);
  button_ = new TsEditButton(this);
  button_->SetParent(this);
}

int TsCustomComboEdit::ButtonWidth() const { return show_button_ ? kGlyphSize + 2 : 0; }

bool TsCustomComboEdit::Active() const {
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

void TsCustomComboEdit::UpdateReadOnly() { SetReadOnly(!direct_input_ || read_only_); }

RECT TsCustomComboEdit::TextArea() const {
  const int m = Margin();
  return RECT{m, m, Width() - m - ButtonWidth(), Height() - m};
}

void TsCustomComboEdit::CreateHandleDone() {
  TsMaskEdit::CreateHandleDone();
  if (!HandleAllocated()) return;
  SetWindowLongW(Handle(), GWL_STYLE, GetWindowLongW(Handle(), GWL_STYLE) | WS_CLIPCHILDREN);
  PlaceButton();
}

// The button at the client's right edge; the platform's text stops before it.
void TsCustomComboEdit::PlaceButton() {
  const RECT client = ClientRect();
  const int bw = ButtonWidth();
  button_->SetVisible(bw > 0);
  button_->SetBounds(client.right - bw, 0, bw, client.bottom);
  if (HandleAllocated()) SendMessageW(Handle(), EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(0, bw + 1));
}

void TsCustomComboEdit::ButtonClick() {
  if (read_only_ || ButtonWidth() == 0) return;
  WeakRef<TControl> alive(this);
  OnButtonClick(this);
  if (alive) ButtonAction();
}

void TsCustomComboEdit::WndProc(TMessage& msg) {
  switch (msg.Msg) {
    case WM_SIZE:
    case CM_FONTCHANGED:
      TsMaskEdit::WndProc(msg);
      PlaceButton();
      return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const WORD key = static_cast<WORD>(msg.WParam);
      const TShiftState shift = KeyboardShiftState();
      int pressed = key | (shift.Contains(ssAlt) ? 0x8000 : 0) | (shift.Contains(ssCtrl) ? 0x4000 : 0) |
                    (shift.Contains(ssShift) ? 0x2000 : 0);
      if (ClickKey != 0 && pressed == ClickKey && ButtonWidth() > 0) {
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
