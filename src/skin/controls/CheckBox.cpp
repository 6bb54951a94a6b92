/*
 * Implements the skinned check box. Setters store a value, then call AdjustSize and/or RepaintNow.
 * Every paint rebuilds the cache in PrepareCheckCache (parent background, caption, focus dots,
 * glyph, disabled look) and PaintToWindow copies it to the window. WndProc handles skin commands
 * first. Unskinned, it passes messages to the standard check box while still tracking pressed_ for
 * read-only mode; skinned, it sends them through HandleInput and its own paint and focus cases.
 * The pressed_ flag links input and drawing: a press sets it, Release toggles only while it is
 * set, and GlyphFrame reads it to choose the pressed frame.
 */
#include "skin/controls/CheckBox.h"

#include <algorithm>

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/User.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/ImageItems.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/SkinText.h"
#include "skin/paint/primitives/MaskedCopy.h"

namespace wt {

namespace {

constexpr int kCheckBoxKind = 32;

// Frames of a glyph image: width div height when the width is a whole multiple, else one.
int FramesOf(int width, int height) {
  // A zero or negative size or an inexact multiple gives one frame, which also keeps the division
  // below safe: 48 x 16 gives 3, 40 x 16 gives 1.
  if (height <= 0 || width <= 0 || width % height != 0) return 1;
  return width / height;
}

// 48 x 16 gives a 16 x 16 frame; 40 x 16 is a single frame and keeps its full 40 width.
SIZE FrameSizeOf(int width, int height) {
  const int frames = FramesOf(width, height);
  return SIZE{frames > 1 ? width / frames : width, height};
}

}  // namespace

TsCheckBox::TsCheckBox(TComponent* owner)
    : TCheckBox(owner), skin_data_(std::make_unique<TsCtrlSkinData>(this, kCheckBoxKind)) {
  skin_data_->SetSkinSection(u"CHECKBOX");
  // Starts single-line, so CaptionRect measures and draws with DT_SINGLELINE until WordWrap is
  // turned on.
  SetWordWrap(false);
}

// Stops any running fade before the skin data and the timer members are destroyed.
TsCheckBox::~TsCheckBox() { StopFade(fade_); }

// Never skinned at design time, so the designer shows the standard check box.
bool TsCheckBox::Skinned() const { return skin_data_->IsSkinned(true) && !ComponentState().Contains(csDesigning); }

// A read-only box never takes the hot look, even when focused or under the mouse.
bool TsCheckBox::Active() const { return skin_data_->IsHot() && !ReadOnly; }

// Flags the background as changed, then paints synchronously (RDW_UPDATENOW) instead of waiting
// for the next WM_PAINT.
void TsCheckBox::RepaintNow() {
  skin_data_->BackgroundChanged = true;
  if (HandleAllocated()) RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TsCheckBox::SetMargin(int margin) {
  if (margin_ == margin) return;
  margin_ = margin;
  AdjustSize();
  RepaintNow();
}

void TsCheckBox::SetTextIndent(int indent) {
  if (text_indent_ == indent) return;
  text_indent_ = indent;
  AdjustSize();
  RepaintNow();
}

void TsCheckBox::SetShowFocus(bool on) {
  if (show_focus_ == on) return;
  show_focus_ = on;
  RepaintNow();
}

void TsCheckBox::SetDisabledKind(TsDisabledKind kind) {
  if (disabled_kind_ == kind) return;
  disabled_kind_ = kind;
  RepaintNow();
}

void TsCheckBox::SetAutoSize(bool on) {
  // No equality check: setting the same value still re-measures.
  auto_size_ = on;
  AdjustSize();
}

void TsCheckBox::GlyphsChanged() {
  AdjustSize();
  RepaintNow();
}

void TsCheckBox::SetImages(TImageList* images) {
  images_ = images;
  GlyphsChanged();
}

void TsCheckBox::SetImgChecked(int index) {
  if (img_checked_ == index) return;
  img_checked_ = index;
  AdjustSize();
  // Repaints only when the changed image is the one showing; a grayed box shows the unchecked
  // image, as DrawGlyph picks img_checked_ only for cbChecked.
  if (State() == cbChecked) RepaintNow();
}

void TsCheckBox::SetImgUnchecked(int index) {
  if (img_unchecked_ == index) return;
  img_unchecked_ = index;
  AdjustSize();
  if (State() != cbChecked) RepaintNow();
}

void TsCheckBox::SetChecked(bool on) {
  // Setting the current value, or any value while loading, changes nothing.
  if (Loading() || Checked() == on) return;
  skin_data_->BackgroundChanged = true;
  SetState(on ? cbChecked : cbUnchecked);
  RepaintNow();
}

void TsCheckBox::Toggle() {
  switch (State()) {
    case cbUnchecked: SetState(AllowGrayed() ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
  StartCheckFade(aeMouseUp, true);  // announces the change: a fade to the new look
}

// ---- Glyphs ---------------------------------------------------------------------------------

const TsMaskData* TsCheckBox::SkinGlyph(TCheckBoxState state) const {
  TsSkinManager* m = skin_data_->EffectiveManager();
  if (m == nullptr) return nullptr;
  // Looks the state's glyph item up in the GLOBALINFO section; an index outside the mask table
  // yields nullptr, so callers fall back to 16 x 16 or draw no glyph.
  const char16_t* key = state == cbChecked ? u"BOXCHECKED" : state == cbGrayed ? u"BOXGRAYED" : u"BOXUNCHECKED";
  const int index = m->GetMaskIndex(m->GetSkinIndex(u"GLOBALINFO"), u"GLOBALINFO", key);
  const auto& table = m->Model().SkinMaskTable;
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

// Both indexes must be non-negative; they start at 0, so assigning Images alone switches to the
// image list.
bool TsCheckBox::UsesImageList() const { return images_.Get() != nullptr && img_checked_ >= 0 && img_unchecked_ >= 0; }

const TBitmap* TsCheckBox::CustomGlyph() const {
  // Grayed and unchecked both use GlyphUnChecked; an empty bitmap yields nullptr.
  const TBitmap& glyph = State() == cbChecked ? GlyphChecked : GlyphUnChecked;
  return glyph.Width() > 0 && glyph.Height() > 0 ? &glyph : nullptr;
}

SIZE TsCheckBox::GlyphSize() {
  // Sources in order: image list, custom bitmaps (only when GlyphChecked is non-empty), the skin's
  // checked glyph item, then 16 x 16.
  if (UsesImageList()) {
    const TImageList* list = images_.Get();
    return FrameSizeOf(list->Width(), list->Height());
  }
  if (GlyphChecked.Width() > 0 && GlyphChecked.Height() > 0) {
    const TBitmap* custom = CustomGlyph();
    // GlyphChecked is set but the current state's bitmap is empty: falls back to 16 x 16.
    return custom ? FrameSizeOf(custom->Width(), custom->Height()) : SIZE{16, 16};
  }
  if (const TsMaskData* item = SkinGlyph(cbChecked)) {
    const int frames = std::max<int>(1, item->StateCount);
    // Frames sit side by side and rows stack: a 48 x 32 item with StateCount 3 and MaskRows 1
    // gives 16 x 16.
    return SIZE{item->Width() / frames, item->Height() / (std::max<int>(0, item->MaskRows) + 1)};
  }
  return SIZE{16, 16};
}

RECT TsCheckBox::GlyphRect() {
  const SIZE g = GlyphSize();
  // Right-to-left reverses the alignment. With Width 100, glyph 16 and margin 2, the glyph's left
  // edge is 2 when right-justified, else 82.
  const bool right_justified = (Alignment() == taRightJustify) != (BiDiMode() == bdRightToLeft);
  const int left = right_justified ? margin_ : Width() - g.cx - margin_;
  const int top = (Height() - g.cy) / 2;
  return RECT{left, top, left + g.cx, top + g.cy};
}

int TsCheckBox::GlyphFrame(int frameCount) const {
  // The pressed frame is clamped to the last frame: one frame gives 0, two frames give 1.
  if (pressed_) return std::min(2, frameCount - 1);
  if (Active()) return frameCount > 1 ? 1 : 0;
  return 0;
}

void TsCheckBox::DrawGlyph(PixelBitmap& cache, const ParentBackground& background) {
  const RECT r = GlyphRect();
  TBitmap strip;
  const TBitmap* image = nullptr;
  if (UsesImageList()) {
    // Indexes are checked again here; a failed GetBitmap draws no glyph at all.
    const int index = State() == cbChecked ? img_checked_ : img_unchecked_;
    if (index < 0 || !images_->GetBitmap(index, strip)) return;
    // Single-frame strips are drawn by the list itself, which is told whether the control is
    // enabled.
    if (FramesOf(strip.Width(), strip.Height()) < 2) {
      images_->Draw(skin_data_->CacheBitmap->Canvas(), r.left, r.top, index, Enabled());
      return;
    }
    image = &strip;
  } else {
    image = CustomGlyph();
  }
  if (image != nullptr) {
    TBitmap frames;
    frames.Assign(image);
    // Copied and converted to 32 bits per pixel so the pixels handed to CopyAlphaPart include an
    // alpha channel.
    frames.SetPixelFormat(pf32bit);
    const SIZE f = FrameSizeOf(frames.Width(), frames.Height());
    const int frame = GlyphFrame(FramesOf(frames.Width(), frames.Height()));
    // A copy of the background with Ready cleared is passed on; the caller's background stays
    // unchanged.
    ParentBackground not_ready = background;
    not_ready.Ready = false;
    // Source rectangle of the chosen frame: frame 1 of 16-wide frames covers x 16 to 32.
    CopyAlphaPart(RECT{r.left, r.top, r.left + f.cx, r.top + f.cy}, RECT{frame * f.cx, 0, (frame + 1) * f.cx, f.cy},
                  cache, false, not_ready, frames.Pixels());
    return;
  }
  if (const TsMaskData* item = SkinGlyph(State())) {
    PaintImageItem(cache, POINT{r.left, r.top}, GlyphFrame(std::max<int>(1, item->StateCount)), background, *item,
                   kGlyphNormal);
  }
}

// ---- Caption --------------------------------------------------------------------------------

RECT TsCheckBox::CaptionRect(TCanvas& canvas, SIZE glyph) {
  // Width 120, glyph 16, indent 0, margin 2 gives 120 - 16 - 0 - 4 - 2 = 98.
  const int available = Width() - glyph.cx - text_indent_ - 2 * margin_ - 2;
  RECT m{0, 0, available, 0};
  // DT_CALCRECT only measures the caption into m; nothing is drawn.
  DrawTextUnicode(canvas.Handle(), Caption(), m, DT_CALCRECT | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE));
  const int tw = m.right - m.left, th = m.bottom - m.top;
  RECT r{};
  // Centred vertically, but never above the margin.
  r.top = std::max(margin_, (Height() - th) / 2);
  r.bottom = r.top + th;
  if (Alignment() == taLeftJustify) {
    r.left = margin_;
    r.right = margin_ + available;
  } else if (BiDiMode() == bdRightToLeft) {
    r.right = Width() - margin_ - glyph.cx - text_indent_ - 4;
    r.left = r.right - tw;
  } else {
    // Otherwise the text starts after the glyph: 120 - 98 - 2 + 2 = 22, just past a glyph at 2 to
    // 18.
    r.left = Width() - available - margin_ + 2;
    r.right = r.left + tw;
  }
  // Moves the caption up one pixel, and left one more when wrapping.
  OffsetRect(&r, WordWrap() ? -1 : 0, -1);
  return r;
}

void TsCheckBox::PrepareCheckCache() {
  TsCommonData& d = *skin_data_;
  // Layers in order: background, caption and focus dots, glyph, then the disabled look over all of
  // them, so a disabled box dims its glyph and text too.
  d.PrepareCache();
  TCanvas& canvas = d.CacheBitmap->Canvas();
  canvas.Font().Assign(&Font());
  canvas.Brush().SetStyle(bsClear);
  PixelBitmap& cache = d.CacheBitmap->Pixels();
  const ParentBackground background = d.GetParentBackground();
  PaintControlImage(d, background, Active() ? 1 : 0, 1, cache, POINT{Left(), Top()}, RECT{0, 0, Width(), Height()});
  const SIZE glyph = GlyphSize();
  if (!Caption().empty()) {
    const RECT r = CaptionRect(canvas, glyph);
    UINT flags = WordWrap() ? DT_WORDBREAK | DT_CENTER : DT_SINGLELINE;
    if (BiDiMode() == bdRightToLeft) flags |= DT_RTLREADING;
    WriteTextInSkin(canvas, Caption(), true, Active(), d, flags, r);
    // Focus dots need a caption, this window holding focus, and ShowFocus.
    if (HandleAllocated() && GetFocus() == Handle() && show_focus_) {
      RECT f = r;
      f.top += 1;
      if (!WordWrap()) f.bottom -= 1;
      InflateRect(&f, 1, 1);
      DrawFocusDots(canvas, f, GetSysColor(COLOR_BTNFACE), 0);
    }
  }
  DrawGlyph(cache, background);
  if (!Enabled()) {
    TsCommonData* data = &d;
    ApplyDisabledLook(cache, disabled_kind_,
                      [data] { return static_cast<COLORREF>(SendSkinCommand(data->OwnerControl(), SkinCode::GetColor)); },
                      POINT{Left(), Top()}, background);
  }
  d.BackgroundChanged = false;
}

void TsCheckBox::AdjustSize() {
  // Does nothing unless AutoSize is on and loading has finished.
  if (!auto_size_ || Loading()) return;
  if (Skinned()) {
    const SIZE g = GlyphSize();
    const SIZE t = Caption().empty() ? SIZE{0, 0} : TextSize(Font(), Caption());
    int w = g.cx + 2 * margin_;
    if (!Caption().empty()) w += t.cx + text_indent_ + 8;
    // Glyph 16 x 16, margin 2, text 40 x 13, indent 0 gives width 16 + 4 + 40 + 8 = 68 and height
    // max(16, 17) + 2 = 19.
    const int h = std::max<int>(g.cy, (Caption().empty() ? 0 : t.cy) + 2 * margin_) + 2;
    SetBounds(Left(), Top(), w, h);
  } else {
    const SIZE t = TextSize(Font(), Caption());
    // Unskinned, a 40 x 13 text gives 60 x 20: height is at least 20.
    SetBounds(Left(), Top(), t.cx + 20, std::max<int>(t.cy + 4, 20));
  }
}

// ---- Painting and input ---------------------------------------------------------------------

void TsCheckBox::PaintToWindow(HDC dc) {
  TsCommonData& d = *skin_data_;
  // Returns without drawing while painting is suspended or a fade is enabled.
  if (d.PaintingSuspended() || (fade_ && fade_->Enabled())) return;
  PrepareCheckCache();
  BitBlt(dc, 0, 0, Width(), Height(), d.CacheBitmap->Canvas().Handle(), 0, 0, SRCCOPY);
}

void TsCheckBox::StartCheckFade(TacAnimatEvent event, bool halve) {
  if (!Skinned()) return;
  // Without skinning there is no fade; whether to animate depends on this event, AnimatEvents and
  // the manager.
  StartFade(fade_, *skin_data_, halve, 1, FadeAllowed(event, AnimatEvents, skin_data_->EffectiveManager()));
}

// A release of the mouse button or of a key: toggles when pressed here.
void TsCheckBox::Release() {
  // Mouse leave and focus loss clear pressed_, so a release after either does not toggle.
  if (pressed_) {
    pressed_ = false;
    Toggle();
  }
}

// Input while skinned; true when the message is fully handled.
bool TsCheckBox::HandleInput(TMessage& msg) {
  TsCommonData& d = *skin_data_;
  switch (msg.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (!Enabled()) return false;
      // Disabled returns false so default handling runs; read-only swallows the press.
      if (ReadOnly) return true;
      pressed_ = true;
      StartCheckFade(aeMouseDown, true);
      if (CanFocus() && HandleAllocated() && GetFocus() != Handle()) SetFocus();
      const int x = GET_X_LPARAM(msg.LParam), y = GET_Y_LPARAM(msg.LParam);
      // A double-click also sets pressed_, so the following button-up toggles again.
      if (msg.Msg == WM_LBUTTONDBLCLK) {
        DblClick();
      } else {
        MouseDown(mbLeft, KeysToShiftState(static_cast<WORD>(msg.WParam)), x, y);
      }
      return true;
    }
    case WM_LBUTTONUP: {
      if (!Enabled()) return false;
      if (ReadOnly) return true;
      Release();
      MouseUp(mbLeft, KeysToShiftState(static_cast<WORD>(msg.WParam)), GET_X_LPARAM(msg.LParam),
              GET_Y_LPARAM(msg.LParam));
      // When the cached image's width no longer matches the control, the fade is stopped and the
      // control repainted at its new size.
      if (fade_ && d.CacheBitmap && d.CacheBitmap->Width() != Width()) {
        StopFade(fade_);
        RepaintNow();
      }
      return true;
    }
    case WM_KEYDOWN:
      // Only the space bar presses; other keys go to default handling.
      if (!Enabled() || msg.WParam != VK_SPACE) return false;
      if (ReadOnly) return true;
      pressed_ = true;
      if (CanFocus() && HandleAllocated() && GetFocus() != Handle()) SetFocus();
      // Repaints at once to show the pressed frame; a key press starts no fade, unlike a mouse
      // press.
      RepaintNow();
      {
        WORD key = static_cast<WORD>(msg.WParam);
        KeyDown(key, KeyboardShiftState());
      }
      return true;
    case WM_KEYUP: {
      if (!Enabled()) return false;
      if (ReadOnly) return true;
      Release();
      WORD key = static_cast<WORD>(msg.WParam);
      KeyUp(key, KeyboardShiftState());
      if (fade_ && d.CacheBitmap && d.CacheBitmap->Width() != Width()) {
        StopFade(fade_);
        RepaintNow();
      }
      return true;
    }
    case CM_MOUSEENTER:
      if (!Enabled()) return false;
      d.CommonWndProc(msg);  // the mouse-above flag and the glow
      // MouseAbove is set only after CommonWndProc, so the fade starts from the hot look.
      d.MouseAbove = true;
      StartCheckFade(aeMouseEnter, false);
      TCheckBox::WndProc(msg);
      OnMouseEnter(this);
      return true;
    case CM_MOUSELEAVE:
      d.CommonWndProc(msg);
      d.MouseAbove = false;
      // Leaving drops the press, so releasing outside the control does not toggle.
      pressed_ = false;
      StartCheckFade(aeMouseLeave, false);
      TCheckBox::WndProc(msg);
      OnMouseLeave(this);
      return true;
    default:
      return false;
  }
}

void TsCheckBox::WndProc(TMessage& msg) {
  TsCommonData& d = *skin_data_;
  if (msg.Msg == SkinCommand) {
    switch (SkinCommandCode(msg.WParam)) {
      case SkinCode::SetNewSkin:
        StopFade(fade_);
        break;
      case SkinCode::RefreshSkin:
        StopFade(fade_);
        d.CommonWndProc(msg);
        // RefreshSkin resynchronises the platform's check state with State before repainting.
        if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, State(), 0);
        RepaintNow();
        return;
      case SkinCode::RemoveSkin:
        StopFade(fade_);
        d.CommonWndProc(msg);
        // Once the skin is removed, AdjustSize takes its unskinned branch.
        AdjustSize();
        if (HandleAllocated()) {
          SendMessageW(Handle(), BM_SETCHECK, State(), 0);
          InvalidateRect(Handle(), nullptr, TRUE);
        }
        return;
      case SkinCode::IsSkinnedQuery:
        msg.Result = 1;
        return;
      case SkinCode::StopFading: {
        // Counts as fading whenever a fade object exists, even one no longer enabled.
        const bool was_fading = fade_ != nullptr;
        StopFade(fade_);
        if (was_fading && HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
        msg.Result = 0;
        return;
      }
      case SkinCode::PrepareImage:
        PrepareCheckCache();
        msg.Result = 0;
        return;
      case SkinCode::ResumePainting:
        if (d.Suspended || d.PartlyVisible) {
          d.Suspended = false;
          if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
        }
        msg.Result = 0;
        return;
      default:
        break;
    }
    // Other skin commands go to the skin data, then to the base class.
    if (d.CommonWndProc(msg)) return;
    TCheckBox::WndProc(msg);
    return;
  }
  const bool skinned = Skinned();
  if (!skinned) {
    // The standard check box still tracks its pressed flag; read-only swallows what would toggle.
    if (msg.Msg == WM_LBUTTONDOWN || (msg.Msg == WM_KEYDOWN && msg.WParam == VK_SPACE)) pressed_ = true;
    // Read-only blocks double-clicks, and check-state changes that arrive while a press is
    // tracked.
    if (ReadOnly && (msg.Msg == WM_LBUTTONDBLCLK || ((msg.Msg == BM_SETCHECK || msg.Msg == BM_SETSTATE) && pressed_))) {
      return;
    }
    if (msg.Msg == WM_LBUTTONUP || msg.Msg == WM_KEYUP) pressed_ = false;
    if (msg.Msg == CN_COMMAND && ReadOnly) return;
    if (msg.Msg == CN_COMMAND && HIWORD(msg.WParam) == BN_CLICKED) {
      // Calls the base Toggle directly, so an unskinned click starts no fade.
      TCustomCheckBox::Toggle();  // the platform's click: the standard cycle
      return;
    }
    if (d.CommonWndProc(msg)) return;
    TCheckBox::WndProc(msg);
    return;
  }
  // Skinned input is handled by HandleInput before any case here.
  if (HandleInput(msg)) return;
  switch (msg.Msg) {
    case WM_PAINT: {
      // A DC in WParam is painted directly; without one the update region is painted between
      // BeginPaint and EndPaint.
      HDC dc = reinterpret_cast<HDC>(msg.WParam);
      if (dc != nullptr) {
        PaintToWindow(dc);
      } else {
        PAINTSTRUCT ps{};
        if (HDC pdc = BeginPaint(Handle(), &ps)) {
          PaintToWindow(pdc);
          EndPaint(Handle(), &ps);
        }
      }
      msg.Result = 0;
      return;
    }
    case WM_PRINT:
    case WM_PRINTCLIENT:
      // Clears Suspended before painting into the supplied DC.
      d.Suspended = false;
      PaintToWindow(reinterpret_cast<HDC>(msg.WParam));
      return;
    case WM_ERASEBKGND:
      // Erasing is swallowed: the cache copy covers the whole window.
      msg.Result = 1;
      return;
    case WM_NCPAINT:
    case WM_ENABLE:
      msg.Result = 0;
      return;
    case BM_SETCHECK:
      // The platform's check message is swallowed; the fade is stopped only while its step has not
      // passed the step count.
      if (fade_ && fade_->Step <= fade_->StepCount) StopFade(fade_);
      msg.Result = 0;
      return;
    case CN_COMMAND:
      return;  // the state lives in State; clicks come through Toggle
    case WM_SETFOCUS:
      d.CommonWndProc(msg);
      TCheckBox::WndProc(msg);
      d.BackgroundChanged = true;
      // Repaints on focus only when no fade object exists.
      if (!fade_) RepaintNow();
      return;
    case WM_KILLFOCUS:
      StopFade(fade_);
      d.CommonWndProc(msg);
      TCheckBox::WndProc(msg);
      d.Focused = false;
      d.MouseAbove = false;
      // Losing focus mid-press clears pressed_, so the following key-up does not toggle.
      pressed_ = false;
      RepaintNow();
      return;
    case CM_ENABLEDCHANGED:
      if (!Enabled()) StopFade(fade_);
      d.CommonWndProc(msg);
      TCheckBox::WndProc(msg);
      RepaintNow();
      return;
    case CM_TEXTCHANGED:
      TCheckBox::WndProc(msg);
      // A caption change re-measures, then repaints.
      AdjustSize();
      RepaintNow();
      return;
    default:
      break;
  }
  if (d.CommonWndProc(msg)) return;
  TCheckBox::WndProc(msg);
}

}  // namespace wt
