/*
 * Puts a skinned frame around a form by taking over the form's WindowProc and keeping the old one
 * to restore later. The provider works in one of two modes. In-frame mode paints a frame image,
 * copies it into the window's non-client area and clips the skin's corners with a window region.
 * Extended mode lets a TacBorderForm draw the frame and shadow, and the form's region is cut to
 * the extended rectangle. FullInit looks up the sections, the system menu and the caption buttons,
 * and must run before drawing; a deferred provider runs it on its first hit test, non-client paint
 * or show. All caption buttons share one hot or pressed state through hot_code_ and a file-wide
 * pressed flag.
 */
#include "skin/frame/SkinProvider.h"

#include <algorithm>
#include <vector>

#include "framework/Exceptions.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/user/Cursor.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timer.h"
#include "platform/user/User.h"
#include "platform/user/WindowPos.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/common/BackgroundInfo.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/BorderForm.h"
#include "skin/frame/BorderGeometry.h"
#include "skin/frame/ShadowTemplates.h"
#include "skin/frame/SystemMenu.h"
#include "skin/frame/TitleButtonFade.h"
#include "skin/frame/TitleHint.h"

namespace wt {

namespace {

// Shared by all providers. Press sets it and SetHot and Release clear it, so a button-up acts only
// after a button-down on a caption button.
bool g_pressed_on_button = false;
// The number of steps in a hot fade-in or fade-out; a press jumps to its look in one step.
constexpr int kFadeSteps = 10;
// A timer id of the form's own window that the framework does not use.
constexpr UINT_PTR kIconMenuTimer = 0xAC17;

// Every live provider, in creation order. Of searches it linearly, and the destructor removes its
// own entry.
std::vector<TsSkinProvider*>& Providers() {
  static std::vector<TsSkinProvider*> list;
  return list;
}

TCustomForm* RequireForm(TComponent* owner) {
  auto* form = dynamic_cast<TCustomForm*>(owner);
  // This throws while form_ is being initialised, before the constructor body replaces the form's
  // window procedure.
  if (!form) throw EAbort(u"TsSkinProvider component may be used with forms only!");
  return form;
}

}  // namespace

TsSkinProvider::TsSkinProvider(TComponent* owner, bool deferred)
    : TComponent(owner), form_(RequireForm(owner)), deferred_(deferred) {
  SetName(u"sSkinProvider");
  // The old procedure is kept before the new one is set; the destructor puts it back.
  prev_proc_ = form_->WindowProc();
  form_->SetWindowProc([this](TMessage& m) { WindowProc(m); });
  frame_image_.SetPixelFormat(pf32bit);
  Providers().push_back(this);
  RegisterSkinnedForm(form_);
  // A deferred provider turns off the global colour and the skin-list menu, and waits for its
  // first hit test, paint or show to run FullInit.
  if (deferred_) {
    UseGlobalColor = false;
    MakeSkinMenu = false;
  }
}

TsSkinProvider::~TsSkinProvider() {
  FreeButtonAnimations();
  border_.reset();
  std::erase(Providers(), this);
  // While the form itself goes, its parts below TComponent are gone already: leave them alone.
  if (form_->ComponentState().Contains(csDestroying)) return;
  UnregisterSkinnedForm(form_);
  form_->SetWindowProc(prev_proc_);
  // WS_SYSMENU is put back only if ApplySysMenuRule had taken it off.
  if (sys_menu_removed_ && form_->HandleAllocated()) {
    SetWindowLongPtrW(form_->Handle(), GWL_STYLE, GetWindowLongPtrW(form_->Handle(), GWL_STYLE) | WS_SYSMENU);
  }
}

TsSkinProvider* TsSkinProvider::Of(TCustomForm* form) {
  for (TsSkinProvider* p : Providers())
    if (p->form_ == form) return p;
  return nullptr;
}

TsSkinManager* TsSkinProvider::Manager() const { return DefaultManager(); }

bool TsSkinProvider::PressedOnButton() { return g_pressed_on_button; }

// ---- Metrics

FrameSkinValues TsSkinProvider::SkinValues() const {
  const TsSkinManager* m = Manager();
  // Without a manager, every skin value is left at its default.
  return m ? FrameSkinValues::From(m->SkinGlobals()) : FrameSkinValues{};
}

FrameWindowFacts TsSkinProvider::WindowFacts() const {
  FrameWindowFacts f;
  f.BorderStyle = form_->BorderStyle();
  f.MdiChild = form_->FormStyle() == fsMDIChild;
  // MainForm is always true for a provider's form.
  f.MainForm = true;
  if (form_->HandleAllocated()) {
    HWND h = form_->Handle();
    f.Style = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_STYLE));
    f.Minimized = IsIconic(h) != FALSE;
    f.Maximized = IsZoomed(h) != FALSE;
    RECT w{}, c{};
    GetWindowRect(h, &w);
    GetClientRect(h, &c);
    f.WindowWidth = RectWidth(w);
    f.WindowHeight = RectHeight(w);
    f.ClientWidth = c.right;
    f.ClientHeight = c.bottom;
  } else {
    f.WindowWidth = form_->Width();
    f.WindowHeight = form_->Height();
  }
  return f;
}

FrameMetrics TsSkinProvider::Metrics() const {
  FrameMode mode;
  mode.Extended = Extended();
  mode.Shadow = CurrentShadowTemplates().Margins;
  mode.UseSysCaptionHeight = use_sys_caption_height_;
  return ComputeFrameMetrics(SkinValues(), WindowFacts(), mode);
}

POINT TsSkinProvider::FramePoint(POINT screen) const {
  RECT w{};
  if (form_->HandleAllocated()) GetWindowRect(form_->Handle(), &w);
  // The screen point becomes window-relative, then in extended mode it is shifted by the border
  // form's offsets. The result is the frame point that Release tests against the button bounds.
  POINT p{screen.x - w.left, screen.y - w.top};
  if (border_) {
    p.x += border_->LeftOffset();
    p.y += border_->TopOffset();
  }
  return p;
}

