/*
 * Draws a push button from its skin section: the window is owner-drawn, and each paint fills a
 * cache bitmap for the current state (0 normal, 1 hot or default, 2 pressed), copies it to the
 * window and hands a prepared window region over. Mouse messages start state fades, and the
 * forced_pressed_ and ignore_pushed_ flags let ButtonState report the look the platform is about
 * to show. A release during an unfinished press fade holds the pressed look for a short timer
 * before the release fade starts. Without a skin, CN_DRAWITEM paints a plain face in system
 * colours.
 */
#include "skin/controls/Button.h"

#include <algorithm>

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "platform/gdi/Gdi.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/User.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/BorderMask.h"
#include "skin/paint/SectionBackground.h"
#include "skin/paint/SkinText.h"
#include "skin/paint/primitives/ColorAdjust.h"

namespace wt {

namespace {

constexpr int kButtonKind = 93;
constexpr UINT_PTR kReleaseHoldTimer = 0x5348;  // the pressed look held before the release fade
constexpr UINT kReleaseHoldMs = 30;

}  // namespace

TsButton::TsButton(TComponent* owner)
    : TButton(owner), skin_data_(std::make_unique<TsCtrlSkinData>(this, kButtonKind)) {
  skin_data_->SetSkinSection(u"BUTTON");
  SetControlStyle(ControlStyle() - TControlStyle{csOpaque, csDoubleClicks});
  SetWordWrap(true);
}

TsButton::~TsButton() {
  StopButtonFade();
  if (HandleAllocated()) KillTimer(Handle(), kReleaseHoldTimer);
  // A region prepared but not yet handed to the window still belongs to this object.
  if (pending_region_) DeleteObject(pending_region_);
}

void TsButton::CreateParams(TCreateParams& params) {
  TButton::CreateParams(params);
  // The low four style bits select the button type; replacing them with BS_OWNERDRAW keeps every
  // other style bit and makes the window ask for owner drawing.
  params.Style = (params.Style & ~0xFu) | BS_OWNERDRAW;
}

bool TsButton::Skinned() const {
  return skin_data_->IsSkinned(true) && !ComponentState().Contains(csDesigning);
}

void TsButton::SetDown(bool on) {
  if (down_ == on) return;
  down_ = on;
  skin_data_->BackgroundChanged = true;
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
}

int TsButton::ButtonState() const {
  // Pressed when Down or forced; a pushed window counts as pressed only while the mouse is above
  // it or the left button is up, so dragging off a held button shows it unpressed.
  if (down_ || forced_pressed_) return 2;
  HWND window = HandleAllocated() ? const_cast<TsButton*>(this)->Handle() : nullptr;
  const bool pushed = window && !ignore_pushed_ && (SendMessageW(window, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
  if (pushed && (skin_data_->MouseAbove || GetKeyState(VK_LBUTTON) >= 0)) return 2;
  const bool default_style = window && (GetWindowLongW(window, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON;
  // Otherwise 1 for a default button, by flag or by window style, or for a hot one, else 0.
  if (default_flag_ || default_style || skin_data_->IsHot()) return 1;
  return 0;
}

SIZE TsButton::CaptionSize() {
  if (Caption().empty()) return SIZE{0, 0};
  TCanvas& canvas = skin_data_->CacheBitmap->Canvas();
  canvas.Font().Assign(&Font());
  RECT r{0, 0, Width(), 0};
  // Non-push styles measure against the width left beside the offset ButtonCaptionRect gives
  // command links, so the measured width equals that rectangle's width.
  if (Style != bsPushButton) r.right = Width() - 2 * ContentMargin - 32 - 6;
  DrawTextUnicode(canvas.Handle(), Caption(), r,
                  DT_CALCRECT | DT_CENTER | DT_EXPANDTABS | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE));
  return SIZE{r.right - r.left, r.bottom - r.top};
}

RECT TsButton::ButtonCaptionRect() {
  skin_data_->PrepareCache();
  const SIZE s = CaptionSize();
  RECT r{};
  if (Style == bsCommandLink) {
    r = RECT{32 + ContentMargin + 6, ContentMargin, Width() - ContentMargin, ContentMargin + s.cy};
  } else {
    // Centred one pixel wider on each side: width 75, height 23 and a 40 by 15 caption give left
    // 16, right 58, top 4, bottom 19; the pressed state then shifts it by (1, 1).
    r.left = (Width() - s.cx) / 2 - 1;
    r.right = r.left + s.cx + 2;
    r.top = (Height() - s.cy) / 2;
    r.bottom = Height() - r.top;
  }
  if (ButtonState() == 2) OffsetRect(&r, 1, 1);
  return r;
}

void TsButton::DrawButtonCaption(TCanvas& canvas, int state) {
  canvas.Font().Assign(&Font());
  canvas.Brush().SetStyle(bsClear);
  UINT flags = DT_CENTER | DT_VCENTER | DT_EXPANDTABS | (WordWrap() ? DT_WORDBREAK : 0);
  if (Style == bsCommandLink) flags = DT_WORDBREAK | DT_EXPANDTABS;
  const RECT r = ButtonCaptionRect();
  WriteTextInSkin(canvas, Caption(), Enabled() || Skinned(), state != 0, *skin_data_, flags, r);
  const TsGeneralData* section = skin_data_->Section();
  const bool focused = HandleAllocated() && GetFocus() == Handle();
  // Focus dots need the window focused and enabled, a caption, ShowFocus on both the button and
  // its section, and an active skin.
  if (focused && Enabled() && !Caption().empty() && ShowFocus && Skinned() && section && section->ShowFocus) {
    RECT f = r;
    InflateRect(&f, FocusMargin, FocusMargin);
    DrawFocusDots(canvas, f, GetSysColor(COLOR_BTNFACE), 0);
  }
}

void TsButton::PrepareButtonCache() {
  TsCommonData& d = *skin_data_;
  const ParentBackground background = d.GetParentBackground();
  parent_gave_image_ = background.Ready;
  d.PrepareCache();
  PixelBitmap& cache = d.CacheBitmap->Pixels();
  d.CacheBitmap->Canvas().Font().Assign(&Font());
  const TsGeneralData* section = d.Section();
  // The state is clamped to the states the section has: with States 2 a pressed button paints as
  // hot (1), and with no section it paints as 0.
  const int state = std::min(ButtonState(), std::max(0, (section ? section->States : 1) - 1));
  PaintControlBackground(d, background, state, cache, POINT{Left(), Top()}, RECT{0, 0, Width(), Height()});
  // A new region is prepared only while no animation or fade runs; during them the previous
  // pending region stays.
  if (!SkinAnimationRunning() && !Fading()) {
    if (pending_region_) DeleteObject(pending_region_);
    pending_region_ = CreateRectRgn(0, 0, Width(), Height());
  }
  const TsMaskData* mask = d.BorderMask();
  // A mask whose fill mode includes kFillHiddenInNormal paints no border in state 0.
  if (mask && (state != 0 || (mask->FillMode & kFillHiddenInNormal) == 0)) {
    // During a fade the mask is painted with no region to update.
    PaintBorderMaskShaped(cache, Fading() ? nullptr : pending_region_, true, state, *mask);
  }
  if (d.HUEOffset() != 0) ChangeBitmapHue(&cache, d.HUEOffset());
  if (d.Saturation() != 0) ChangeBitmapSaturation(&cache, d.Saturation());
  DrawButtonCaption(d.CacheBitmap->Canvas(), state);
  if (!Enabled()) {
    TsCommonData* data = &d;
    // The colour is fetched from the owner control through GetColor only when the helper calls the
    // lambda.
    ApplyDisabledLook(cache, DisabledKind,
                      [data] { return static_cast<COLORREF>(SendSkinCommand(data->OwnerControl(), SkinCode::GetColor)); },
                      POINT{Left(), Top()}, background);
  }
  // The cache now matches the state, so the flag that state changes set is cleared.
  d.BackgroundChanged = false;
}

// Invalidates, on the parent, the old rectangle's top-right, bottom-right and bottom-left corners
// as large as the mask margins; skipped when the parent supplied the background image.
void TsButton::InvalidateOldCorners(const RECT& old) {
  const TsMaskData* mask = skin_data_->BorderMask();
  if (!mask || !Parent() || !Parent()->HandleAllocated() || parent_gave_image_) return;
  const int wr = mask->EffectiveMarginRight(), wb = mask->EffectiveMarginBottom(), wl = mask->EffectiveMarginLeft();
  const RECT corners[] = {
      {old.right - wr, old.top, old.right, old.top + mask->EffectiveMarginTop()},  // top-right
      {old.right - wr, old.bottom - wb, old.right, old.bottom},                    // bottom-right
      {old.left, old.bottom - wb, old.left + wl, old.bottom},                      // bottom-left
  };
  for (const RECT& r : corners) InvalidateRect(Parent()->Handle(), &r, TRUE);
}

void TsButton::HandOverRegion(bool redraw) {
  if (!pending_region_ || !HandleAllocated()) return;
  // The same shape as now changes nothing; handing it over again would only cost a redraw.
  HRGN current = CreateRectRgn(0, 0, 0, 0);
  const bool same = GetWindowRgn(Handle(), current) != RGN_ERROR && EqualRgn(current, pending_region_);
  DeleteObject(current);
  const RECT bounds = BoundsRect();
  // The shrink test compares with the bounds at the last handover; after RemoveSkin
  // (region_marker_) no corners are invalidated.
  const bool smaller = !region_marker_ && (bounds.right - bounds.left < applied_bounds_.right - applied_bounds_.left ||
                                           bounds.bottom - bounds.top < applied_bounds_.bottom - applied_bounds_.top);
  if (smaller) InvalidateOldCorners(applied_bounds_);
  applied_bounds_ = bounds;
  if (same && !redraw) {
    DeleteObject(pending_region_);
  } else {
    SetWindowRgn(Handle(), pending_region_, redraw ? TRUE : FALSE);  // the window owns it now
  }
  pending_region_ = nullptr;
  region_marker_ = false;
}

void TsButton::PaintButton(HDC dc) {
  TsCommonData& d = *skin_data_;
  // While a skin animation runs only painting into the print target goes ahead; a paint with no DC
  // is skipped.
  if (SkinAnimationRunning() && (dc == nullptr || dc != d.PrintTarget)) return;
  PAINTSTRUCT ps{};
  const bool own = dc == nullptr;
  // A null DC means the window's own paint cycle through BeginPaint and EndPaint.
  if (own) dc = BeginPaint(Handle(), &ps);
  if (!dc) return;
  d.Suspended = d.PaintingSuspended();
  if (!d.Suspended && !Fading()) {
    if (Parent()) {
      const RECT client = Parent()->ClientRect(), b = BoundsRect();
      // PartlyVisible records whether the parent's client area clips the button.
      d.PartlyVisible = b.left < client.left || b.top < client.top || b.right > client.right || b.bottom > client.bottom;
    }
    // A region after RemoveSkin, or a skin still loading, is handed over with a redraw.
    const bool redraw = region_marker_ || SkinLoading();
    PrepareButtonCache();
    const TsGeneralData* section = d.Section();
    const int state = std::min(ButtonState(), std::max(0, (section ? section->States : 1) - 1));
    RefreshCorners(d, state);
    // Painting into the print target, and design time, leave the window region alone.
    if (dc != d.PrintTarget && !ComponentState().Contains(csDesigning)) HandOverRegion(redraw);
    const int saved = SaveDC(dc);
    BitBlt(dc, 0, 0, Width(), Height(), d.CacheBitmap->Canvas().Handle(), 0, 0, SRCCOPY);
    RestoreDC(dc, saved);
  }
  if (own) EndPaint(Handle(), &ps);
}

void TsButton::StartButtonFade(TacAnimatEvent event, bool halve) {
  StartFade(fade_, *skin_data_, halve, 1, FadeAllowed(event, AnimatEvents, skin_data_->EffectiveManager()));
}

void TsButton::StartReleaseFade() {
  TsCommonData& d = *skin_data_;
  d.Suspended = false;
  d.BackgroundChanged = false;
  ignore_pushed_ = true;  // the platform un-pushes the button right after this
  StartButtonFade(aeMouseUp, true);
  ignore_pushed_ = false;
}

// Mouse input of a skinned, enabled button; true when the message is fully handled.
bool TsButton::HandleMouse(TMessage& msg) {
  TsCommonData& d = *skin_data_;
  switch (msg.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      d.Suspended = false;
      mouse_pressed_ = true;
      // Only the left button starts the press fade, and a Down button gets none; an earlier
      // release-hold timer is cancelled first.
      if (msg.Msg != WM_RBUTTONDOWN && msg.Msg != WM_MBUTTONDOWN && !down_) {
        if (HandleAllocated()) KillTimer(Handle(), kReleaseHoldTimer);
        d.Suspended = d.PaintingSuspended();
        d.BackgroundChanged = false;
        forced_pressed_ = true;  // the platform pushes the button right after this
        StartButtonFade(aeMouseDown, true);
        forced_pressed_ = false;
      }
      return false;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (!mouse_pressed_) return true;  // pressed elsewhere: no click, nothing at all
      mouse_pressed_ = false;
      // Right and middle releases only clear the pressed flag.
      if (msg.Msg != WM_LBUTTONUP) return false;
      if (fade_ && fade_->Step < fade_->StepCount) {
        // The press fade is still under way: show the pressed look whole, hold it, then fade.
        fade_->SetEnabled(false);
        d.BackgroundChanged = true;
        forced_pressed_ = true;
        if (HDC dc = GetDC(Handle())) {
          PaintButton(dc);
          ReleaseDC(Handle(), dc);
        }
        forced_pressed_ = false;
        SetTimer(Handle(), kReleaseHoldTimer, kReleaseHoldMs, nullptr);
      } else {
        StartReleaseFade();
      }
      return false;
    case CM_MOUSEENTER:
      // Repeated enter messages are ignored, so the fade starts once per entry.
      if (d.MouseAbove) return false;
      OnMouseEnter(this);
      d.MouseAbove = true;
      d.BackgroundChanged = false;
      StartButtonFade(aeMouseEnter, false);
      return false;
    case CM_MOUSELEAVE:
      OnMouseLeave(this);
      d.MouseAbove = false;
      d.BackgroundChanged = false;
      StartButtonFade(aeMouseLeave, false);
      return false;
    default:
      return false;
  }
}

void TsButton::DrawPlain(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0 || down_;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &r, face);
  DeleteObject(face);
  HBRUSH edge = CreateSolidBrush(GetSysColor((item.itemState & ODS_FOCUS) ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
  FrameRect(dc, &r, edge);
  DeleteObject(edge);
  const int mode = SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  HGDIOBJ old = SelectObject(dc, Font().Handle());
  if (pressed) OffsetRect(&r, 1, 1);
  const UINT flags = DT_CENTER | DT_EXPANDTABS | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
  RECT m = r;
  DrawTextW(dc, Caption(), &m, flags | DT_CALCRECT);
  // With word wrap DT_VCENTER has no effect, so the measured height centres the text: a 23-high
  // rectangle with 15-high text moves down 4.
  if (WordWrap()) OffsetRect(&r, 0, ((r.bottom - r.top) - (m.bottom - m.top)) / 2);
  DrawTextW(dc, Caption(), &r, flags);
  SelectObject(dc, old);
  SetBkMode(dc, mode);
}

void TsButton::WndProc(TMessage& msg) {
  TsCommonData& d = *skin_data_;
  // Skin commands are handled whether or not the button is skinned.
  if (msg.Msg == SkinCommand) {
    switch (SkinCommandCode(msg.WParam)) {
      case SkinCode::SetNewSkin:
      case SkinCode::RefreshSkin:
        // A running fade is stopped before the common handler applies the new or refreshed skin.
        StopButtonFade();
        d.CommonWndProc(msg);
        if (SkinCommandCode(msg.WParam) == SkinCode::RefreshSkin && HandleAllocated())
          InvalidateRect(Handle(), nullptr, FALSE);
        return;
      case SkinCode::RemoveSkin:
        StopButtonFade();
        d.CommonWndProc(msg);
        if (HandleAllocated()) {
          SetWindowRgn(Handle(), nullptr, TRUE);
          // Dropping the region and setting region_marker_ makes the next paint set its region
          // with a redraw and skip corner invalidation.
          region_marker_ = true;
        }
        return;
      case SkinCode::IsSkinnedQuery:
        // Answering 1 makes AskSkinned true, so broadcasts send to this window directly.
        msg.Result = 1;
        return;
      case SkinCode::StopFading: {
        const bool was_fading = fade_ != nullptr;
        StopButtonFade();
        // The last frame is the blend with weight 0; the window now shows the look itself.
        if (was_fading && HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
        msg.Result = 0;
        return;
      }
      case SkinCode::PrepareImage:
        PrepareButtonCache();
        msg.Result = 0;
        return;
      case SkinCode::ShowFadeFrame:
        // Any pending region is dropped; a later paint outside a fade prepares a fresh one.
        if (pending_region_) {
          DeleteObject(pending_region_);
          pending_region_ = nullptr;
        }
        msg.Result = 0;
        return;
      case SkinCode::ResumePainting:
        if (Skinned() && d.Suspended && !d.PaintingSuspended()) {
          d.Suspended = false;
          InvalidateRect(Handle(), nullptr, FALSE);
        }
        msg.Result = 0;
        return;
      case SkinCode::SetPaintNow:
        if (d.PaintNow) PrepareButtonCache();
        // SetPaintNow then falls through to the common handler after the cache is refreshed.
        break;
      default:
        break;
    }
    if (d.CommonWndProc(msg)) return;
    TButton::WndProc(msg);
    return;
  }
  const bool skinned = Skinned();
  // Mouse messages of a skinned, enabled button go through HandleMouse; a true result keeps the
  // base class from seeing them, as for a release whose press began elsewhere.
  if (skinned && Enabled()) {
    const bool mouse = msg.Msg == WM_LBUTTONDOWN || msg.Msg == WM_LBUTTONDBLCLK || msg.Msg == WM_RBUTTONDOWN ||
                       msg.Msg == WM_MBUTTONDOWN || msg.Msg == WM_LBUTTONUP || msg.Msg == WM_RBUTTONUP ||
                       msg.Msg == WM_MBUTTONUP || msg.Msg == CM_MOUSEENTER || msg.Msg == CM_MOUSELEAVE;
    if (mouse) {
      if (HandleMouse(msg)) return;
      TButton::WndProc(msg);
      return;
    }
  }
  switch (msg.Msg) {
    case WM_PAINT:
      if (!skinned) break;
      PaintButton(reinterpret_cast<HDC>(msg.WParam));
      msg.Result = 0;
      return;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      if (!skinned) break;
      PaintButton(reinterpret_cast<HDC>(msg.WParam));
      msg.Result = 0;
      return;
    case WM_ERASEBKGND:
      // Erasing is always suppressed; both painting paths fill the whole rectangle.
      msg.Result = 1;
      return;
    case WM_TIMER:
      if (msg.WParam != kReleaseHoldTimer) break;
      KillTimer(Handle(), kReleaseHoldTimer);
      // The hold ends and the release fade starts, unless the button lost its skin or was disabled
      // meanwhile.
      if (skinned && Enabled()) StartReleaseFade();
      return;
    case CN_DRAWITEM:
      // A skinned button is drawn by WM_PAINT, so the owner-draw request is only acknowledged.
      if (!skinned) DrawPlain(*reinterpret_cast<const DRAWITEMSTRUCT*>(msg.LParam));
      msg.Result = 1;
      return;
    case CN_BASE + WM_MEASUREITEM:
      if (auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(msg.LParam)) {
        m->itemWidth = static_cast<UINT>(Width());
        m->itemHeight = static_cast<UINT>(Height());
      }
      msg.Result = 1;
      return;
    case BM_SETSTYLE: {
      // The dialog manager marks the default button this way; the window stays owner-drawn.
      const bool now_default = (msg.WParam & 0xF) == BS_DEFPUSHBUTTON;
      if (now_default != default_flag_) {
        default_flag_ = now_default;
        d.BackgroundChanged = true;
        // LParam is the redraw flag of BM_SETSTYLE.
        if (msg.LParam && HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
      }
      msg.Result = 0;
      return;
    }
    case WM_ENABLE:
      // A skinned button swallows WM_ENABLE; its repaint comes with CM_ENABLEDCHANGED.
      if (skinned) {
        msg.Result = 0;
        return;
      }
      break;
    case CM_ENABLEDCHANGED:
      // Disabling cancels fades, the hold timer and a pending press, so a later release is
      // swallowed.
      if (!Enabled()) {
        StopButtonFade();
        if (HandleAllocated()) KillTimer(Handle(), kReleaseHoldTimer);
        mouse_pressed_ = false;
      }
      d.CommonWndProc(msg);
      TButton::WndProc(msg);
      d.BackgroundChanged = true;
      if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
      return;
    case WM_SETFOCUS:
      if (!skinned || !Enabled()) break;
      d.CommonWndProc(msg);
      TButton::WndProc(msg);
      if (Fading()) {
        // A running fade advances one step instead of a full repaint.
        fade_->FadeStep();
      } else {
        d.Invalidate();
      }
      return;
    case WM_KILLFOCUS:
      if (!skinned || !Enabled()) break;
      StopButtonFade();
      TButton::WndProc(msg);
      d.CommonWndProc(msg);
      d.Focused = false;
      d.Invalidate();
      return;
    case WM_KEYUP:
      // Releasing Space un-pushes the button, so the cache is marked stale and repainted.
      if (skinned && msg.WParam == VK_SPACE) {
        TButton::WndProc(msg);
        d.BackgroundChanged = true;
        if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
        return;
      }
      break;
    case WM_MOVE:
      if (skinned) {
        const TsGeneralData* s = d.Section();
        // A see-through section (Transparency, or HotTransparency while hot) shows the parent
        // behind it, which changes with position, so a move repaints.
        if (s && (s->Transparency != 0 || (d.IsHot() && s->HotTransparency != 0))) {
          d.BackgroundChanged = true;
          if (HandleAllocated()) InvalidateRect(Handle(), nullptr, FALSE);
        }
      }
      break;
    default:
      break;
  }
  if (d.CommonWndProc(msg)) return;
  TButton::WndProc(msg);
}

}  // namespace wt
