/*
 * Draws a skinned form's frame, with its shadow, in a separate layered, non-activating popup owned
 * by the form and kept directly behind it in z-order. UpdateBorder pushes the provider's frame
 * image into that window, or just moves it. BorderWindowProc routes its messages to Handle. Handle
 * forwards caption and border clicks to the form, and relays mouse input over the shadow to
 * whatever window lies beneath. The updating_ and in_mouse_relay_ flags keep a relay from having
 * its region reset mid-call and stop re-entrant updates.
 */
#include "skin/frame/BorderForm.h"

#include "framework/CustomForm.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/user/Cursor.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/User.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/frame/BorderGeometry.h"
#include "skin/frame/SkinProvider.h"
#include "skin/frame/SystemMenu.h"

namespace wt {

namespace {

constexpr char16_t kBorderClass[] = u"TacBorderForm";
constexpr char16_t kEngineTagProp[] = u"acEngineWindow";
constexpr DWORD kBorderExStyle = WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW;

void RegisterBorderClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSEXW wc;
  wc.lpfnWndProc = &TacBorderForm::BorderWindowProc;
  wc.lpszClassName = kBorderClass;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  done = RegisterClassExW(&wc) != 0;
}

}  // namespace

// A window counts as one of the engine's own when it carries the tag property that EnsureWindow
// sets.
bool IsEngineWindow(HWND hwnd) { return GetPropW(hwnd, kEngineTagProp) != nullptr; }

TacBorderForm::TacBorderForm(TsSkinProvider& provider) : provider_(provider) {}

TacBorderForm::~TacBorderForm() { DestroyBorderWindow(); }

int TacBorderForm::LeftOffset() const {
  return BorderLeftOffset(provider_.SkinValues(), provider_.Metrics());
}

int TacBorderForm::TopOffset() const {
  return BorderTopOffset(provider_.SkinValues(), provider_.Metrics(), false);
}

void TacBorderForm::DestroyBorderWindow() {
  // The member and the user-data pointer are cleared before DestroyWindow. Messages sent during
  // destruction then fail the check in BorderWindowProc and go to the default procedure.
  if (!window_) return;
  HWND w = window_;
  window_ = nullptr;
  SetWindowLongPtrW(w, GWLP_USERDATA, 0);
  DestroyWindow(w);
}

bool TacBorderForm::EnsureWindow() {
  if (window_ && IsWindow(window_)) return true;
  TCustomForm* form = provider_.Form();
  // The border needs the form's handle as its owner, so nothing is created before that handle
  // exists.
  if (!form->HandleAllocated()) return false;
  RegisterBorderClass();
  window_ = CreateWindowExW(kBorderExStyle, kBorderClass, nullptr, WS_POPUP, 0, 0, 1, 1, form->Handle(), nullptr,
                            nullptr, nullptr);
  if (!window_) return false;
  SetPropW(window_, kEngineTagProp, reinterpret_cast<HANDLE>(kEngineWindowTag));
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // Resetting the pushed size forces the next UpdateBorder to push pixels into the new window, not
  // merely move it.
  pushed_ = SIZE{};
  return true;
}

void TacBorderForm::SetBorderRegion(int width, int height) {
  BorderRegionInput in;
  in.Metrics = provider_.Metrics();
  in.Skin = provider_.SkinValues();
  in.Maximized = IsZoomed(provider_.Form()->Handle()) != FALSE;
  RECT client{};
  GetClientRect(provider_.Form()->Handle(), &client);
  in.ClientWidth = client.right;
  in.ClientHeight = client.bottom;
  const RECT outer = BorderOuterRect(in, width, height);
  const RECT hole = BorderClientHole(in);
  HRGN region = CreateRectRgnIndirect(&outer);
  HRGN cut = CreateRectRgnIndirect(&hole);
  // Cutting the client hole out of the outer rectangle lets clicks inside the form's client area
  // pass through to the form. The system owns `region` after SetWindowRgn, so only `cut` is
  // deleted here.
  CombineRgn(region, region, cut, RGN_DIFF);
  DeleteObject(cut);
  SetWindowRgn(window_, region, FALSE);
}

