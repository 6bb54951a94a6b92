/*
 * Runs the program's message loop around the global Application object. HandleMessage and
 * ProcessMessages pull messages, Dispatch hands each one to its window and routes any exception
 * that escapes to HandleException, and Idle runs whenever the queue is empty. Forms queued by
 * ReleaseLater are freed after every dispatched message and every idle pass, once the handler that
 * asked for it has returned. A single timer on the hidden application window drives hints in two
 * phases: the delay before the hint shows, then the time it stays. MessageBox picks an owner
 * window and brackets the handler with ModalStarted and ModalFinished.
 */
#include "framework/Application.h"

#include <algorithm>
#include <cstdio>

#include "framework/Control.h"
#include "framework/CustomForm.h"
#include "framework/Exceptions.h"
#include "framework/GraphicControl.h"
#include "framework/Thread.h"
#include "platform/kernel/Error.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/HintWindow.h"
#include "platform/user/Message.h"
#include "platform/user/StandardControls.h"
#include "platform/user/Timer.h"
#include "platform/user/Window.h"
#include "platform/user/WindowHost.h"
#include "platform/user/WindowPos.h"

namespace wt {

namespace {

// Every message to the hidden window gets the default handling; the window serves as the
// hint-timer window and as the message-box owner of last resort.
LRESULT ApplicationWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

// Until the platform's message box exists, errors are written where a developer sees them.
int ConsoleMessageBox(HWND, std::u16string_view text, std::u16string_view caption, UINT) {
  std::fprintf(stderr, "%s: %s\n", Utf16ToUtf8(caption).c_str(), Utf16ToUtf8(text).c_str());
  return 1;  // OK
}

// Keeps the part after the last '/' and drops the last extension, so "/opt/demo/viewer.bin" gives
// "viewer". A name whose only dot is its first character, such as ".tool", keeps it because the
// dot must be past position 0.
std::u16string ProgramName() {
  std::u16string path = ExecutablePath();
  size_t slash = path.find_last_of(u'/');
  std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  size_t dot = name.find_last_of(u'.');
  if (dot != std::u16string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

TApplication* const Application = new TApplication(nullptr);

TApplication::TApplication(TComponent* owner) : TComponent(owner), message_box_(ConsoleMessageBox) {}

TApplication::~TApplication() {
  if (handle_) DestroyWindow(handle_);
}

void TApplication::Initialize() {
  SetMainThread();
  terminated_ = false;  // a new session (tests run several in one process)
  // A worker's synchronised call wakes the loop with a thread message.
  SetSynchronizeWakeUp([] { PostMessageW(nullptr, WM_NULL, 0, 0); });
  if (title_.empty()) title_ = ProgramName();
  // The platform's standard classes ("button", "edit", "#32770", ...) exist from here on, for
  // the framework's wrappers and for anything that creates controls by class name.
  RegisterStandardControls();
  Handle();
}

// Returns the cached window while it still exists and otherwise makes it again. The class is
// registered only when GetClassInfoExW does not already know it, so a second creation in the same
// process reuses the registration; the window is zero-sized at 0,0.
HWND TApplication::Handle() {
  if (handle_ && IsWindow(handle_)) return handle_;
  WNDCLASSEXW wc;
  if (!GetClassInfoExW(nullptr, u"TApplication", &wc)) {
    wc = WNDCLASSEXW();
    wc.lpfnWndProc = ApplicationWindowProc;
    wc.lpszClassName = u"TApplication";
    RegisterClassExW(&wc);
  }
  if (title_.empty()) title_ = ProgramName();
  handle_ = CreateWindowExW(WS_EX_TOOLWINDOW, u"TApplication", title_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                            0, 0, nullptr, nullptr, nullptr, nullptr);
  return handle_;
}

void TApplication::SetTitle(std::u16string_view title) {
  title_ = title;
  if (handle_) SetWindowTextW(handle_, title_.c_str());
}

void TApplication::AddForm(TCustomForm* form) { forms_.push_back(form); }

void TApplication::RemoveForm(TCustomForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
}

// ---- The loop

void TApplication::Dispatch(MSG& msg) {
  // WM_QUIT only ends the loop and is never dispatched.
  if (msg.message == WM_QUIT) {
    terminated_ = true;
    return;
  }
  // A handler's exception stops here, so one failing message does not end the loop.
  try {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  } catch (...) {
    HandleException(std::current_exception());
  }
  // Forms released during the handler are freed here, after that handler has returned.
  FreeReleasedForms();
}

void TApplication::Idle() {
  try {
    OnIdle(this);
  } catch (...) {
    HandleException(std::current_exception());
  }
  TControlCanvas::ReleaseAllWindowContexts();
  FreeReleasedForms();
}

bool TApplication::HandleMessage() {
  // Synchronised calls from workers run first, before any queued message.
  CheckSynchronize();
  MSG msg;
  if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    Dispatch(msg);
    return true;
  }
  Idle();
  // When a synchronised call ran or the session ended, this returns without blocking so Run checks
  // terminated_ again; GetMessageW waits only otherwise.
  if (CheckSynchronize() || terminated_) return true;
  BOOL got = GetMessageW(&msg, nullptr, 0, 0);
  // -1 means the wait itself failed, and Run stops; FALSE means WM_QUIT arrived.
  if (got == -1) return false;
  if (got == FALSE) {
    terminated_ = true;
    return true;
  }
  Dispatch(msg);
  return true;
}

void TApplication::ProcessMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT stops the pumping and marks the session ended; it is taken off the queue, not
    // dispatched.
    if (msg.message == WM_QUIT) {
      terminated_ = true;
      break;
    }
    Dispatch(msg);
  }
  CheckSynchronize();
  // Long work pumps from here without ever waiting: what its handlers painted goes on screen now.
  GetWindowHost().Present();
}

void TApplication::Run() {
  if (TCustomForm* main = MainForm(); main && show_main_form_) main->Show();
  while (!terminated_)
    if (!HandleMessage()) break;
}

void TApplication::Terminate() {
  // The guard keeps a second Terminate from posting another quit message.
  if (terminated_) return;
  terminated_ = true;
  PostQuitMessage(0);
}

void TApplication::ReleaseLater(TCustomForm* form) {
  // Weak references let a form that was freed some other way before the loop comes round be
  // skipped.
  released_.emplace_back(form);
  PostMessageW(nullptr, WM_NULL, 0, 0);  // make sure the loop comes round
}

void TApplication::FreeReleasedForms() {
  // Each entry is popped before Free runs, so a form whose Free releases more forms only adds to
  // the vector this loop still drains.
  while (!released_.empty()) {
    WeakRef<TCustomForm> ref = released_.back();
    released_.pop_back();
    if (TCustomForm* f = ref.Get()) f->Free();
  }
}

// ---- Hints

namespace {
constexpr UINT_PTR kHintTimer = 1;
}

void TApplication::SetShowHint(bool on) {
  show_hint_ = on;
  if (!on) CancelHint();
}

void TApplication::StopHintTimer() {
  if (hint_timer_window_ && IsWindow(hint_timer_window_)) KillTimer(hint_timer_window_, kHintTimer);
  hint_timer_window_ = nullptr;
}

void TApplication::CancelHint() {
  StopHintTimer();
  hint_control_ = nullptr;
  if (hint_showing_) {
    hint_showing_ = false;
    HideHint();
  }
}

// Re-entering the same control keeps its running timer, and any other control starts over.
// hint_timer_window_ is set only when SetTimer succeeds, so StopHintTimer kills only a timer that
// was started.
void TApplication::HintMouseEntered(TControl* control) {
  if (control == hint_control_) return;
  CancelHint();
  if (!show_hint_ || !control || !control->ShowHint() || control->Hint().empty()) return;
  hint_control_ = control;
  HWND window = Handle();
  if (window && SetTimer(window, kHintTimer, static_cast<UINT>(hint_pause_), &TApplication::HintTimerFired))
    hint_timer_window_ = window;
}

void TApplication::HintMouseLeft(TControl* control) {
  if (control == hint_control_) CancelHint();
}

void TApplication::ControlDestroying(TControl* control) {
  if (control == hint_control_) CancelHint();
}

// The timer callback is static, so it reaches the instance through the global Application.
void TApplication::HintTimerFired(HWND, UINT, UINT_PTR, DWORD) { Application->HintTimerExpired(); }

// One timer id serves both phases. With HintPause 500 and HintHidePause 2500, the hint appears 500
// ms after the pointer enters and goes 2500 ms later; with HintHidePause 0 no second timer starts
// and the hint stays until CancelHint.
void TApplication::HintTimerExpired() {
  StopHintTimer();
  if (hint_showing_) {  // shown long enough
    hint_showing_ = false;
    HideHint();
    return;
  }
  TControl* control = hint_control_;
  // The pointer may have left without a leave notice; if it is no longer in the control, or the
  // Hint is empty, the wait ends without showing anything.
  if (!control || !control->MouseInControl() || control->Hint().empty()) return;
  ShowHintAtCursor(control->Hint());
  hint_showing_ = true;
  if (hint_hide_pause_ > 0 && SetTimer(Handle(), kHintTimer, static_cast<UINT>(hint_hide_pause_),
                                       &TApplication::HintTimerFired))
    hint_timer_window_ = Handle();
}

// ---- Errors

std::u16string TApplication::ErrorText(std::u16string message) {
  // The full stop is added when the last code unit is above '.': "Out of range" becomes "Out of
  // range.", while "Done." and "Stop!" stay as they are because '!' is below '.'.
  if (!message.empty() && message.back() > u'.') message += u'.';
  return message;
}

void TApplication::ShowException(const std::exception& error) {
  std::u16string text;
  // Framework errors carry UTF-16 text; any other std::exception gives UTF-8 text from what(),
  // which is converted.
  if (const auto* e = dynamic_cast<const Error*>(&error))
    text = e->Message();
  else
    text = Utf8ToUtf16(error.what());
  MessageBox(ErrorText(text), title_.empty() ? ProgramName() : title_, kMbOk | kMbIconError);
}

void TApplication::HandleException(std::exception_ptr error) {
  if (!error) return;
  // Rethrowing sorts the stored exception by type; the handlers are tried in order, so EAbort is
  // tested first.
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    // silent by design
  } catch (const std::exception& e) {
    if (OnException.Assigned())
      OnException(this, e);
    else
      ShowException(e);
  } catch (...) {
    // Anything not derived from std::exception is reported as a framework Error with a fixed text
    // and goes through the same path.
    Error unknown(u"Unknown error");
    if (OnException.Assigned())
      OnException(this, unknown);
    else
      ShowException(unknown);
  }
}

