#pragma once
// TForm1: the program's window. The user picks a folder and starts a conversion of every listed
// file below it, converts one file picked in a dialog, or drops files and folders onto the
// window; the direction and the ".bak" option are check boxes, the extension filter an edit, the
// progress a label. Every conversion goes through ConvertFile, every folder walk through the
// window's TFileFinder, which pumps messages between entries, so drops, clicks and the close
// request can run nested inside a walk.
//
// The window's logic uses its controls only through their text, checked and enabled states, so
// the skinned controls can replace the plain ones one by one: each member below is named and
// placed as the window's layout says.

#include <string>
#include <vector>

#include "convert/FileFinder.h"
#include "framework/Dialogs.h"
#include "framework/ExtCtrls.h"
#include "framework/StdCtrls.h"
#include "framework/CustomForm.h"
#include "skin/controls/Button.h"
#include "skin/controls/CheckBox.h"
#include "skin/controls/DirectoryEdit.h"
#include "skin/controls/Edit.h"
#include "skin/controls/Label.h"
#include "skin/controls/Panel.h"

namespace wt {

class ConversionSession;
class TsSkinManager;

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner);

  // ---- Controls: skinned ones, and the plain check box the skin's adapter dresses
  TsPanel* bg;
  TsLabel* slabel1;
  TsEdit* Filter;
  TsButton* btnSpecific;
  TsDirectoryEdit* sDirectoryEdit;  // its button opens the folder picker
  TsButton* btnConvert;
  TsLabel* lblProgress;
  TCheckBox* chka2u;               // stays a standard check box (the skin's adapter dresses it)
  TsCheckBox* chkBak;

  // ---- Non-visual members
  TsSkinManager* sSkinManager = nullptr;  // see CreateSkinManager
  TOpenDialog* sOpenDialog;               // TsOpenDialog
  TFileFinder* FileFinder;

  // ---- Published handlers
  void FormCreate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormDestroy(TObject* Sender);
  void btnConvertClick(TObject* Sender);
  void btnSpecificClick(TObject* Sender);
  void chka2uClick(TObject* Sender);
  void FileFinderFileFound(TObject* Sender, const std::u16string& Directory, TSearchRec SearchRec, bool& Stop);
  void FileFinderStop(TObject* Sender);
  void FileFinderEnd(TObject* Sender);
  void SetBusy(bool Busy);

  // The folder of the executable, with its trailing "/" (noted by FormCreate).
  const std::u16string& ExeFolder() const { return exe_folder_; }

  // The settings file of every window made from now on (tests and --config); empty: the default
  // place beside the executable.
  static void SetSettingsFile(std::u16string path);
  static std::u16string SettingsFile();

 protected:
  void WndProc(TMessage& msg) override;

 private:
  void CreateControls();
  void CreateSkinManager();
  void WMDropFiles(TMessage& msg);
  class JobSession;
  // Converts one file with the window's current direction and backup option; `in_walk`: the file
  // was met in the running walk (a link is then followed only inside the walked folder).
  void Convert(const std::u16string& path, bool in_walk = false);
  // Tells the user what was found and done about the leftovers of killed runs.
  void ShowNotices(const std::vector<std::u16string>& notices);
  // Walks `folder` with the window's finder.
  void Walk(const std::u16string& folder);

  std::u16string exe_folder_;
  ConversionSession* session_ = nullptr;  // the running job's (see JobSession)
  std::string walk_root_;                 // the running walk's folder, links resolved
};

// The window of the running program (set by Application->CreateForm).
extern TForm1* Form1;

}  // namespace wt
