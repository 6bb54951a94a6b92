#include "dialogs/DialogFrame.h"

#include "platform/user/WindowPos.h"
#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"
#include "skin/frame/SkinProvider.h"

namespace wt {
namespace {

// A sizable frame stays sizable; any other captioned window gets the single frame, so the
// caption shows the dialog's icon and the close button alone with its glow.
TFormBorderStyle BorderStyleOf(DWORD style) {
  if (style & WS_THICKFRAME) return bsSizeable;
  return (style & WS_CAPTION) == WS_CAPTION ? bsSingle : bsNone;
}

TBorderIcons BorderIconsOf(DWORD style, DWORD ex_style) {
  TBorderIcons icons;
  if (style & WS_SYSMENU) icons.Include(biSystemMenu);
  if (style & WS_MINIMIZEBOX) icons.Include(biMinimize);
  if (style & WS_MAXIMIZEBOX) icons.Include(biMaximize);
  if (ex_style & WS_EX_CONTEXTHELP) icons.Include(biHelp);
  return icons;
}

}  // namespace

TacDialogForm::TacDialogForm(HWND dialog, HICON caption_icon, PassOn pass_on)
    : TCustomForm(nullptr), pass_on_(std::move(pass_on)) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE));
  SetBorderStyle(BorderStyleOf(style));
  SetBorderIcons(BorderIconsOf(style, ex_style));
  Icon().SetHandle(caption_icon);  // lent: given back before the form goes
  handle_ = dialog;
}

TacDialogForm::~TacDialogForm() {
  Icon().ReleaseHandle();
  handle_ = nullptr;  // the dialog's window is not ours to destroy
}

void TacDialogForm::WndProc(TMessage& msg) {
  PassOn pass = pass_on_;  // the frame may go while the dialog handles the message
  msg.Result = pass(msg.Msg, msg.WParam, msg.LParam);
}

TacDialogFrame::TacDialogFrame(HWND dialog, HICON caption_icon, TacDialogForm::PassOn pass_on)
    : dialog_(dialog), form_(new TacDialogForm(dialog, caption_icon, std::move(pass_on))) {
  provider_ = new TsSkinProvider(form_, /*deferred=*/true);
  provider_->SkinSection = u"DIALOG";
}

TacDialogFrame::~TacDialogFrame() {
  delete provider_;  // puts the system menu style back while the form is whole
  delete form_;
  if (IsWindow(dialog_)) SetWindowRgn(dialog_, nullptr, TRUE);
}

}  // namespace wt
