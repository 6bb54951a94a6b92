#pragma once
// The open-file dialog: a "#32770" dialog with the folder path (type a path and press Enter to
// go there), Up and Home buttons, the folder's folders and files with icons (folders first,
// hidden entries hidden), the file name (a name, a relative or absolute path, "~", or a
// wildcard pattern that filters the list), the file types from a filter string
// ("Supported Files|*.txt;*.html|All Files|*.*"), and Open / Cancel.
//
// Double-click or Enter on a folder opens it, on a file chooses it; Backspace in the list goes
// up. A typed name that does not exist is refused with a message when the file must exist.

#include <string>
#include <string_view>
#include <vector>

#include "platform/user/UserTypes.h"

namespace wt {

struct FileTypeFilter {
  std::u16string description;
  std::vector<std::u16string> patterns;  // "*.txt"
};
// "Description|pattern;pattern|..." into its entries; a trailing bar is allowed.
std::vector<FileTypeFilter> ParseFileTypeFilter(std::u16string_view filter);
bool MatchesFileTypes(std::u16string_view name, const std::vector<std::u16string>& patterns);

struct OpenFileRequest {
  std::u16string title = u"Open";
  std::u16string filter;        // empty: all files
  int filterIndex = 1;          // 1-based; updated to the type chosen
  std::u16string initialDir;    // empty: the folder of fileName, else the current folder
  std::u16string fileName;      // the initial name; the chosen path on return
  bool showHidden = false;
  bool fileMustExist = true;
};

// Runs the dialog modally over `owner`. True with request->fileName set to the full path when
// a file was chosen; false when cancelled.
bool RunOpenFileDialog(HWND owner, OpenFileRequest* request);

// Control ids, for tests and for the skin's dressing.
inline constexpr int kOpenDialogPathId = 1001;
inline constexpr int kOpenDialogUpId = 1002;
inline constexpr int kOpenDialogHomeId = 1003;
inline constexpr int kOpenDialogListId = 1010;
inline constexpr int kOpenDialogNameId = 1020;
inline constexpr int kOpenDialogTypeId = 1030;

}  // namespace wt
