/*
 * Fades one title button's hot or pressed look in a layered popup window. MakeLook renders the
 * look into look_ and sets look_rect_ in screen coordinates. Show creates the popup on first use,
 * blends look_ at a given alpha and keeps the popup just above the form. A window timer routes
 * WM_TIMER through PopupProc to Tick, which steps the alpha. When Tick returns false, the provider
 * releases the animation. A state_ of -1 means idle: Start must begin a fade-in before Tick has
 * anything to do.
 */
#include "skin/frame/TitleButtonFade.h"

#include <algorithm>

#include "platform/gdi/Drawing.h"
#include "platform/gdi/Rect.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Timer.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/BorderForm.h"
#include "skin/frame/FrameArt.h"
#include "skin/paint/ImageItems.h"
#include "skin/frame/SkinProvider.h"

namespace wt {

namespace {

constexpr char16_t kFadeClass[] = u"TacSBAnimation";
// Set on the popup with the value kEngineWindowTag.
constexpr char16_t kEngineTagProp[] = u"acEngineWindow";
constexpr UINT_PTR kFadeTimer = 1;

void RegisterFadeClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSEXW wc;
  wc.lpfnWndProc = &TacSBAnimation::PopupProc;
  wc.lpszClassName = kFadeClass;
  // `done` becomes true only on success, so a failed registration is retried on the next Show.
  done = RegisterClassExW(&wc) != 0;
}

// Only Close, Max and Min have glow margins; any other hit code gives 0.
int GlowMargin(const TsSkinData& g, int hitCode) {
  switch (hitCode) {
    case HTCLOSE: return g.CloseGlowMargin;
    case HTMAXBUTTON: return g.MaxGlowMargin;
    case HTMINBUTTON: return g.MinGlowMargin;
    default: return 0;
  }
}

}  // namespace

TacSBAnimation::TacSBAnimation(TsSkinProvider& provider, int buttonIndex) : provider_(provider), index_(buttonIndex) {}

