/*
 * Connects the framework's dialog calls to the platform. TOpenDialog::Execute copies its
 * properties into an OpenFileRequest, runs the platform open-file dialog over the active form
 * while Application counts a modal loop, and copies the results back. Every message box passes
 * through Application->MessageBox, which UsePlatformMessageBoxes points at MessageBoxW.
 * ShowMessage and MessageDlg supply the text, caption and flags, and MessageBoxTypeFor turns a
 * button set and dialog type into the platform's flags.
 */
#include "framework/Dialogs.h"

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "platform/shell/OpenFileDialog.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/MessageBox.h"

namespace wt {

TOpenDialog::TOpenDialog(TComponent* owner) : TComponent(owner) {}

bool TOpenDialog::Execute() {
  OpenFileRequest r;
  // An empty title falls back to "Open".
  r.title = title_.empty() ? u"Open" : title_;
  r.filter = filter_;
  r.filterIndex = filter_index_;
  r.initialDir = initial_dir_;
  r.fileName = file_name_;
  r.fileMustExist = options_.Contains(ofFileMustExist);
  r.showHidden = options_.Contains(ofForceShowHidden);
  HWND owner = nullptr;
  // The active form owns the dialog only when that form already has a window; otherwise the dialog
  // has no owner.
  if (TCustomForm* form = Application->ActiveForm(); form && form->HandleAllocated()) owner = form->Handle();
  // ModalStarted and ModalFinished stay paired: the catch below calls ModalFinished before it
  // rethrows an error from the dialog.
  Application->ModalStarted();
  bool ok = false;
  try {
    ok = RunOpenFileDialog(owner, &r);
  } catch (...) {
    Application->ModalFinished();
    throw;
  }
  Application->ModalFinished();
  // The filter index is kept even when the dialog is cancelled, but the file name changes only
  // when a file was chosen.
  filter_index_ = r.filterIndex;
  if (ok) file_name_ = r.fileName;
  return ok;
}

void UsePlatformMessageBoxes() {
  Application->SetMessageBoxHandler([](HWND owner, std::u16string_view text, std::u16string_view caption, UINT flags) {
    // The views are copied because MessageBoxW needs zero-terminated strings.
    std::u16string t(text), c(caption);
    return MessageBoxW(owner, t.c_str(), c.c_str(), flags);
  });
}

void ShowMessage(std::u16string_view text) { Application->MessageBox(text, Application->Title(), MB_OK); }

unsigned MessageBoxTypeFor(TMsgDlgType type, TMsgDlgButtons b) {
  unsigned flags = 0;
  // The checks run in this order and the first match wins, so {mbOK, mbYes} gives OK only and
  // {mbRetry, mbAbort} gives Abort/Retry/Ignore. A set with none of these buttons leaves the
  // button flags at 0.
  if (b.Contains(mbOK)) flags = b.Contains(mbCancel) ? MB_OKCANCEL : MB_OK;
  else if (b.Contains(mbAbort) || b.Contains(mbIgnore)) flags = MB_ABORTRETRYIGNORE;
  else if (b.Contains(mbYes) || b.Contains(mbNo)) flags = b.Contains(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
  else if (b.Contains(mbRetry)) flags = MB_RETRYCANCEL;
  if (b.Contains(mbHelp)) flags |= MB_HELP;
  switch (type) {
    case mtWarning: flags |= MB_ICONWARNING; break;
    case mtError: flags |= MB_ICONERROR; break;
    case mtInformation: flags |= MB_ICONINFORMATION; break;
    case mtConfirmation: flags |= MB_ICONQUESTION; break;
    default: break;
  }
  return flags;
}

int MessageDlg(std::u16string_view text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  static const char16_t* const captions[] = {u"Warning", u"Error", u"Information", u"Confirm", u""};
  // The caption is taken from the table by the type's position, so mtCustom gets the empty
  // caption.
  int id = Application->MessageBox(text, captions[type], MessageBoxTypeFor(type, buttons));
  // The platform's button ids are the modal results.
  return id;
}

}  // namespace wt
