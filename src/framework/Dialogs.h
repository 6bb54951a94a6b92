#pragma once
// The framework's dialogs: TOpenDialog on the platform's open-file dialog, message boxes for
// the application (ShowMessage, MessageDlg) and the switch that makes Application's message
// boxes the platform's.

#include <string>

#include "framework/Component.h"
#include "framework/Set.h"

namespace wt {

enum TOpenOption : std::uint8_t { ofFileMustExist, ofForceShowHidden, ofNoChangeDir };
using TOpenOptions = Set<TOpenOption>;

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* owner);

  const std::u16string& Title() const { return title_; }
  void SetTitle(std::u16string_view t) { title_ = t; }
  const std::u16string& Filter() const { return filter_; }
  void SetFilter(std::u16string_view f) { filter_ = f; }
  int FilterIndex() const { return filter_index_; }
  void SetFilterIndex(int i) { filter_index_ = i; }
  const std::u16string& InitialDir() const { return initial_dir_; }
  void SetInitialDir(std::u16string_view d) { initial_dir_ = d; }
  const std::u16string& FileName() const { return file_name_; }
  void SetFileName(std::u16string_view n) { file_name_ = n; }
  TOpenOptions Options() const { return options_; }
  void SetOptions(TOpenOptions o) { options_ = o; }

  // Shows the dialog over the active form; true (FileName set) when a file was chosen.
  virtual bool Execute();

 private:
  std::u16string title_;
  std::u16string filter_;
  int filter_index_ = 1;
  std::u16string initial_dir_;
  std::u16string file_name_;
  TOpenOptions options_{ofFileMustExist};
};

// Routes Application->MessageBox (errors, ShowMessage) to the platform's message box.
void UsePlatformMessageBoxes();
// A message with the application's title and an OK button.
void ShowMessage(std::u16string_view text);

enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : std::uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbHelp };
using TMsgDlgButtons = Set<TMsgDlgBtn>;
// The message box type for a set of buttons: OK (and Cancel), Abort/Retry/Ignore, Yes/No (and
// Cancel), Retry/Cancel, or OK; Help added when asked for. Returns the modal result (mrOk ...).
int MessageDlg(std::u16string_view text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
unsigned MessageBoxTypeFor(TMsgDlgType type, TMsgDlgButtons buttons);

}  // namespace wt