RECT TsSkinProvider::IconRect() const {
  const FrameMetrics m = Metrics();
  // The icon is a square sized from the extended caption height.
  const int size = IconSizeRule(m.CaptionHeightExt);
  return CaptionIconRect(m, SkinValues(), WindowFacts(), Extended(), size, size);
}

namespace {

TitleButtonPlace PlaceOf(const TsSkinProvider& p, const FrameMetrics& m) {
  TitleButtonPlace place;
  place.Metrics = m;
  place.Skin = p.SkinValues();
  place.BorderStyle = p.Form()->BorderStyle();
  place.Extended = p.Extended();
  place.Maximized = p.Form()->HandleAllocated() && IsZoomed(p.Form()->Handle());
  place.StateMaximized = p.Form()->WindowState() == wsMaximized;
  place.Composition = GetWindowHost().CompositionEnabled();
  place.BorderTopOffset = p.BorderForm() ? p.BorderForm()->TopOffset() : 0;
  return place;
}

}  // namespace

int TsSkinProvider::ButtonsWidth() const {
  return wt::ButtonsWidth(buttons_, PlaceOf(*this, Metrics()), sys_menu_removed_);
}

int TsSkinProvider::CaptionButtonHit(POINT framePoint, int none) const {
  // Without a system menu no button can be hit, and the given default is returned.
  if (!system_menu_) return none;
  return wt::CaptionButtonHit(buttons_, framePoint, system_menu_->Rules(), none);
}

// ---- Initialisation

void TsSkinProvider::ApplySysMenuRule() {
  if (!form_->HandleAllocated()) return;
  HWND h = form_->Handle();
  auto style = GetWindowLongPtrW(h, GWL_STYLE);
  // This acts only if the window has WS_SYSMENU now or the provider removed it earlier. Once set,
  // sys_menu_removed_ stays true, so a later call can put the style back when Dressing turns
  // false.
  if ((style & WS_SYSMENU) || sys_menu_removed_) {
    // Without the skin's frame section the system frame shows, with the system's buttons.
    SetWindowLongPtrW(h, GWL_STYLE, Dressing() ? style & ~static_cast<LONG_PTR>(WS_SYSMENU) : style | WS_SYSMENU);
    sys_menu_removed_ = true;
  }
}

void TsSkinProvider::InitCaptionButtons() {
  const TsSkinManager* manager = Manager();
  // The buttons are reset first. A skin without GLOBALINFO then leaves every button with no image,
  // keeping only the help flag.
  buttons_ = CaptionButtons{};
  buttons_.HelpIcon = form_->BorderIcons().Contains(biHelp);
  if (!manager || manager->Model().Indices.GlobalInfo < 0) return;
  const SkinModel& model = manager->Model();
  const int global = model.Indices.GlobalInfo;
  auto find = [&](const char16_t* name) { return model.GetMaskIndex(global, u"GLOBALINFO", name); };
  const SystemMenuRules rules = system_menu_ ? system_menu_->Rules() : SystemMenuRules{};
  // The close-only image set is chosen when there is no system menu, or when neither minimise nor
  // maximise is visible.
  const bool closeAlone = !system_menu_ || (!rules.VisibleMax && !rules.VisibleMin);
  ButtonImageNames names = ChooseButtonImages(form_->BorderStyle(), closeAlone, [&](const char16_t* n) { return find(n) >= 0; });
  // Slot i gets codes[i], so this order decides which slot each standard hit code lives in.
  const int codes[] = {HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP};
  for (int i = 0; i < kCaptionButtonCount; ++i) {
    CaptionButtonState& b = buttons_[i];
    b.HitCode = codes[i];
    b.Aligned = names.Aligned[static_cast<size_t>(i)];
    b.ImageIndex = find(names.Name[static_cast<size_t>(i)]);
    if (b.ImageIndex >= 0) {
      const TsMaskData& item = model.SkinMaskTable[static_cast<size_t>(b.ImageIndex)];
      // A mask image holds its states side by side. For example, a 90-pixel-wide image with 3
      // states gives 30-pixel buttons; a StateCount of 0 counts as 1.
      b.Frames = std::max<int>(1, item.StateCount);
      b.Width = item.Width() / b.Frames;
      // Only the close image sets the button height. Its height is split into MaskRows + 1 equal
      // rows; for example, 2 rows in a 60-pixel image give 20.
      if (i == cbClose) buttons_.Height = item.MaskRows > 0 ? item.Height() / (item.MaskRows + 1) : item.Height();
    }
  }
  DecideShownButtons(buttons_, rules);
  // The user buttons: the "TITLEBUTTON" image (unless a button does without) and the glyph.
  const int titleImage = find(u"TITLEBUTTON");
  for (int i = 0; i < TitleButtons.Count(); ++i) {
    TsTitleButton* t = TitleButtons.Items(i);
    CaptionButtonState u;
    // User buttons get hit codes from kUserButtonHitBase upward, by position. ButtonIndexOf maps
    // these back to indexes after the standard slots.
    u.HitCode = kUserButtonHitBase + i;
    u.Aligned = names.Aligned[cbClose];
    u.ImageIndex = t->UseSkinData() ? titleImage : -1;
    int frameWidth = kMissingButtonSize;
    if (u.ImageIndex >= 0) {
      const TsMaskData& item = model.SkinMaskTable[static_cast<size_t>(u.ImageIndex)];
      u.Frames = std::max<int>(1, item.StateCount);
      frameWidth = item.Width() / u.Frames;
    }
    // A button is at least its glyph width plus 2. For example, a 16-pixel glyph with a 14-pixel
    // frame gives a width of 18.
    u.Width = std::max(frameWidth, t->Glyph().Width() + 2);
    u.Shown = t->Visible();
    u.Enabled = t->Enabled();
    buttons_.User.push_back(u);
  }
}

