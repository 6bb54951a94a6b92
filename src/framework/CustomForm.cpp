/*
 * Implements the form. The form registers with Application when built; OnCreate runs from
 * AfterConstruction once the derived constructor is done, and destruction reports OnDestroy once
 * before unregistering. CreateParams turns the border style, border icons, form style and
 * main-form status into window styles and an owner window, which is why those setters recreate the
 * window. Visibility changes reach WndProc as CM_VISIBLECHANGED, which places the form on its
 * first show and fires OnShow or OnHide before the base class shows or hides the window. Close,
 * CloseModal and ShowModal share modal_result_ and fsModal, and every path that runs an event
 * handler checks a WeakRef before touching the form again.
 */
#include "framework/CustomForm.h"

#include <algorithm>

#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/GraphicControl.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
  // Sets visibility without notification so the form starts hidden; fsCreating stays set until
  // AfterConstruction clears it.
  InitVisible(false);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetColor(clBtnFace);
  SetBounds(0, 0, 320, 240);
  form_state_.Include(fsCreating);
  Application->AddForm(this);
}

void TCustomForm::BeforeDestroy() {
  // OnDestroy fires at most once, whether reached before deletion or from the destructor; a
  // throwing handler goes to HandleException instead of leaving the destructor.
  if (destroy_reported_) return;
  destroy_reported_ = true;
  try {
    OnDestroy(this);
  } catch (...) {
    Application->HandleException(std::current_exception());
  }
}

TCustomForm::~TCustomForm() {
  MarkDestroying();
  BeforeDestroy();  // a form deleted without Free still reports, though no longer complete
  Application->RemoveForm(this);
  canvas_.reset();
}

void TCustomForm::AfterConstruction() {
  // Clearing fsCreating first lets OnCreate see the form as complete.
  form_state_.Exclude(fsCreating);
  OnCreate(this);
}

// ---- Settings fixed at window creation

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == border_style_) return;
  border_style_ = style;
  // Border style and icons only take effect through CreateParams, so a change rebuilds the window.
  RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (icons == border_icons_) return;
  border_icons_ = icons;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle style) {
  if (style == form_style_) return;
  form_style_ = style;
  // Stay-on-top is applied to a live window through its z-order, without recreating it.
  if (HandleAllocated())
    SetWindowPos(handle_, style == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  // Only top-level forms get the frame styles below.
  if (Parent()) return;  // a form inside another control is a child window
  p.Style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  p.ExStyle = 0;
  bool captioned = true;
  switch (border_style_) {
    case bsNone:
      p.Style |= WS_POPUP;
      captioned = false;
      break;
    case bsSingle:
    case bsToolWindow:
      p.Style |= WS_CAPTION | WS_BORDER;
      break;
    case bsSizeable:
    case bsSizeToolWin:
      p.Style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case bsDialog:
      p.Style |= WS_POPUP | WS_CAPTION;
      p.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
      break;
  }
  if (border_style_ == bsToolWindow || border_style_ == bsSizeToolWin) p.ExStyle |= WS_EX_TOOLWINDOW;
  // Example: bsDialog with the default icons {biSystemMenu, biMinimize, biMaximize} gives
  // WS_POPUP|WS_CAPTION|WS_SYSMENU and no minimise or maximise box, because dialog_like is true.
  if (captioned && border_icons_.Contains(biSystemMenu)) {
    p.Style |= WS_SYSMENU;
    bool dialog_like = border_style_ == bsDialog || border_style_ == bsToolWindow || border_style_ == bsSizeToolWin;
    if (!dialog_like && border_icons_.Contains(biMinimize)) p.Style |= WS_MINIMIZEBOX;
    if (!dialog_like && border_icons_.Contains(biMaximize)) p.Style |= WS_MAXIMIZEBOX;
    // The help button is added only on dialog-like frames or when biMinimize is absent.
    if (border_icons_.Contains(biHelp) && (dialog_like || !border_icons_.Contains(biMinimize)))
      p.ExStyle |= WS_EX_CONTEXTHELP;
  }
  if (!Enabled()) p.Style |= WS_DISABLED;
  if (form_style_ == fsStayOnTop) p.ExStyle |= WS_EX_TOPMOST;
  // The main form has the taskbar button; other forms are owned by it (or by the application).
  if (Application->MainForm() == this) {
    if (Application->MainFormOnTaskBar())
      p.ExStyle |= WS_EX_APPWINDOW;
    else
      p.WndParent = Application->Handle();
  } else if (ParentWindow()) {
    p.WndParent = ParentWindow();
  } else if (TCustomForm* main = Application->MainForm(); main && main->HandleAllocated() && main != this) {
    p.WndParent = main->handle_;
  } else {
    p.WndParent = Application->Handle();
  }
}

TWindowState TCustomForm::WindowState() const {
  // A live visible window's real state wins; a hidden or absent window falls back to the stored
  // window_state_.
  if (handle_) {
    if (IsIconic(handle_)) return wsMinimized;
    if (IsZoomed(handle_)) return wsMaximized;
    if (IsWindowVisible(handle_)) return wsNormal;
  }
  return window_state_;
}

void TCustomForm::SetWindowState(TWindowState state) {
  window_state_ = state;
  // A hidden form keeps the state until ShowCommand applies it at the next show.
  if (handle_ && Visible()) ShowWindow(handle_, ShowCommand());
}

int TCustomForm::ShowCommand() const {
  switch (window_state_) {
    case wsMinimized: return SW_SHOWMINIMIZED;
    case wsMaximized: return SW_SHOWMAXIMIZED;
    default: return SW_SHOWNORMAL;
  }
}

void TCustomForm::PlaceForShow() {
  // Runs once per form, and never for a form inside another control.
  if (shown_once_ || Parent()) return;
  shown_once_ = true;
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const TCustomForm* centre_on = nullptr;
  switch (position_) {
    case poScreenCenter:
    case poDesktopCenter:
      break;
    case poMainFormCenter:
      centre_on = Application->MainForm();
      break;
    case poOwnerFormCenter:
      centre_on = dynamic_cast<const TCustomForm*>(Owner());
      break;
    default:
      // Other positions keep the current bounds, though shown_once_ is already set.
      return;
  }
  // A form centred on itself is centred on the work area instead.
  if (centre_on == this) centre_on = nullptr;
  RECT around = centre_on ? centre_on->BoundsRect() : area;
  // Example: work area 0,0,1920,1040 and a 320x240 form with poScreenCenter give x = (1920-320)/2
  // = 800 and y = (1040-240)/2 = 400.
  int x = around.left + (around.right - around.left - Width()) / 2;
  int y = around.top + (around.bottom - around.top - Height()) / 2;
  // Keep the caption reachable on the work area.
  x = std::max(area.left, std::min(x, area.right - Width()));
  y = std::max(area.top, std::min(y, area.bottom - Height()));
  SetBounds(x, y, Width(), Height());
}

void TCustomForm::Show() {
  SetVisible(true);
  if (handle_) BringWindowToTop(handle_);
}

TCanvas& TCustomForm::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TControlCanvas>(*this);
  return *canvas_;
}

