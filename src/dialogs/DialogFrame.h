#pragma once
// TacDialogForm: a framework form that stands for a foreign dialog window, so that the frame
// provider of skinned forms can frame the dialog: caption, close button with its glow, system
// menu and, with extended borders, the border window with the shadow. The form never makes or
// destroys a window of its own: it speaks for the dialog's window, reads its border style,
// icons and caption from the window's styles and text, and hands every message that the
// provider passes on to the dialog's own procedures.

#include <functional>

#include "framework/CustomForm.h"

namespace wt {

class TsSkinProvider;
class TsSkinManager;

class TacDialogForm : public TCustomForm {
 public:
  using PassOn = std::function<LRESULT(UINT msg, WPARAM wp, LPARAM lp)>;
  // `pass_on` receives what the frame leaves alone (the rest of the dialog's procedure chain).
  TacDialogForm(HWND dialog, HICON caption_icon, PassOn pass_on);
  ~TacDialogForm() override;

  // Sends a message through the frame first (the provider, then `pass_on`).
  LRESULT Route(UINT msg, WPARAM wp, LPARAM lp) { return Perform(msg, wp, lp); }

 protected:
  void WndProc(TMessage& msg) override;

 private:
  PassOn pass_on_;
};

// The frame of a dialog: the form standing for it and the provider framing it (with the
// "DIALOG" section). Taken off again (region, styles, procedure) when freed while the dialog
// stays, so a dialog whose skin is removed shows the platform's frame again.
class TacDialogFrame {
 public:
  TacDialogFrame(HWND dialog, HICON caption_icon, TacDialogForm::PassOn pass_on);
  ~TacDialogFrame();
  TacDialogFrame(const TacDialogFrame&) = delete;
  TacDialogFrame& operator=(const TacDialogFrame&) = delete;

  LRESULT Route(UINT msg, WPARAM wp, LPARAM lp) { return form_->Route(msg, wp, lp); }
  TsSkinProvider* Provider() const { return provider_; }
  TacDialogForm* Form() const { return form_; }

 private:
  HWND dialog_;
  TacDialogForm* form_;
  TsSkinProvider* provider_;  // owned by the form
};

}  // namespace wt