void TacBorderForm::UpdateBorder(bool repaint, BYTE alpha) {
  TCustomForm* form = provider_.Form();
  // Re-entry is refused while an update runs, because SetWindowPos and UpdateLayeredWindow can
  // send messages that lead back here.
  if (updating_ || !form->HandleAllocated() || !provider_.DrawNonClientArea) return;
  HWND fw = form->Handle();
  RECT wr{};
  if (!GetWindowRect(fw, &wr)) return;
  // A hidden or minimized form loses its border window. Marking the provider changed makes the
  // frame image repaint once the form returns.
  if (!IsWindowVisible(fw) || IsIconic(fw)) {
    DestroyBorderWindow();
    provider_.MarkChanged();
    return;
  }
  updating_ = true;
  if (provider_.Changed()) {
    provider_.PaintFrameImage();
    repaint = true;
  }
  if (!EnsureWindow()) {
    updating_ = false;
    return;
  }
  TBitmap& image = provider_.FrameImage();
  const SIZE size{image.Width(), image.Height()};
  // The border sits up and left of the form by the frame offsets. A form at (100, 50) with both
  // offsets 10 puts the border at (90, 40).
  const POINT at{wr.left - LeftOffset(), wr.top - TopOffset()};
  // Pixels are pushed only when asked to or when the image size changed. This is skipped during a
  // relay, because rebuilding the region would close the one-pixel hole the relay depends on.
  if ((repaint || size.cx != pushed_.cx || size.cy != pushed_.cy) && !in_mouse_relay_) {
    SetBorderRegion(size.cx, size.cy);
    BLENDFUNCTION blend;
    blend.SourceConstantAlpha = alpha;
    blend.AlphaFormat = AC_SRC_ALPHA;
    const POINT origin{0, 0};
    UpdateLayeredWindow(window_, nullptr, &at, &size, image.Canvas().Handle(), &origin, 0, &blend, ULW_ALPHA);
    pushed_ = size;
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    // Inserting after the form places the border directly below it in z-order. The first push also
    // shows the window.
    SetWindowPos(window_, fw, 0, 0, 0, 0, IsWindowVisible(window_) ? flags | SWP_NOSENDCHANGING : flags | SWP_SHOWWINDOW);
  } else {
    // A pure move: the pushed pixels stay, the window only goes to its new place.
    SetWindowPos(window_, fw, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING | (repaint ? 0 : SWP_NOREDRAW));
  }
  updating_ = false;
}

bool TacBorderForm::InShadow(POINT screen) {
  if (!window_) return false;
  RECT br{};
  GetWindowRect(window_, &br);
  const POINT p{screen.x - br.left, screen.y - br.top};
  // The point is made relative to the border window before testing. Any point in the shadow clears
  // the provider's hot button.
  const bool in = PointInShadow(p, RectWidth(br), RectHeight(br), provider_.Metrics().Shadow,
                                IsZoomed(provider_.Form()->Handle()) != FALSE);
  if (in) provider_.SetHot(0);
  return in;
}

int TacBorderForm::BorderHit(POINT screen) {
  // -1 means no hit at all, either because there is no border window or because the form is
  // disabled.
  if (!window_) return -1;
  HWND fw = provider_.Form()->Handle();
  if (!IsWindowEnabled(fw)) return -1;
  RECT br{};
  GetWindowRect(window_, &br);
  const POINT p{screen.x - br.left, screen.y - br.top};
  BorderHitInput in;
  in.Metrics = provider_.Metrics();
  in.IconRect = provider_.IconRect();
  in.Maximized = IsZoomed(fw) != FALSE;
  in.ThickFrame = (GetWindowLongPtrW(fw, GWL_STYLE) & WS_THICKFRAME) != 0;
  // A caption button under the pointer takes priority over the frame hit test and becomes the hot
  // button; otherwise the hot button is cleared.
  in.ButtonHit = provider_.CaptionButtonHit(p, -1);
  if (in.ButtonHit != -1) {
    provider_.SetHot(in.ButtonHit);
    return in.ButtonHit;
  }
  const int code = BorderHitTest(p, in);
  provider_.SetHot(0);
  return code;
}

void TacBorderForm::RelayThroughShadow(UINT msg, WPARAM wParam, LPARAM lParam) {
  in_mouse_relay_ = true;
  POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(window_, &screen);
  RECT br{};
  GetWindowRect(window_, &br);
  // A one-pixel hole under the pointer lets the pointer reach what lies below.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // A window without a region reports 0. The full window rectangle then stands in as the starting
  // region.
  if (GetWindowRgn(window_, region) == 0) {
    DeleteObject(region);
    region = CreateRectRgn(0, 0, RectWidth(br), RectHeight(br));
  }
  // The hole stays in the region until the next pushed update rebuilds it through SetBorderRegion.
  HRGN pixel = CreateRectRgn(screen.x - br.left, screen.y - br.top, screen.x - br.left + 1, screen.y - br.top + 1);
  CombineRgn(region, region, pixel, RGN_DIFF);
  DeleteObject(pixel);
  SetWindowRgn(window_, region, FALSE);
  HWND below = WindowFromPoint(screen);
  // The form itself and the border are excluded. The message goes to the window below, with its
  // coordinates converted to that window's client space.
  if (below && below != window_ && below != provider_.Form()->Handle()) {
    POINT local = screen;
    ScreenToClient(below, &local);
    SendMessageW(below, msg, wParam, MAKELPARAM(local.x, local.y));
  }
  in_mouse_relay_ = false;
}

