#pragma once
// TCustomForm / TForm: a top-level window with a border style, border icons, a position rule,
// a window state, an icon and a caption; it keeps the active control, turns dialog keys into
// focus moves and default/cancel button presses, can run modally, and reports its life through
// OnCreate, OnShow, OnActivate, OnCloseQuery, OnClose, OnHide, OnDestroy and OnPaint.
//
// Create forms with Application->CreateForm<T>() or MakeForm<T>(owner): both call
// AfterConstruction(), which runs OnCreate once the form is complete.

#include <memory>

#include "framework/Canvas.h"
#include "framework/Icon.h"
#include "framework/WinControl.h"

namespace wt {

enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = Set<TBorderIcon>;
enum TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition : std::uint8_t {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
  poMainFormCenter, poOwnerFormCenter,
};
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };
enum TFormStateItem : std::uint8_t { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = Set<TFormStateItem>;

using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                              mrYes = 6, mrNo = 7, mrClose = 8;

using TCloseEvent = Event<TObject*, TCloseAction&>;
using TCloseQueryEvent = Event<TObject*, bool&>;

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  // Runs OnCreate; called once after the most derived constructor (CreateForm, MakeForm).
  void AfterConstruction();

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return border_icons_; }
  void SetBorderIcons(TBorderIcons icons);
  TFormStyle FormStyle() const { return form_style_; }
  void SetFormStyle(TFormStyle style);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  TIcon& Icon() { return icon_; }
  TFormState FormState() const { return form_state_; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool on) { key_preview_ = on; }

  // The canvas for OnPaint; outside painting it draws on the window directly.
  TCanvas& Canvas();

  void Show();
  void Hide() { SetVisible(false); }
  // Asks OnCloseQuery, then OnClose decides: hide (the default), free, minimise or nothing.
  // Closing the main form ends the application; closing a modal form ends its modal loop.
  void Close();
  bool CloseQuery();
  // Frees the form once the messages being handled now are done.
  void Release();

  // Shows the form and handles messages until ModalResult is set (or the form is closed, freed,
  // or the application ends); other forms are disabled meanwhile. Returns the result.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult result) { modal_result_ = result; }

  bool Active() const { return active_; }
  TWinControl* ActiveControl() const { return active_control_.Get(); }
  void SetActiveControl(TWinControl* control);
  // Called when a control of this form got the keyboard focus: OnExit of the previous active
  // control, then OnEnter of the new one.
  void FocusChanged(TWinControl* control);

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnPaint;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  friend class TApplication;

  void CreateParams(TCreateParams& params) override;
  void BeforeDestroy() override;
  void WndProc(TMessage& msg) override;
  void PaintWindow(HDC dc) override;
  int ShowCommand() const override;
  virtual void Paint();
  virtual void DoShow() { OnShow(this); }
  virtual void DoHide() { OnHide(this); }
  virtual void DoClose(TCloseAction& action) { OnClose(this, action); }
  virtual void Activate() { OnActivate(this); }
  virtual void Deactivate() { OnDeactivate(this); }

 private:
  bool HandleFormDialogKey(WORD key);
  void PlaceForShow();
  void CloseModal();

  TFormBorderStyle border_style_ = bsSizeable;
  TBorderIcons border_icons_{biSystemMenu, biMinimize, biMaximize};
  TFormStyle form_style_ = fsNormal;
  TPosition position_ = poDesigned;
  TWindowState window_state_ = wsNormal;
  TIcon icon_;
  TFormState form_state_;
  bool key_preview_ = false;
  bool active_ = false;
  bool shown_once_ = false;
  bool destroy_reported_ = false;
  TModalResult modal_result_ = mrNone;
  WeakRef<TWinControl> active_control_;
  std::unique_ptr<TCanvas> canvas_;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};

template <class T, class... A>
T* MakeForm(TComponent* owner, A&&... args) {
  T* form = new T(owner, std::forward<A>(args)...);
  form->AfterConstruction();
  return form;
}

}  // namespace wt
