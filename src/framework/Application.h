#pragma once
// TApplication: the program's message loop and its forms. The global `Application` exists from
// the start; Initialize() makes its hidden window (class "TApplication"), CreateForm builds forms
// (the first becomes the main form), Run shows the main form and handles messages until
// Terminate. Errors that reach the loop go to HandleException: an EAbort is silent, any other
// error is shown in a message box titled with Title, with the error icon and an OK button, its
// text getting a full stop when the last character's code is above ".".

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "framework/Component.h"
#include "framework/Event.h"
#include "framework/Icon.h"
#include "platform/user/UserTypes.h"

namespace wt {

class TCustomForm;
class TControl;

// Message-box flags used by the framework (the platform's MB_ values).
inline constexpr UINT kMbOk = 0x00000000;
inline constexpr UINT kMbIconError = 0x00000010;

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* owner);
  ~TApplication() override;

  // Prepares the loop and the hidden window and registers the platform's standard window
  // classes; also starts a new session after Terminate.
  void Initialize();
  HWND Handle();  // the hidden application window, made on demand

  // Builds a form owned by the application; the first becomes the main form. `ref`, when given,
  // is set before OnCreate runs.
  template <class T>
  T* CreateForm(T** ref = nullptr) {
    T* form = new T(this);
    if (ref) *ref = form;
    if (!main_form_) main_form_ = form;
    form->AfterConstruction();
    return form;
  }
  TCustomForm* MainForm() const { return main_form_.Get(); }
  bool MainFormOnTaskBar() const { return main_form_on_taskbar_; }
  void SetMainFormOnTaskBar(bool on) { main_form_on_taskbar_ = on; }
  bool ShowMainForm() const { return show_main_form_; }
  void SetShowMainForm(bool on) { show_main_form_ = on; }

  const std::u16string& Title() const { return title_; }
  void SetTitle(std::u16string_view title);
  TIcon& Icon() { return icon_; }

  // Shows the main form and handles messages until Terminate (or until nothing can arrive any
  // more, which only happens on a headless screen without input).
  void Run();
  // Handles everything queued, then returns.
  void ProcessMessages();
  // Handles one message, waiting for it when none is queued. False when nothing can arrive.
  bool HandleMessage();
  void Terminate();
  bool Terminated() const { return terminated_; }

  void HandleException(std::exception_ptr error);
  void ShowException(const std::exception& error);
  // The text the handler shows for an error message.
  static std::u16string ErrorText(std::u16string message);

  // A modal window starts or ends (ShowModal, message boxes); nested calls count.
  void ModalStarted();
  void ModalFinished();
  int ModalLevel() const { return modal_level_; }

  TCustomForm* ActiveForm() const { return active_form_.Get(); }
  const std::vector<TCustomForm*>& FormList() const { return forms_; }
  int FormCount() const { return static_cast<int>(forms_.size()); }

  // Shows a message box owned by the active form (or the application window); returns the
  // button chosen. Goes through the message-box handler (below).
  int MessageBox(std::u16string_view text, std::u16string_view caption, UINT flags);
  // Seam until the platform's message box exists: the function that shows message boxes.
  using MessageBoxHandler = std::function<int(HWND owner, std::u16string_view text, std::u16string_view caption, UINT flags)>;
  void SetMessageBoxHandler(MessageBoxHandler handler) { message_box_ = std::move(handler); }

  // Frees a form after the message now being handled (Release).
  void ReleaseLater(TCustomForm* form);

  // Hints: when the pointer has rested on a control with ShowHint and a Hint for HintPause ms,
  // the hint window shows the hint below the pointer; it goes after HintHidePause ms, when the
  // pointer leaves the control, or on a press of a mouse button or key.
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool on);
  int HintPause() const { return hint_pause_; }
  void SetHintPause(int ms) { hint_pause_ = ms < 0 ? 0 : ms; }
  int HintHidePause() const { return hint_hide_pause_; }
  void SetHintHidePause(int ms) { hint_hide_pause_ = ms < 0 ? 0 : ms; }
  // Hides the hint and forgets the control it was waiting for.
  void CancelHint();
  // Controls tell the application where the pointer is (CM_MOUSEENTER / CM_MOUSELEAVE) and when
  // they go.
  void HintMouseEntered(TControl* control);
  void HintMouseLeft(TControl* control);
  void ControlDestroying(TControl* control);

  Event<TObject*, const std::exception&> OnException;
  TNotifyEvent OnModalBegin;
  TNotifyEvent OnModalEnd;
  TNotifyEvent OnIdle;

 private:
  friend class TCustomForm;
  void AddForm(TCustomForm* form);
  void RemoveForm(TCustomForm* form);
  void SetActiveForm(TCustomForm* form) { active_form_ = form; }
  void Dispatch(MSG& msg);
  void Idle();
  void FreeReleasedForms();
  static void HintTimerFired(HWND, UINT, UINT_PTR, DWORD);
  void HintTimerExpired();
  void StopHintTimer();

  HWND handle_ = nullptr;
  WeakRef<TCustomForm> main_form_;
  WeakRef<TCustomForm> active_form_;
  std::vector<TCustomForm*> forms_;
  std::vector<WeakRef<TCustomForm>> released_;
  std::u16string title_;
  TIcon icon_;
  bool main_form_on_taskbar_ = false;
  bool show_main_form_ = true;
  bool terminated_ = false;
  int modal_level_ = 0;
  MessageBoxHandler message_box_;
  bool show_hint_ = true;
  int hint_pause_ = 500;
  int hint_hide_pause_ = 2500;
  TControl* hint_control_ = nullptr;  // under the pointer; cleared when it goes
  bool hint_showing_ = false;
  HWND hint_timer_window_ = nullptr;  // the application window the hint timer runs on
};

// The program's application object.
extern TApplication* const Application;

}  // namespace wt