void TsSkinProvider::FullInit() {
  TsSkinManager* manager = Manager();
  if (!manager || !manager->Active()) return;
  if (!system_menu_) {
    // The system menu is made once and asks the provider, through the callback, whether WS_SYSMENU
    // was removed.
    system_menu_ = new TsSystemMenu(this, form_, [this] { return sys_menu_removed_; });
  }
  const SkinModel& model = manager->Model();
  frame_section_ = model.GetSkinIndex(SkinSection);
  title_section_ = model.GetSkinIndex(TitleSkin.empty() ? u"FORMTITLE" : TitleSkin);
  caption_section_ = model.GetSkinIndex(u"CAPTION");
  // The style rule runs before the menu refresh, which reads sys_menu_removed_ through the
  // callback. The buttons are built last, from the refreshed menu's rules.
  ApplySysMenuRule();
  system_menu_->RefreshSystemMenu(false);
  InitCaptionButtons();
  // The plain standard controls on the form take the skin too (the direction check box).
  if (!adapter_) adapter_ = std::make_unique<TacCtrlAdapter>(form_, manager);
  adapter_->Scan();
  region_changed_ = true;
  changed_ = true;
  initialised_ = true;
  deferred_ = false;
  // Extended mode starts only for a visible window; a hidden form gets it on WM_SHOWWINDOW.
  if (form_->HandleAllocated() && IsWindowVisible(form_->Handle())) SetExtended(true);
}

void TsSkinProvider::SetExtended(bool on) {
  TsSkinManager* manager = Manager();
  // Every condition must hold, including a top-level, non-MDI form with a frame, so a request to
  // turn the mode on may leave it off.
  const bool allowed = on && manager && manager->Active() && manager->ExtendedBorders() &&
                       CurrentSkinManagerHost().LayeredWindowsAvailable() && Metrics().HasFrame && Dressing() &&
                       AllowExtBorders && form_->Parent() == nullptr && form_->FormStyle() != fsMDIChild;
  // Nothing is rebuilt when the mode would not change.
  if (allowed == Extended()) return;
  FreeButtonAnimations();
  if (allowed) {
    border_ = std::make_unique<TacBorderForm>(*this);
  } else {
    border_.reset();
  }
  changed_ = true;
  region_changed_ = true;
  InitCaptionButtons();
  // The region and buttons are rebuilt to match the new mode before the border form is first
  // drawn.
  UpdateRegion();
  if (border_) border_->UpdateBorder(true);
}

// ---- Region and showing

void TsSkinProvider::UpdateRegion() {
  if (!form_->HandleAllocated()) return;
  // The flag is cleared before any of the three outcomes, so WM_NCPAINT does nothing more here
  // until something marks the region again.
  region_changed_ = false;
  HWND h = form_->Handle();
  const FrameMetrics m = Metrics();
  const FrameWindowFacts facts = WindowFacts();
  if (Extended()) {
    RECT r = ExtendedFormRegion(m, facts, use_sys_caption_height_);
    // The system owns a region once SetWindowRgn takes it, so no region handed over here is
    // deleted.
    SetWindowRgn(h, CreateRectRgn(r.left, r.top, r.right, r.bottom), TRUE);
    return;
  }
  TsSkinManager* manager = Manager();
  if (!manager || !manager->Active() || frame_section_ < 0 || !DrawNonClientArea || !m.HasFrame ||
      form_->Parent() != nullptr) {
    // A null region removes the clipping, and the system draws the whole window.
    SetWindowRgn(h, nullptr, TRUE);
    return;
  }
  // In-frame mode: a maximised window loses the system border that lies off the screen; any
  // other keeps its whole rectangle but the masks' key corner pixels.
  if (facts.Maximized && !facts.MdiChild) {
    // For example, with SysBorderWidth 8, a 1936-wide window keeps x from 8 to 1928.
    SetWindowRgn(h,
                 CreateRectRgn(m.SysBorderWidth, m.FrameBorderYPlain, facts.WindowWidth - m.SysBorderWidth,
                               facts.WindowHeight - m.FrameBorderYPlain),
                 TRUE);
    return;
  }
  // Starts from the whole frame width and removes the one-pixel-high corner runs row by row. Each
  // cut is deleted right after combining, and the combined region is handed to the system.
  HRGN region = CreateRectRgn(0, 0, m.Width, facts.WindowHeight);
  for (const CornerRun& run : FrameCornerRuns(manager->Model(), Corners(m))) {
    HRGN cut = CreateRectRgn(run.Left, run.Y, run.Right, run.Y + 1);
    CombineRgn(region, region, cut, RGN_DIFF);
    DeleteObject(cut);
  }
  SetWindowRgn(h, region, TRUE);
}

void TsSkinProvider::UpdateBorder(bool repaint) {
  if (border_) border_->UpdateBorder(repaint);
}

void TsSkinProvider::RepaintFrame() {
  // Marks the image stale, so the next in-frame show rebuilds it.
  changed_ = true;
  if (Extended()) {
    UpdateBorder(true);
    return;
  }
  ShowImageInFrame();
}