void TCustomForm::Paint() { OnPaint(this); }

void TCustomForm::PaintWindow(HDC dc) {
  TCanvas& canvas = Canvas();
  CanvasLock lock(canvas);
  // The earlier handle is restored on both normal and exceptional exit, unless Paint freed the
  // form.
  HDC previous = canvas.HandleAllocated() ? canvas.Handle() : nullptr;
  canvas.SetHandle(dc);
  canvas.Font().Assign(&Font());
  canvas.Brush().SetColor(Color());
  WeakRef<TControl> alive(this);
  try {
    Paint();
  } catch (...) {
    if (alive) canvas.SetHandle(previous);
    throw;
  }
  if (alive) canvas.SetHandle(previous);
}

// ---- Closing

bool TCustomForm::CloseQuery() {
  bool can_close = true;
  OnCloseQuery(this, can_close);
  return can_close;
}

void TCustomForm::Close() {
  // A modal form only records mrCancel; ShowModal's loop sees it and calls CloseModal.
  if (form_state_.Contains(fsModal)) {
    modal_result_ = mrCancel;
    return;
  }
  WeakRef<TControl> alive(this);
  // OnCloseQuery may free the form.
  if (!CloseQuery() || !alive) return;
  // Hiding is the default; OnClose may change the action.
  TCloseAction action = caHide;
  DoClose(action);
  if (!alive || action == caNone) return;
  // For the main form, any action except caNone ends the application.
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    Hide();
  } else if (action == caMinimize) {
    SetWindowState(wsMinimized);
  } else {
    Release();
  }
}

void TCustomForm::Release() { Application->ReleaseLater(this); }

// A refusing OnCloseQuery resets the result to mrNone, so the modal loop keeps running. Any other
// action keeps the result, which ends the loop, and caFree also schedules the release.
void TCustomForm::CloseModal() {
  WeakRef<TControl> alive(this);
  TCloseAction action = CloseQuery() ? caHide : caNone;
  if (!alive) return;
  if (action != caNone) DoClose(action);
  if (!alive) return;
  if (action == caNone) modal_result_ = mrNone;
  else if (action == caFree) Release();
}