TacSBAnimation::~TacSBAnimation() {
  StopTimer();
  if (window_) {
    // Clearing the pointer first means PopupProc, still receiving messages during DestroyWindow,
    // sees no object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void TacSBAnimation::StopTimer() {
  // timer_ is nonzero only after SetTimer succeeded.
  if (timer_ && window_) KillTimer(window_, kFadeTimer);
  timer_ = 0;
}

void TacSBAnimation::MakeLook() {
  const TsSkinManager* manager = provider_.Manager();
  const CaptionButtonState& b = provider_.ButtonAt(index_);
  HWND form = provider_.Form()->Handle();
  RECT origin{};
  // Button bounds are in frame-image coordinates; offsetting them by the window rect of the border
  // window, or of the form when there is none, gives screen coordinates.
  GetWindowRect(provider_.BorderForm() && provider_.BorderForm()->BorderWindow() ? provider_.BorderForm()->BorderWindow() : form,
                &origin);
  look_rect_ = b.Bounds;
  OffsetRect(&look_rect_, origin.left, origin.top);
  const bool user = b.HitCode >= kUserButtonHitBase;
  // Without an image, and not as a user button, only look_rect_ changes; look_ keeps its previous
  // pixels.
  if (!manager || (b.ImageIndex < 0 && !user)) return;
  const SkinModel& model = manager->Model();
  // A hot Min, Max or Close button shows its glow image, which holds the hot button and its glow.
  int glow = -1;
  // The glow is used only for the hot state.
  if (state_ == 1 && manager->AllowGlowing() && b.ImageIndex >= 0 &&
      (b.HitCode == HTCLOSE || b.HitCode == HTMAXBUTTON || b.HitCode == HTMINBUTTON)) {
    const TsMaskData& item = model.SkinMaskTable[static_cast<size_t>(b.ImageIndex)];
    // The Min button of a minimized form looks up the BICONNORM glow instead of its own key.
    std::u16string name = IsIconic(form) && b.HitCode == HTMINBUTTON ? u"BICONNORM" : item.Key;
    glow = model.GetMaskIndex(model.Indices.GlobalInfo, u"GLOBALINFO", name + u"GLOW0");
  }
  const PixelBitmap* from = nullptr;
  RECT src{};
  if (glow >= 0 && ItemFrame(model, model.SkinMaskTable[static_cast<size_t>(glow)], 0, &from, &src)) {
    const int margin = GlowMargin(manager->SkinGlobals(), b.HitCode);
    // For example, bounds at left 100, top 5, margin 4 and a 30x28 glow give the rect
    // (96,1)-(126,29).
    look_rect_ = RECT{look_rect_.left - margin, look_rect_.top - margin, look_rect_.left - margin + RectWidth(src),
                      look_rect_.top - margin + RectHeight(src)};
    look_.SetSize(RectWidth(src), RectHeight(src));
    look_.Pixels().Fill(0);
    DrawImagePart(look_.Pixels(), 0, 0, *from, src, SliceCopy::Alpha);
    // UpdateLayeredWindow with AC_SRC_ALPHA expects premultiplied pixels.
    Premultiply(look_.Pixels());
    return;
  }
  // Otherwise the button's own look over the frame image behind it.
  look_.SetSize(RectWidth(b.Bounds), RectHeight(b.Bounds));
  look_.Pixels().Fill(0);
  DrawImagePart(look_.Pixels(), 0, 0, provider_.FrameImage().Pixels(), b.Bounds, SliceCopy::Alpha);
  MakeOpaque(look_.Pixels(), RECT{0, 0, look_.Width(), look_.Height()});
  PixelBitmap& look = look_.Pixels();
  if (b.ImageIndex >= 0)
    PaintImageItem(look, POINT{0, 0}, std::clamp(state_, 0, b.Frames - 1), ParentBackground{&look, 0, 0, KeyColor, true},
                   model.SkinMaskTable[static_cast<size_t>(b.ImageIndex)]);
  // A user button's glyph goes on top, as on the frame.
  if (user) {
    CaptionButtonState at = b;
    // Moves the bounds to the origin because the glyph is drawn into the look bitmap, not the
    // frame.
    OffsetRect(&at.Bounds, -b.Bounds.left, -b.Bounds.top);
    provider_.PaintGlyph(look, at, state_, false);
  }
}

void TacSBAnimation::Show(int alpha) {
  alpha_ = static_cast<BYTE>(std::clamp(alpha, 0, 255));
  HWND form = provider_.Form()->Handle();
  if (!window_) {
    RegisterFadeClass();
    // Created lazily and owned by the form; UpdateLayeredWindow sets the position and size on
    // every call anyway.
    window_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kFadeClass, nullptr,
                              WS_POPUP, look_rect_.left, look_rect_.top, RectWidth(look_rect_), RectHeight(look_rect_),
                              form, nullptr, nullptr, nullptr);
    // If creation fails nothing is shown, and Start then starts no timer.
    if (!window_) return;
    SetPropW(window_, kEngineTagProp, reinterpret_cast<HANDLE>(kEngineWindowTag));
    // This lets the static PopupProc find the object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  const POINT at{look_rect_.left, look_rect_.top};
  const SIZE size{look_.Width(), look_.Height()};
  const POINT origin{0, 0};
  BLENDFUNCTION blend;
  blend.SourceConstantAlpha = alpha_;
  blend.AlphaFormat = AC_SRC_ALPHA;
  UpdateLayeredWindow(window_, nullptr, &at, &size, look_.Canvas().Handle(), &origin, 0, &blend, ULW_ALPHA);
  // Directly above the form.
  HWND above = GetWindow(form, GW_HWNDPREV);
  if (above == window_) above = GetWindow(window_, GW_HWNDPREV);
  SetWindowPos(window_, above ? above : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | (IsWindowVisible(window_) ? 0 : SWP_SHOWWINDOW));
}

void TacSBAnimation::Start(int state, int steps, bool fadeIn) {
  // At least 1, so the divisions 255 / steps_ never divide by zero.
  steps = std::max(1, steps);
  if (state_ < 0) {
    // When idle, a fade-in starts at step 1; with 5 steps the first alpha is 51.
    if (!fadeIn) return;  // nothing shown: nothing to fade out
    state_ = state;
    steps_ = steps;
    step_ = 1;
    fade_in_ = true;
    holding_ = false;
    MakeLook();
    Show(std::min(255 / steps_, 255));
  } else {
    // A fade-out keeps state_ and step_, so the current look fades from where it stands. At step 3
    // of 5, the fade-out starts at 153.
    if (fadeIn) state_ = state;
    steps_ = steps;
    fade_in_ = fadeIn;
    holding_ = false;
    // A press shows the pressed look at full alpha at once.
    if (fadeIn && state == 2) {  // a press shows the pressed look at once
      step_ = 1;
      MakeLook();
      Show(255);
    } else if (fadeIn) {
      MakeLook();
      // Redirecting one fade-in to another state continues from the current step.
      Show(std::min(255, (255 / steps_) * std::max(1, step_)));
    }
  }
  // A one-step fade-in starts no timer, so there is no hold check and no pointer-leave detection
  // for it.
  if (window_ && !timer_ && (steps_ > 1 || !fade_in_)) timer_ = SetTimer(window_, kFadeTimer, kInterval, nullptr);
}

bool TacSBAnimation::Tick() {
  if (state_ < 0) return false;
  if (fade_in_) {
    // With 4 steps the alphas are 63, 126 and 189. At step 4 the look shows at 255 and the hold
    // begins.
    if (step_ < steps_) {
      Show(std::min(255, (255 / steps_) * step_));
      ++step_;
    } else if (!holding_) {
      Show(255);
      holding_ = true;
    } else {
      POINT p{};
      GetCursorPos(&p);
      // look_rect_ and GetCursorPos are both in screen coordinates. Leaving stops the timer and
      // posts WM_MOUSELEAVE to the form.
      if (!PtInRect(&look_rect_, p)) {
        StopTimer();
        PostMessageW(provider_.Form()->Handle(), WM_MOUSELEAVE, 0, 0);
      }
    }
    return true;
  }
  // From a held 4-step fade the alphas are 252, 189, 126 and 63. step_ then reaches 0, the
  // animation goes idle and Tick returns false.
  Show((255 / steps_) * step_);
  if (--step_ <= 0) {
    state_ = -1;
    StopTimer();
    return false;
  }
  return true;
}

LRESULT TacSBAnimation::PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TacSBAnimation*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (msg) {
    case WM_NCHITTEST:
      // Makes the popup transparent to hit tests, so the pointer reaches the windows beneath it.
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      // A null self means the destructor has already run; other timer ids are ignored.
      if (self && wParam == kFadeTimer && !self->Tick()) {
        TsSkinProvider& provider = self->provider_;
        provider.ReleaseAnimation(self->index_);  // frees self: nothing may follow
      }
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

}  // namespace wt