void TsSkinProvider::ShowImageInFrame() {
  if (!form_->HandleAllocated() || !DrawNonClientArea || frame_section_ < 0) return;
  // The image is rebuilt only when it is marked changed or is empty.
  if (changed_ || frame_image_.Pixels().Empty()) PaintFrameImage();
  HWND h = form_->Handle();
  HDC dc = GetWindowDC(h);
  if (!dc) return;
  const FrameMetrics m = Metrics();
  HDC src = frame_image_.Canvas().Handle();
  const int top = m.ClientOffsetY, left = m.ClientOffsetX;
  const int w = m.Width, hgt = m.Height;
  // The bottom border is the window height minus the top offset minus the client height; for
  // example, 600 - 30 - 562 = 8.
  const int bottom = hgt - top - WindowFacts().ClientHeight;
  // Four blits copy only the top, left, right and bottom strips, so the client area is never
  // overwritten. The right strip uses the left offset as its width.
  BitBlt(dc, 0, 0, w, top, src, 0, 0, SRCCOPY);
  BitBlt(dc, 0, top, left, hgt - top, src, 0, top, SRCCOPY);
  BitBlt(dc, w - left, top, left, hgt - top, src, w - left, top, SRCCOPY);
  if (bottom > 0) BitBlt(dc, 0, hgt - bottom, w, bottom, src, 0, hgt - bottom, SRCCOPY);
  ReleaseDC(h, dc);
}

// ---- Title buttons

int TsSkinProvider::ButtonIndexOf(int code) const {
  // Standard buttons match by hit code only while shown. A user code maps to kCaptionButtonCount +
  // (code - kUserButtonHitBase). Hidden or unknown codes give -1.
  for (int i = 0; i < kCaptionButtonCount; ++i)
    if (buttons_[i].Shown && buttons_[i].HitCode == code) return i;
  const int user = code - kUserButtonHitBase;
  if (code >= kUserButtonHitBase && user < static_cast<int>(buttons_.User.size()) &&
      buttons_.User[static_cast<size_t>(user)].Shown)
    return kCaptionButtonCount + user;
  return -1;
}

CaptionButtonState& TsSkinProvider::ButtonAt(int index) {
  // The index must come from ButtonIndexOf, so it is non-negative and inside one of the two lists.
  return index < kCaptionButtonCount ? buttons_[index] : buttons_.User[static_cast<size_t>(index - kCaptionButtonCount)];
}

void TsSkinProvider::TitleButtonsChanged() {
  // The hot button is cleared first, while its index still matches the old buttons_.
  SetHot(0);
  user_animations_.clear();  // their buttons may have moved
  InitCaptionButtons();
  changed_ = true;
  if (form_->HandleAllocated() && IsWindowVisible(form_->Handle())) RepaintFrame();
}

void TsSkinProvider::SetHot(int code) {
  // A code that is already hot returns early, so repeated hit tests over the same button repaint
  // nothing. The pressed flag is cleared only when the hot button really changes.
  if (!DrawNonClientArea || code == hot_code_) return;
  g_pressed_on_button = false;
  const int old = ButtonIndexOf(hot_code_);
  hot_code_ = code;
  if (old >= 0) {
    ButtonAt(old).State = 0;
    if (old >= kCaptionButtonCount) HideTitleHint();
    RepaintButton(old);
  }
  const int now = ButtonIndexOf(code);
  if (now >= 0) {
    ButtonAt(now).State = 1;
    RepaintButton(now);
    // A user button's hint, below and right of the pointer.
    const TsTitleButton* t = now >= kCaptionButtonCount ? TitleButtons.Items(now - kCaptionButtonCount) : nullptr;
    POINT at{};
    if (t && !t->Hint.empty() && GetCursorPos(&at)) ShowTitleHint(t->Hint, POINT{at.x + 8, at.y + 16});
  }
}

void TsSkinProvider::Press(int code) {
  const int index = ButtonIndexOf(code);
  if (index < 0) return;
  const int old = ButtonIndexOf(hot_code_);
  if (old >= 0 && old != index) {
    ButtonAt(old).State = 0;
    if (old >= kCaptionButtonCount) HideTitleHint();
    RepaintButton(old);
  }
  // The maximise button can be pressed only when maximising is enabled, or when restoring is
  // enabled and the window is zoomed. Otherwise this returns after the old hot button has already
  // been cleared.
  if (index == cbMax && system_menu_) {
    const SystemMenuRules r = system_menu_->Rules();
    const bool zoomed = form_->HandleAllocated() && IsZoomed(form_->Handle());
    if (!(r.EnabledMax || (zoomed && r.EnabledRestore))) return;
  }
  hot_code_ = code;
  // States are 0 for normal, 1 for hot and 2 for pressed.
  ButtonAt(index).State = 2;
  RepaintButton(index);
  g_pressed_on_button = true;
  if (index >= kCaptionButtonCount) {
    TsTitleButton* t = TitleButtons.Items(index - kCaptionButtonCount);
    POINT at{};
    GetCursorPos(&at);
    // The user handler gets screen coordinates.
    if (t && t->OnMouseDown) t->OnMouseDown(t, mbLeft, TShiftState{}, at.x, at.y);
  }
}