TModalResult TCustomForm::ShowModal() {
  // Preconditions: the form must be hidden, enabled and not already modal.
  if (Visible() || !Enabled() || form_state_.Contains(fsModal))
    throw EInvalidOperation(u"Cannot make a visible window modal");
  WeakRef<TControl> alive(this);
  if (GetCapture()) ReleaseCapture();
  form_state_.Include(fsModal);
  modal_result_ = mrNone;
  Application->ModalStarted();
  // Every other enabled top-level window of the program waits.
  std::vector<HWND> disabled;
  // Only windows disabled here are recorded, so restore re-enables just those; IsWindow skips any
  // destroyed meanwhile.
  for (TCustomForm* f : Application->FormList())
    if (f != this && f->HandleAllocated() && IsWindowVisible(f->handle_) && IsWindowEnabled(f->handle_)) {
      EnableWindow(f->handle_, FALSE);
      disabled.push_back(f->handle_);
    }
  auto restore = [&] {
    for (HWND h : disabled)
      if (IsWindow(h)) EnableWindow(h, TRUE);
    Application->ModalFinished();
  };
  try {
    Show();
    while (alive) {
      bool more = Application->HandleMessage();
      if (!alive) break;
      // A terminated application or a false return from HandleMessage cancels the dialog.
      if (Application->Terminated() || !more) {
        modal_result_ = mrCancel;
      } else if (modal_result_ != mrNone) {
        CloseModal();
      }
      // Any non-none result left after CloseModal ends the loop.
      if (!alive || modal_result_ != mrNone) break;
    }
  } catch (...) {
    restore();
    if (alive) form_state_.Exclude(fsModal);
    throw;
  }
  restore();
  // fsModal and Hide are skipped because the form no longer exists.
  if (!alive) return mrCancel;  // the form was freed while it ran
  form_state_.Exclude(fsModal);
  TModalResult result = modal_result_;
  Hide();
  return result;
}

// ---- Focus

void TCustomForm::SetActiveControl(TWinControl* control) {
  if (control == active_control_.Get()) return;
  if (control && !ContainsControl(control)) throw EInvalidOperation(u"Invalid active control");
  // When the form is active and showing, focus moves through the platform and WM_SETFOCUS records
  // the control. If that did not happen, the control is stored directly, and WM_ACTIVATE focuses
  // it later.
  if (control && active_ && control->CanFocus() && Showing()) {
    wt::SetFocus(control->Handle());  // WM_SETFOCUS makes it the active control
    if (active_control_.Get() == control) return;
  }
  active_control_ = control;
}

void TCustomForm::FocusChanged(TWinControl* control) {
  TWinControl* old = active_control_.Get();
  if (old == control) return;
  active_control_ = control;
  // OnExit may free the new control, so it is reached through a weak reference.
  WeakRef<TWinControl> now(control);
  if (old) old->DoExit();
  if (TWinControl* c = now.Get()) c->DoEnter();
}

bool TCustomForm::HandleFormDialogKey(WORD key) {
  TShiftState shift = KeyboardShiftState();
  // Ctrl and Alt combinations are left unhandled for other handlers.
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
  switch (key) {
    case VK_TAB:
      SelectNext(ActiveControl(), !shift.Contains(ssShift), true);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      TWinControl* current = ActiveControl();
      // Arrow keys move only among the current control's siblings; a candidate with another parent
      // leaves the key unhandled.
      TWinControl* group = current && current->Parent() ? current->Parent() : this;
      if (TWinControl* next = group->FindNextControl(current, key == VK_RIGHT || key == VK_DOWN, false)) {
        if (next->Parent() == group) {
          next->SetFocus();
          return true;
        }
      }
      return false;
    }
    default: {
      // Enter and Escape: the default and cancel buttons answer.
      TMessage m{CM_DIALOGKEY, key, 0, 0};
      Broadcast(m);
      return m.Result != 0;
    }
  }
}

void TCustomForm::WndProc(TMessage& msg) {
  WeakRef<TControl> alive(this);
  switch (msg.Msg) {
    case WM_CLOSE:
      Close();
      return;
    case CM_DIALOGKEY:
      msg.Result = HandleFormDialogKey(static_cast<WORD>(msg.WParam)) ? 1 : 0;
      return;
    case CM_RELEASE:
      Free();
      return;
    case CM_VISIBLECHANGED:
      if (Visible()) {
        PlaceForShow();
        // fsShowing is set only while OnShow or OnHide runs; the handler may free the form.
        form_state_.Include(fsShowing);
        DoShow();
        if (!alive) return;
        form_state_.Exclude(fsShowing);
        form_state_.Include(fsVisible);
        TWinControl::WndProc(msg);  // creates and shows the window
      } else {
        form_state_.Include(fsShowing);
        DoHide();
        if (!alive) return;
        form_state_.Exclude(fsShowing);
        form_state_.Exclude(fsVisible);
        TWinControl::WndProc(msg);
      }
      return;
    case WM_ACTIVATE: {
      bool now_active = LOWORD(msg.WParam) != WA_INACTIVE;
      // The default handling runs first, and repeated activations are filtered through active_.
      DefaultHandler(msg);
      if (!alive || now_active == active_) return;
      active_ = now_active;
      if (now_active) {
        form_state_.Include(fsActivated);
        Application->SetActiveForm(this);
        Activate();
        if (!alive) return;
        TWinControl* target = ActiveControl();
        // With no active control, the first focusable control in tab order gets the focus.
        if (!target) target = FindNextControl(nullptr, true, true);
        if (target && target->CanFocus()) wt::SetFocus(target->Handle());
      } else {
        if (Application->ActiveForm() == this) Application->SetActiveForm(nullptr);
        Deactivate();
      }
      return;
    }
    default:
      TWinControl::WndProc(msg);
  }
}

}  // namespace wt