LRESULT TacBorderForm::BorderWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TacBorderForm*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages before the user-data pointer is set, or after DestroyBorderWindow cleared it, take
  // the default path.
  if (!self || self->window_ != hwnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return self->Handle(msg, wParam, lParam);
}

LRESULT TacBorderForm::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND form = provider_.Form()->Handle();
  const POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  auto cursorPos = [] {
    POINT p{};
    GetCursorPos(&p);
    return p;
  };
  switch (msg) {
    // The window's pixels come only from UpdateLayeredWindow, so there is nothing to erase or
    // paint here.
    case WM_ERASEBKGND:
    case WM_NCPAINT:
      return 0;
    case WM_SETCURSOR: {
      const POINT p = cursorPos();
      // Over the shadow, and for any hit code without a sizing or arrow cursor, the message falls
      // to the default procedure.
      if (InShadow(p)) break;
      const int code = BorderHit(p);
      UINT id = 0;
      switch (code) {
        case HTCAPTION: case HTMENU: id = IDC_ARROW; break;
        case HTLEFT: case HTRIGHT: id = IDC_SIZEWE; break;
        case HTTOP: case HTBOTTOM: id = IDC_SIZENS; break;
        case HTTOPLEFT: case HTBOTTOMRIGHT: id = IDC_SIZENWSE; break;
        case HTTOPRIGHT: case HTBOTTOMLEFT: id = IDC_SIZENESW; break;
        default: break;
      }
      if (id == 0) break;
      SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(id)));
      return TRUE;
    }
    case WM_MOUSEACTIVATE:
      if (IsWindowEnabled(form)) SetForegroundWindow(form);
      // A click focuses the form instead; the border itself never becomes active.
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      // Outside the shadow, HTOBJECT is a non-client code, so mouse input arrives as the WM_NC
      // messages below. Over the shadow the default hit test applies, and the resulting mouse
      // messages reach the relay in the default branch.
      if (InShadow(screen)) return DefWindowProcW(window_, msg, wParam, lParam);
      return HTOBJECT;
    case WM_NCMOUSEMOVE:
      if (!InShadow(screen)) BorderHit(screen);
      return 0;
    case WM_NCLBUTTONDOWN:
      if (InShadow(screen)) return 0;
      // The system-menu code passes through unchanged, and every other spot is forwarded as -1.
      // The right-button press, by contrast, carries the real hit code.
      SendMessageW(form, msg, wParam == HTSYSMENU ? HTSYSMENU : static_cast<WPARAM>(-1), lParam);
      return 0;
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
      if (InShadow(screen)) return 0;
      SendMessageW(form, msg, static_cast<WPARAM>(-1), lParam);
      return 0;
    case WM_NCRBUTTONDOWN:
      if (InShadow(screen)) return 0;
      SendMessageW(form, msg, static_cast<WPARAM>(BorderHit(screen)), lParam);
      return 0;
    case WM_NCLBUTTONDBLCLK: {
      if (InShadow(screen)) return 0;
      const int code = BorderHit(screen);
      // A double click on the caption or system menu reaches the form as a double click.
      if (code == HTCAPTION || code == HTSYSMENU) SendMessageW(form, msg, static_cast<WPARAM>(code), lParam);
      // The second click of a quick pair on a button presses it again.
      else if (code != -1) SendMessageW(form, WM_NCLBUTTONDOWN, static_cast<WPARAM>(-1), lParam);
      return 0;
    }
    case WM_WINDOWPOSCHANGED:
      // Button animations are released after each move or resize of the border. The message then
      // continues to the default procedure.
      provider_.FreeButtonAnimations();
      break;
    default:
      if (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) {
        // Plain mouse messages only arrive over the shadow, since elsewhere the hit test sends
        // non-client messages. They are relayed and not handled here.
        RelayThroughShadow(msg, wParam, lParam);
        return 0;
      }
      break;
  }
  return DefWindowProcW(window_, msg, wParam, lParam);
}

}  // namespace wt
