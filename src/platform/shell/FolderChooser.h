#pragma once
// The plain folder chooser: a "#32770" dialog with the current folder's path (typed paths are
// followed with Enter), Up and Home buttons, the list of its sub-folders (double-click or Enter
// to open one; selecting one makes it the answer) and OK / Cancel. OK answers the folder in the
// path field when it exists.

#include <string>

#include "platform/user/UserTypes.h"

namespace wt {

struct FolderRequest {
  std::u16string title = u"Select directory";
  std::u16string folder;  // where to start (home when empty or missing); the answer on return
  bool showHidden = false;
};

bool RunFolderChooser(HWND owner, FolderRequest* request);

inline constexpr int kFolderChooserPathId = 1101;
inline constexpr int kFolderChooserUpId = 1102;
inline constexpr int kFolderChooserHomeId = 1103;
inline constexpr int kFolderChooserListId = 1110;

}  // namespace wt