int TApplication::MessageBox(std::u16string_view text, std::u16string_view caption, UINT flags) {
  HWND owner = nullptr;
  // The box blocks a window the user sees: the active form, else the main form.
  if (TCustomForm* f = ActiveForm(); f && f->HandleAllocated()) owner = f->Handle();
  else if (TCustomForm* m = MainForm(); m && m->HandleAllocated() && IsWindowVisible(m->Handle())) owner = m->Handle();
  else if (handle_) owner = handle_;
  // ModalStarted and ModalFinished stay paired even when the handler throws, because the catch
  // ends the modal level before rethrowing.
  ModalStarted();
  int result = 0;
  try {
    // With no handler set, the result is 0.
    result = message_box_ ? message_box_(owner, text, caption, flags) : 0;
  } catch (...) {
    ModalFinished();
    throw;
  }
  ModalFinished();
  return result;
}

void TApplication::ModalStarted() {
  // Only the outermost call fires the events: two nested starts give level 2 and one OnModalBegin,
  // and OnModalEnd waits until the level is back at 0.
  if (++modal_level_ == 1) OnModalBegin(this);
}

void TApplication::ModalFinished() {
  // An extra ModalFinished at level 0 is ignored, so the count never goes negative.
  if (modal_level_ == 0) return;
  if (--modal_level_ == 0) OnModalEnd(this);
}

}  // namespace wt
