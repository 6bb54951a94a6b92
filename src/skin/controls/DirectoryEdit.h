#pragma once
// TsFileDirEdit and TsDirectoryEdit: combo edits whose button asks the user for a path. The
// directory edit's button opens the folder picker on the folder in the field (or InitialDir),
// makes that folder the process's current one (unless NoChangeDir), and on OK writes the
// chosen folder into the field and into InitialDir; Cancel leaves the text as it was. A path
// wider than the field shows its end, with "..." in the middle; the whole path is the hint.

#include <functional>
#include <string>

#include "framework/Event.h"
#include "framework/Set.h"
#include "skin/controls/ComboEdit.h"

namespace wt {

// `path` shortened to fit `maxWidth` (as `width` measures): the last name stays whole when it can,
// then as much of the start as fits, joined by "...". A path that fits is returned as it is.
std::u16string EllipsizePath(std::u16string_view path, int maxWidth,
                             const std::function<int(std::u16string_view)>& width);

// (Sender, Name: the folder, by reference; Action: whether to go on, by reference).
using TExecOpenDialogEvent = Event<TObject*, std::u16string&, bool&>;

class TsFileDirEdit : public TsCustomComboEdit {
 public:
  TsFileDirEdit(TComponent* owner, int kind = 132);

  TExecOpenDialogEvent OnBeforeDialog;
  TExecOpenDialogEvent OnAfterDialog;
  TNotifyEvent OnDropFiles;
};

enum TSelectDirOpt : std::uint8_t { sdAllowCreate, sdPerformCreate, sdPrompt };
using TSelectDirOpts = Set<TSelectDirOpt>;

class TsDirectoryEdit : public TsFileDirEdit {
 public:
  explicit TsDirectoryEdit(TComponent* owner);

  bool AcceptFiles() const { return accept_files_; }
  void SetAcceptFiles(bool on);
  std::u16string InitialDir;
  TSelectDirOpts DialogOptions{sdAllowCreate, sdPerformCreate, sdPrompt};
  std::u16string DialogText;
  bool MultipleDirs = false;
  bool NoChangeDir = false;
  std::u16string Root = u"rfDesktop";
  bool ShowRootBtns = false;

  // What the field shows of the folder while it is not worked in.
  std::u16string ShownText() const;

 protected:
  void ButtonAction() override;
  UINT TextFlags() const override;
  std::u16string ImageText() const override { return ShownText(); }
  void CreateHandleDone() override;
  void WndProc(TMessage& msg) override;

 private:
  void DropFiles(HDROP drop);
  bool accept_files_ = false;
};

}  // namespace wt
