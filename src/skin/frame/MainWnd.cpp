/*
 * Subclasses one window to give it skin behaviour. The constructor hooks either the framework
 * control's WindowProc method or the raw window procedure, and stores the adapter in a window
 * property so HookProc can find it. Messages pass through HookProc or HandleFromControl to
 * Dispatch, WindowProc and BaseProc, and whatever BaseProc leaves unhandled goes to CallPrevious.
 * The adapter data is shared when the caller passes it and owned otherwise. Unhook restores the
 * earlier procedure; it runs on WM_NCDESTROY, on RemoveSkin and at destruction.
 */
#include "skin/frame/MainWnd.h"

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "framework/WinControl.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Paint.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"

namespace wt {

TacMainWnd::TacMainWnd(HWND window, int /*scroll_mode*/, std::u16string_view default_section, TsSkinManager* manager,
                       TacAdapterData* data, TacAdapterKind kind)
    : wnd_(window), manager_(manager), kind_(kind) {
  // Without caller data the adapter creates its own, and own_data_ keeps it alive as long as the
  // adapter.
  if (data == nullptr) {
    own_data_ = std::make_unique<TacAdapterData>();
    data = own_data_.get();
  }
  data_ = data;
  if (data_->SkinSection.empty()) data_->SkinSection = default_section;
  if (manager_ != nullptr) data_->SkinIndex = manager_->GetSkinIndex(data_->SkinSection);
  // For an invalid handle hooked_ stays false, so Dispatch passes every message straight to
  // CallPrevious.
  if (!IsWindow(window)) return;
  GetWindowRect(window, &original_rect_);
  text_ = GetWindowTextString(window);
  // The property is set before subclassing because HookProc finds the adapter through it on the
  // very first message.
  SetPropW(window, kAdapterProperty, this);
  control_ = TWinControl::FindControl(window);
  if (control_ != nullptr) {
    previous_method_ = control_->WindowProc();
    control_->SetWindowProc([this](TMessage& m) { HandleFromControl(m); });
    if (data_->OwnerControl == nullptr) data_->OwnerControl = control_;
  } else {
    previous_proc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TacMainWnd::HookProc)));
  }
  // hooked_ is set only after one of the two hooks is in place.
  hooked_ = true;
}

TacMainWnd::~TacMainWnd() { Unhook(); }

TacMainWnd* TacMainWnd::AdapterOf(HWND window) {
  return static_cast<TacMainWnd*>(IsWindow(window) ? GetPropW(window, kAdapterProperty) : nullptr);
}

void TacMainWnd::Unhook() {
  // hooked_ is cleared first, so a second call, such as from the destructor after WM_NCDESTROY,
  // does nothing.
  if (!hooked_) return;
  hooked_ = false;
  if (!IsWindow(wnd_)) return;
  if (GetPropW(wnd_, kAdapterProperty) == this) RemovePropW(wnd_, kAdapterProperty);
  if (control_ != nullptr) {
    // The method is put back only if the handle still maps to the same control.
    if (TWinControl::FindControl(wnd_) == control_) control_->SetWindowProc(previous_method_);
  } else if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(wnd_, GWLP_WNDPROC)) == &TacMainWnd::HookProc) {
    // Only when no one subclassed the window after us: their chain would break otherwise.
    SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_proc_));
  }
}

bool TacMainWnd::SkinActive() const {
  return manager_ != nullptr && manager_->Active() && !manager_->Model().SkinSectionTable.empty();
}

bool TacMainWnd::TrackHot(UINT msg) {
  // The first move over an enabled window makes it hot and requests WM_MOUSELEAVE; a true result
  // means the hot state changed.
  if (msg == WM_MOUSEMOVE && !hot_ && IsWindowEnabled(wnd_)) {
    hot_ = true;
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = wnd_;
    TrackMouseEvent(&track);
    return true;
  }
  if (msg == WM_MOUSELEAVE && hot_) {
    hot_ = false;
    return true;
  }
  return false;
}

void TacMainWnd::UpdateSkinSection() {
  if (manager_ != nullptr) data_->SkinIndex = manager_->GetSkinIndex(data_->SkinSection);
  data_->BGChanged = true;
  SkinChanged();
}

void TacMainWnd::Repaint() {
  if (IsWindow(wnd_) && IsWindowVisible(wnd_))
    RedrawWindow(wnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

LRESULT TacMainWnd::HookProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TacMainWnd* self = AdapterOf(h);
  // Once Unhook has removed the property, any message still routed here goes to DefWindowProcW.
  if (self == nullptr) return DefWindowProcW(h, msg, wp, lp);
  return self->Dispatch(msg, wp, lp);
}

void TacMainWnd::HandleFromControl(TMessage& message) { message.Result = Dispatch(message.Msg, message.WParam, message.LParam); }

LRESULT TacMainWnd::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  // After Unhook, messages bypass BaseProc entirely.
  if (!hooked_) return CallPrevious(msg, wp, lp);
  ++depth_;
  LRESULT result = WindowProc(msg, wp, lp);
  --depth_;
  return result;
}

