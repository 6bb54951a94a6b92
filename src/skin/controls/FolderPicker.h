#pragma once
// How a directory edit asks the user for a folder. The folder picker lives in the dialogs layer,
// above the controls, so it installs itself here (UseSkinnedFolderPicker in dialogs); until it
// does, the platform's plain folder chooser answers.

#include <functional>
#include <string>

namespace wt {

struct FolderPickRequest {
  std::u16string folder;      // the folder to select at first (empty: none); the choice on OK
  bool allowCreate = true;    // show the picker's Create button
  bool showRootButtons = false;
  std::u16string dialogText;  // the text above the tree
  std::u16string root = u"rfDesktop";
};

// Shows a picker modally; true when the user chose a folder (then in request.folder).
using FolderPicker = std::function<bool(FolderPickRequest& request)>;

void SetFolderPicker(FolderPicker picker);  // none: the plain folder chooser
bool PickFolder(FolderPickRequest& request);

}  // namespace wt