void TsSkinProvider::Release(int code, POINT framePoint) {
  // A button-up without a preceding Press only clears the hot state.
  if (!g_pressed_on_button) {
    SetHot(0);
    return;
  }
  g_pressed_on_button = false;
  const int index = ButtonIndexOf(code);
  // Releasing over anything but the pressed button cancels the click.
  if (index < 0 || code != hot_code_) {
    SetHot(0);
    return;
  }
  HWND h = form_->Handle();
  // SC_CLOSE or a user handler may destroy the provider, so every use of it after a sent command
  // checks alive first.
  WeakRef<TComponent> alive(this);
  switch (code) {
    case HTCLOSE:
      // Close clears its state and animations before sending SC_CLOSE. It repaints only if the
      // window still exists and is visible, for example when closing was refused.
      buttons_[cbClose].State = 0;
      FreeButtonAnimations();
      hot_code_ = 0;
      SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
      if (alive && IsWindow(h) && IsWindowVisible(h)) RepaintButton(cbClose);
      return;
    case HTMINBUTTON:
      // Minimise acts only when the release point is still inside the minimise button's bounds.
      if (!PtInRect(&buttons_[cbMin].Bounds, framePoint)) return;
      SetHot(0);
      SendMessageW(h, WM_SYSCOMMAND, IsIconic(h) ? SC_RESTORE : SC_MINIMIZE, 0);
      if (alive) changed_ = true;
      return;
    case HTMAXBUTTON:
      SetHot(0);
      SendMessageW(h, WM_SYSCOMMAND, IsZoomed(h) ? SC_RESTORE : SC_MAXIMIZE, 0);
      if (alive && system_menu_) system_menu_->RefreshSystemMenu(false);
      return;
    case HTHELP:
      SendMessageW(h, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
      if (alive) SetHot(0);
      return;
    default:
      if (index >= kCaptionButtonCount) {
        TsTitleButton* t = TitleButtons.Items(index - kCaptionButtonCount);
        POINT at{};
        GetCursorPos(&at);
        if (t && t->OnMouseUp) t->OnMouseUp(t, mbLeft, TShiftState{}, at.x, at.y);
        if (!alive) return;
      }
      SetHot(0);
  }
}

void TsSkinProvider::RepaintButton(int index) {
  if (index < 0 || !form_->HandleAllocated() || !IsWindowVisible(form_->Handle())) return;
  // User buttons of an in-frame form have no animation; the whole frame image is rebuilt and shown
  // instead.
  if (index >= kCaptionButtonCount && !Extended()) {
    // User buttons of an in-frame form show their state in the frame image itself.
    changed_ = true;
    RepaintFrame();
    return;
  }
  CaptionButtonState& b = ButtonAt(index);
  auto& anim = AnimationSlot(index);
  if (Extended()) {
    // Extended forms animate: hot fades in over kFadeSteps, pressed jumps in one step, and normal
    // fades out. A finished animation frees its slot at once.
    if (!anim) anim = std::make_unique<TacSBAnimation>(*this, index);
    if (b.State == 1) anim->Start(1, kFadeSteps, true);
    else if (b.State == 2) anim->Start(2, 1, true);
    else anim->Start(0, kFadeSteps, false);
    if (anim->Finished()) anim.reset();
    return;
  }
  // In-frame forms repaint the button straight into the frame image and the window.
  PaintButton(frame_image_.Pixels(), b, b.State);
  ShowImageInFrame();
}

std::unique_ptr<TacSBAnimation>& TsSkinProvider::AnimationSlot(int index) {
  if (index < kCaptionButtonCount) return animations_[index];
  const size_t user = static_cast<size_t>(index - kCaptionButtonCount);
  // User slots grow on demand. For example, kCaptionButtonCount + 2 on an empty list resizes it to
  // 3.
  if (user >= user_animations_.size()) user_animations_.resize(user + 1);
  return user_animations_[user];
}

const TacSBAnimation* TsSkinProvider::Animation(int index) const {
  if (index < 0) return nullptr;
  if (index < kCaptionButtonCount) return animations_[index].get();
  const size_t user = static_cast<size_t>(index - kCaptionButtonCount);
  // Const access never grows the list; an index past it gives nullptr.
  return user < user_animations_.size() ? user_animations_[user].get() : nullptr;
}

void TsSkinProvider::ReleaseAnimation(int index) {
  if (index >= 0) AnimationSlot(index).reset();
}

void TsSkinProvider::FreeButtonAnimations() {
  for (auto& a : animations_) a.reset();
  user_animations_.clear();
}

// ---- System menu

void TsSkinProvider::ShowSystemMenu(int x, int y) {
  // The hot button is cleared and the menu's items and skin list are refreshed before the popup.
  if (!system_menu_ || !form_->HandleAllocated()) return;
  SetHot(0);
  system_menu_->RefreshSystemMenu(false);
  system_menu_->UpdateSkinList(Manager(), MakeSkinMenu);
  WeakRef<TComponent> alive(this);
  system_menu_->Popup(x, y);
  (void)alive;
}

POINT TsSkinProvider::MenuPointBelowIcon() const {
  RECT w{};
  GetWindowRect(form_->Handle(), &w);
  const FrameMetrics m = Metrics();
  const RECT icon = IconRect();
  if (Extended()) {
    // Under the icon, at the frame's left edge.
    return POINT{w.left - border_->LeftOffset() + m.FrameRect.left, w.top - border_->TopOffset() + icon.bottom};
  }
  // In-frame forms open the menu below the caption: the window top plus the extended border, the
  // icon height and the plain border.
  return POINT{w.left + m.SysBorderWidth, w.top + m.FrameBorderYExt + RectHeight(icon) + m.FrameBorderYPlain};
}

void TsSkinProvider::CaptionDoubleClick() {
  if (!system_menu_) return;
  const SystemMenuRules r = system_menu_->Rules();
  HWND h = form_->Handle();
  const bool minimized = IsIconic(h), zoomed = IsZoomed(h);
  // A double-click toggles maximise and restore only when close is visible and maximise or restore
  // is enabled. Otherwise it only restores a minimised window.
  if (r.VisibleClose && (r.EnabledMax || r.EnabledRestore)) {
    SendMessageW(h, WM_SYSCOMMAND, zoomed || minimized ? SC_RESTORE : SC_MAXIMIZE, 0);
  } else if (minimized) {
    SendMessageW(h, WM_SYSCOMMAND, SC_RESTORE, 0);
  }
  // The menu is refreshed only if the window survived the command.
  if (IsWindow(h)) system_menu_->RefreshSystemMenu(false);
}

// ---- The window procedure

int TsSkinProvider::OwnHitTest(POINT screen) {
  const FrameMetrics m = Metrics();
  RECT w{};
  GetWindowRect(form_->Handle(), &w);
  POINT p{screen.x - w.left, screen.y - w.top};
  if (!Extended()) {
    // Caption buttons win over the resize edges, and a hit makes that button hot.
    const int code = CaptionButtonHit(p, HTCLIENT);
    if (code != HTCLIENT) {
      SetHot(code);
      return code;
    }
    const int b = m.SysBorderWidth;
    const bool thick = (WindowFacts().Style & WS_THICKFRAME) != 0;
    if (thick && !IsZoomed(form_->Handle())) {
      int code2 = 0;
      // Edges apply only to a sizable, non-maximised frame. For example, with b = 8 and
      // FrameBorderYPlain 8 on a 400-wide window, x 395 and y 3 give HTTOPRIGHT.
      if (p.y > RectHeight(w) - b) code2 = HTBOTTOM;
      else if (p.y < m.FrameBorderYPlain) code2 = HTTOP;
      if (p.x < b) code2 = code2 == HTTOP ? HTTOPLEFT : code2 == HTBOTTOM ? HTBOTTOMLEFT : HTLEFT;
      else if (p.x > RectWidth(w) - b) code2 = code2 == HTTOP ? HTTOPRIGHT : code2 == HTBOTTOM ? HTBOTTOMRIGHT : HTRIGHT;
      if (code2) {
        SetHot(0);
        return code2;
      }
    }
  }
  // Within the caption height plus the extended border, the icon gives HTSYSMENU and the rest
  // HTCAPTION. Extended forms skip this and end as HTCLIENT.
  if (p.y >= 0 && p.y <= m.SysCaptionHeight + m.FrameBorderYExt && !Extended()) {
    RECT icon = IconRect();
    return PtInRect(&icon, p) ? HTSYSMENU : HTCAPTION;
  }
  SetHot(0);
  return HTCLIENT;
}

bool TsSkinProvider::HandleNonClient(TMessage& msg) {
  HWND h = form_->Handle();
  const POINT screen{GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam)};
  // A wParam of -1 asks the border form for the hit code at the screen point. Without a border
  // form, -1 stays as it is.
  auto codeOf = [&]() -> int {
    const auto w = static_cast<int>(static_cast<LONG_PTR>(msg.WParam));
    if (w == -1 && border_) return border_->BorderHit(screen);
    return w;
  };
  switch (msg.Msg) {
    case WM_NCLBUTTONDOWN: {
      const int code = codeOf();
      // HTOBJECT presses are passed on untouched.
      if (msg.WParam == HTOBJECT) return false;
      if (code == HTSYSMENU) {
        // The menu waits for the double-click time: a double-click on the icon closes the form
        // without the menu ever showing.
        SetHot(0);
        SetTimer(h, kIconMenuTimer, GetDoubleClickTime(), nullptr);
        return true;
      }
      if (ButtonIndexOf(code) >= 0) {
        Press(code);
        return true;
      }
      SetHot(0);
      if (code == HTCAPTION || (code >= HTLEFT && code <= HTBOTTOMRIGHT)) {
        // A maximised form is not dragged; a caption press only brings it to the front.
        if (IsZoomed(h) && code == HTCAPTION) {
          SetForegroundWindow(h);
          return true;
        }
        // Caption and edge presses go to Default with the resolved code, so a -1 from the border
        // form arrives as a real hit code.
        TMessage d{WM_NCLBUTTONDOWN, static_cast<WPARAM>(code), msg.LParam, 0};
        Default(d);
        return true;
      }
      // An unresolved -1 is swallowed; every other code passes on.
      return code == -1;
    }
    case WM_NCLBUTTONUP: {
      const int code = codeOf();
      Release(code, FramePoint(screen));
      return true;
    }
    case WM_NCLBUTTONDBLCLK: {
      const int code = codeOf();
      if (code == HTCAPTION) {
        CaptionDoubleClick();
      } else if (code == HTSYSMENU) {
        KillTimer(h, kIconMenuTimer);
        SendMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (ButtonIndexOf(code) >= 0) {
        Press(code);  // the second click of a quick pair on a button
        return true;
      }
      // Caption, icon and unresolved -1 double-clicks are swallowed, the icon one after closing
      // the form and stopping the menu timer.
      return code == HTCAPTION || code == HTSYSMENU || code == -1;
    }
    case WM_NCRBUTTONDOWN: {
      const int code = codeOf();
      return code == HTCAPTION || code == HTSYSMENU || code == -1;
    }
    case WM_NCRBUTTONUP: {
      const int code = codeOf();
      if (code == HTCAPTION || code == HTSYSMENU) {
        SetHot(0);
        // A right-click on the caption or the icon opens the skinned system menu at the pointer.
        ShowSystemMenu(screen.x, screen.y);
        return true;
      }
      return code == -1;
    }
    default:
      return false;
  }
}

void TsSkinProvider::FitMaximizedBounds(MINMAXINFO* info) {
  if (!info || !Dressing() || form_->Parent() != nullptr || form_->FormStyle() == fsMDIChild) return;
  FrameMetrics m = Metrics();
  if (!m.HasFrame) return;
  // The system border lies off the work area; in extended mode the caption keeps the skin's
  // height (TitleDelta), the border window showing only its inner frame.
  const int a = m.SysBorderWidth;
  int b = 0;
  if (Extended() && m.CaptionHeightExt > 0) {
    // The caption as it will be once maximised; WM_SIZE decides it for good.
    const bool kept = use_sys_caption_height_;
    // use_sys_caption_height_ takes its maximised value only long enough to measure TitleDelta,
    // then gets its old value back.
    use_sys_caption_height_ = NeedsSysCaptionHeight(SkinValues(), true, true, m.SysCaptionHeight);
    b = TitleDelta(SkinValues(), Metrics());
    use_sys_caption_height_ = kept;
  }
  MONITORINFO mi;
  mi.cbSize = sizeof(mi);
  if (!GetMonitorInfoW(MonitorFromWindow(form_->Handle(), MONITOR_DEFAULTTONEAREST), &mi)) return;
  const RECT& work = mi.rcWork;
  // For example, a work area of 0,0,1920,1040 with a = 8 and b = 4 gives position (-8, -12) and
  // size 1936 x 1060.
  info->ptMaxPosition = POINT{work.left - a, work.top - a - b};
  info->ptMaxSize = POINT{RectWidth(work) + 2 * a, RectHeight(work) + 2 * a + b};
}

bool TsSkinProvider::AnswerBackground(BackgroundInfo* info) {
  TsSkinManager* manager = Manager();
  if (!info || !manager || !manager->Active() || frame_section_ < 0 || !form_->HandleAllocated() ||
      !DrawNonClientArea)
    return false;
  // The frame image is rebuilt here if it is stale or empty; the answer points at it.
  if (changed_ || frame_image_.Pixels().Empty()) PaintFrameImage();
  PixelBitmap& image = frame_image_.Pixels();
  if (image.Empty()) return false;
  // The client area lies at the client offsets of the frame image.
  const FrameMetrics m = Metrics();
  info->FillKind = bfImage;
  info->Image = &image;
  // A query without DrawRequested returns the image and the client offsets. A draw request copies
  // Area from the image at the requester's offsets plus the client offsets.
  if (info->DrawRequested) {
    if (info->TargetDC) {
      const RECT& a = info->Area;
      BitBlt(info->TargetDC, a.left, a.top, a.right - a.left, a.bottom - a.top, frame_image_.Canvas().Handle(),
             info->OffsetX + m.ClientOffsetX, info->OffsetY + m.ClientOffsetY, SRCCOPY);
    }
  } else {
    info->OffsetX = m.ClientOffsetX;
    info->OffsetY = m.ClientOffsetY;
  }
  return true;
}

void TsSkinProvider::WindowProc(TMessage& msg) {
  TsSkinManager* manager = Manager();
  if (msg.Msg == SkinCommand) {
    switch (static_cast<SkinCode>(HIWORD(msg.WParam))) {
      case SkinCode::GetProvider:
        msg.Result = reinterpret_cast<LRESULT>(this);
        return;
      case SkinCode::IsSkinnedQuery:
        msg.Result = 1;
        return;
      case SkinCode::SetNewSkin:
      case SkinCode::RefreshSkin:
        // Default handles the skin change first, then the sections and buttons are rebuilt and the
        // frame is repainted.
        Default(msg);
        if (form_->HandleAllocated()) {
          FullInit();
          RepaintFrame();
        }
        return;
      case SkinCode::GetBackground:
        if (AnswerBackground(reinterpret_cast<BackgroundInfo*>(msg.LParam))) {
          msg.Result = 1;
          return;
        }
        Default(msg);
        return;
      case SkinCode::GetClientOffset: {
        const FrameMetrics m = Metrics();
        // Y goes in the high 16 bits and X in the low 16; for example, X 8 and Y 31 give (31 <<
        // 16) | 8.
        msg.Result = (m.ClientOffsetY << 16) | (m.ClientOffsetX & 0xFFFF);
        return;
      }
      default:
        Default(msg);
        return;
    }
  }
  // While the form is being destroyed, with no active skin, or before the handle exists,
  // everything passes on. WM_DESTROY still frees the border form and a user button's hint.
  if (form_->ComponentState().Contains(csDestroying) || !manager || !manager->Active() || !form_->HandleAllocated()) {
    if (msg.Msg == WM_DESTROY) {
      border_.reset();
      if (hot_code_ >= kUserButtonHitBase) HideTitleHint();
    }
    Default(msg);
    return;
  }
  HWND h = form_->Handle();
  // A deferred provider initialises on the first of these three messages.
  if (deferred_ && (msg.Msg == WM_NCHITTEST || msg.Msg == WM_NCPAINT || msg.Msg == WM_SHOWWINDOW)) FullInit();
  switch (msg.Msg) {
    case WM_NCHITTEST: {
      // Forms that are not dressed, or have no extended caption, leave hit testing to Default.
      if (!Dressing() || Metrics().CaptionHeightExt <= 0) break;
      const POINT screen{GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam)};
      const int code = OwnHitTest(screen);
      // Client, caption, menu and nowhere results go to Default; buttons, edges and the icon are
      // answered directly.
      if (code == HTNOWHERE || code == HTCLIENT || code == HTCAPTION || code == HTMENU) {
        Default(msg);
      } else {
        msg.Result = code;
      }
      return;
    }
    case WM_NCPAINT:
      if (!Dressing()) break;
      if (!IsWindowVisible(h)) {
        msg.Result = 0;
        return;
      }
      if (region_changed_) UpdateRegion();
      if (Extended()) {
        // Extended forms rebuild the border here only when the border form has no window yet.
        if (!border_->BorderWindow()) border_->UpdateBorder(true);
      } else {
        ShowImageInFrame();
      }
      msg.Result = 0;
      return;
    case WM_NCACTIVATE: {
      // Switching between the active and inactive look marks the image stale. Default runs first;
      // if the window survives, the result is TRUE and the frame is redrawn.
      const int look = msg.WParam ? 1 : 0;
      if (look != active_look_) changed_ = true;
      active_look_ = look;
      Default(msg);
      if (!IsWindow(h)) return;
      msg.Result = TRUE;
      if (Extended()) border_->UpdateBorder(true);
      else ShowImageInFrame();
      return;
    }
    case WM_SHOWWINDOW:
      Default(msg);
      if (msg.WParam) {
        SetExtended(true);
        UpdateBorder(true);
      } else if (border_) {
        border_->DestroyBorderWindow();
        changed_ = true;
      }
      return;
    case WM_SIZE:
      Default(msg);
      FreeButtonAnimations();
      DropCaptionGlow();
      changed_ = true;
      region_changed_ = true;
      // Minimising keeps the stale flags but drops the border window; nothing is redrawn.
      if (msg.WParam == SIZE_MINIMIZED) {
        if (border_) border_->DestroyBorderWindow();
        return;
      }
      // The caption height rule is decided on each size change, before the buttons and region are
      // rebuilt from it.
      use_sys_caption_height_ = NeedsSysCaptionHeight(SkinValues(), Extended(), IsZoomed(h), Metrics().SysCaptionHeight);
      InitCaptionButtons();
      UpdateRegion();
      if (IsWindowVisible(h)) RepaintFrame();
      return;
    case WM_GETMINMAXINFO:
      FitMaximizedBounds(reinterpret_cast<MINMAXINFO*>(msg.LParam));
      break;
    case WM_MOVE:
      FreeButtonAnimations();
      break;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(msg.LParam);
      // Snapping skips calls without a move, hidden or zoomed windows and moves to 0,0.
      if (ScreenSnap && pos && !(pos->flags & SWP_NOMOVE) && IsWindowVisible(h) && !IsZoomed(h) &&
          (pos->x != 0 || pos->y != 0)) {
        MONITORINFO mi;
        GetMonitorInfoW(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &mi);
        const FrameMetrics m = Metrics();
        const int align = SkinValues().AlignOffset;
        // In extended mode the snap is widened by the extra width or title plus AlignOffset;
        // in-frame, both values are 0.
        const int t = Extended() ? m.ExtraWidth + align : 0, u = Extended() ? m.ExtraTitle + align : 0;
        RECT w{};
        GetWindowRect(h, &w);
        // With SWP_NOSIZE the size comes from the current window rectangle.
        const int width = (pos->flags & SWP_NOSIZE) ? RectWidth(w) : pos->cx;
        const int height = (pos->flags & SWP_NOSIZE) ? RectHeight(w) : pos->cy;
        POINT at = SnapToWorkArea(POINT{pos->x, pos->y}, width, height, mi.rcWork, t, u, SnapBuffer);
        pos->x = at.x;
        pos->y = at.y;
      }
      break;
    }
    case WM_WINDOWPOSCHANGED:
      Default(msg);
      if (border_ && IsWindow(h) && IsWindowVisible(h) && !IsIconic(h)) border_->UpdateBorder(false);
      return;
    case WM_SETTEXT:
      DropCaptionGlow();
      Default(msg);
      if (IsWindow(h)) RepaintFrame();
      return;
    case WM_ERASEBKGND: {
      // Without a frame section, erasing goes to Default. With one, the client is filled from the
      // frame image at the client offsets, and 1 reports it erased.
      if (frame_section_ < 0) break;
      if (changed_ || frame_image_.Pixels().Empty()) PaintFrameImage();
      const FrameMetrics m = Metrics();
      RECT c{};
      GetClientRect(h, &c);
      BitBlt(reinterpret_cast<HDC>(msg.WParam), 0, 0, c.right, c.bottom, frame_image_.Canvas().Handle(),
             m.ClientOffsetX, m.ClientOffsetY, SRCCOPY);
      msg.Result = 1;
      return;
    }
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
      if (Dressing() && HandleNonClient(msg)) {
        msg.Result = 0;
        return;
      }
      break;
    case WM_SYSCHAR:
      // Alt+Space opens the skinned menu although the window has no WS_SYSMENU any more.
      if (msg.WParam == u' ' && (msg.LParam & (1 << 29)) && sys_menu_removed_) {
        SendMessageW(h, WM_SYSCOMMAND, SC_KEYMENU, u' ');
        return;
      }
      break;
    case WM_SYSCOMMAND: {
      // The low four bits of a system command are masked off, as the platform reserves them.
      const WPARAM command = msg.WParam & 0xFFF0;
      // Alt+Space comes as SC_KEYMENU with lParam ' '. It opens the skinned menu below the icon
      // and is never passed on, even when no menu is shown.
      if (command == SC_KEYMENU && msg.LParam == u' ') {
        if (system_menu_ && system_menu_->VisibleClose() && Metrics().HasFrame) {
          const POINT at = MenuPointBelowIcon();
          ShowSystemMenu(at.x, at.y);
        }
        return;
      }
      Default(msg);
      if (!IsWindow(h)) return;
      if (command == SC_MINIMIZE) {
        // Minimising empties the frame image and drops the border window; ShowImageInFrame
        // rebuilds the image because it is empty.
        frame_image_.SetSize(0, 0);
        if (border_) border_->DestroyBorderWindow();
      } else if (command == SC_MAXIMIZE || command == SC_RESTORE) {
        SetHot(0);
        changed_ = true;
        region_changed_ = true;
        UpdateRegion();
        RepaintFrame();
      }
      return;
    }
    case WM_TIMER:
      // The icon-menu timer fires once, since it is killed before the menu shows.
      if (msg.WParam == kIconMenuTimer) {
        KillTimer(h, kIconMenuTimer);
        const POINT at = MenuPointBelowIcon();
        ShowSystemMenu(at.x, at.y);
        return;
      }
      break;
    case 0x0313:  // the taskbar's window menu
      ShowSystemMenu(GET_X_LPARAM(msg.LParam), GET_Y_LPARAM(msg.LParam));
      return;
    case WM_MOUSELEAVE:
    case CM_MOUSELEAVE:
      // Leaving the window clears the hot button, and the message still goes on to Default.
      SetHot(0);
      break;
    case WM_DESTROY:
      if (hot_code_ >= kUserButtonHitBase) HideTitleHint();
      // The icon-menu timer is stopped, so it cannot fire on a window being destroyed.
      KillTimer(h, kIconMenuTimer);
      FreeButtonAnimations();
      border_.reset();
      break;
    default:
      break;
  }
  Default(msg);
}

}  // namespace wt