LRESULT TacMainWnd::CallPrevious(UINT msg, WPARAM wp, LPARAM lp) {
  if (control_ != nullptr) {
    TMessage m{msg, wp, lp, 0};
    if (previous_method_) {
      auto keep = previous_method_;  // the control may go while it handles the message
      keep(m);
    }
    return m.Result;
  }
  if (previous_proc_ != nullptr) return CallWindowProcW(previous_proc_, wnd_, msg, wp, lp);
  return DefWindowProcW(wnd_, msg, wp, lp);
}

LRESULT TacMainWnd::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  bool handled = false;
  LRESULT result = BaseProc(msg, wp, lp, &handled);
  return handled ? result : CallPrevious(msg, wp, lp);
}

LRESULT TacMainWnd::BaseProc(UINT msg, WPARAM wp, LPARAM lp, bool* handled) {
  *handled = true;
  switch (msg) {
    case WM_DESTROY:
    case WM_NCDESTROY: {
      // The saved procedure and handle are copied before Unhook, so the destroy message still
      // reaches the procedure that was in place before the adapter.
      WNDPROC previous = previous_proc_;
      HWND window = wnd_;
      bool framework = control_ != nullptr;
      if (msg == WM_NCDESTROY) Unhook();  // the window is going: nothing to put back later
      if (framework || previous == nullptr) return CallPrevious(msg, wp, lp);
      return CallWindowProcW(previous, window, msg, wp, lp);
    }
    case WM_SIZE:
      // The break leads to the unhandled path below, so the previous procedure still handles the
      // resize.
      data_->BGChanged = true;
      break;
    case WM_SETTEXT: {
      // The text is read back only after the previous handler has stored it.
      LRESULT r = CallPrevious(msg, wp, lp);
      text_ = GetWindowTextString(wnd_);
      data_->BGChanged = true;
      return r;
    }
    case WM_PRINT:
      // WM_PRINT is passed on as WM_PAINT with the print DC in wp and lp cleared.
      return CallPrevious(WM_PAINT, wp, 0);
    default:
      break;
  }
  // Any message that is not a skin command is left to the previous procedure.
  if (msg != SkinCommand || manager_ == nullptr) {
    *handled = false;
    return 0;
  }
  switch (SkinCommandCode(wp)) {
    case SkinCode::SetNewSkin:
      // A new skin from another manager is not handled here and goes on to the previous procedure.
      if (reinterpret_cast<TsSkinManager*>(lp) != manager_) break;
      UpdateSkinSection();
      return 0;
    case SkinCode::RemoveSkin:
      // An lp of 0 removes the skin whatever the manager.
      if (lp != 0 && reinterpret_cast<TsSkinManager*>(lp) != manager_) break;
      Unhook();
      RedrawWindow(wnd_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
      return 0;
    case SkinCode::RefreshSkin:
      UpdateSkinSection();
      data_->Updating = false;
      if (IsWindowVisible(wnd_)) InvalidateRect(wnd_, nullptr, TRUE);
      return 0;
    case SkinCode::ResumePainting:
      if (data_->Updating) {
        data_->Updating = false;
        HWND parent = GetParent(wnd_);
        // The window repaints itself only when it has no parent or the parent returns 0 for
        // IsChangedOrSuspended; a parent returning 1 means the repaint is left to it.
        if (parent == nullptr || SendMessageW(parent, SkinCommand, MakeSkinCommandParam(SkinCode::IsChangedOrSuspended), 0) == 0)
          Repaint();
      }
      return 0;
    case SkinCode::IsSkinnedQuery:
      return 1;
    case SkinCode::IsChangedOrSuspended:
      return data_->Updating ? 1 : 0;
    case SkinCode::SetSection:
      if (lp != 0) {
        data_->SkinSection = reinterpret_cast<const char16_t*>(lp);
        UpdateSkinSection();
      }
      return 0;
    case SkinCode::GetColor: {
      // A nonzero answer from the previous procedure wins; otherwise the colour comes from the
      // adapter's skin section, when it has one.
      LRESULT r = CallPrevious(msg, wp, lp);
      if (r != 0 || data_->SkinIndex < 0) return r;
      return static_cast<LRESULT>(manager_->Model().SkinSectionTable[static_cast<size_t>(data_->SkinIndex)].Color);
    }
    case SkinCode::SetPrintTarget:
      // lp is the print DC, and an lp of 0 ends printing.
      printing_ = lp != 0;
      print_dc_ = reinterpret_cast<HDC>(lp);
      return 0;
    case SkinCode::GetApplication:
      return reinterpret_cast<LRESULT>(Application);
    default:
      break;
  }
  *handled = false;
  return 0;
}

}  // namespace wt
