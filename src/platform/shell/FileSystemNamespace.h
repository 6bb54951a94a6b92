#pragma once
// The file-system namespace that the folder dialogs show: the roots (the home folder stands for
// the desktop, "/" for the computer, the XDG documents folder for personal files), folder
// listings sorted as a file manager sorts them (folders first, then names without regard to
// case, numbers by value), display names that show names which are not valid UTF-8, whether a
// folder has sub-folders, and creating and renaming folders.
//
// Paths are the system's UTF-16 paths (bytes that are not UTF-8 travel as U+DC80..U+DCFF), so an
// item's path always reaches the same file again; only display names replace those bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

enum class ShellRoot { Desktop, MyComputer, Personal };

std::u16string HomeFolder();
std::u16string DocumentsFolder();  // XDG_DOCUMENTS_DIR, else ~/Documents, else home
std::u16string RootPath(ShellRoot root);
std::u16string RootDisplayName(ShellRoot root);  // "Home", "Computer", "Documents"

struct ShellItem {
  std::u16string name;         // the entry's real name
  std::u16string path;         // full path
  std::u16string displayName;  // the name as shown
  bool folder = false;         // a directory (also through a symbolic link)
  bool hidden = false;         // the name starts with "."
  std::uint64_t size = 0;
};

struct ListOptions {
  bool files = true;    // list files, not only folders
  bool hidden = false;  // list hidden entries
};

// The entries of a folder, folders first; false with *error set when it cannot be read.
bool ListFolder(std::u16string_view folder, const ListOptions& options, std::vector<ShellItem>* items,
                std::u16string* error);
// Natural order: without regard to case, runs of digits by value ("file2" before "file10").
int CompareDisplayNames(std::u16string_view a, std::u16string_view b);
bool HasSubFolders(std::u16string_view folder, bool hidden = false);

std::u16string DisplayName(std::u16string_view name);  // escaped bytes shown as U+FFFD
std::u16string DisplayNameOfPath(std::u16string_view path);  // "/" is "Computer"
std::u16string ParentPath(std::u16string_view path);  // "" for "/"
std::u16string JoinPath(std::u16string_view folder, std::u16string_view name);
bool IsDirectory(std::u16string_view path);
bool PathExists(std::u16string_view path);
// Whether a directory entry of that name is there, whatever it is: a symbolic link counts even
// when what it points to is gone.
bool EntryExists(std::u16string_view path);
// A path typed by a user: "~" and "~/..." are the home folder, relative paths are taken from
// `base`, "." and ".." are resolved, a trailing "/" is dropped (except for "/").
std::u16string ResolveUserPath(std::u16string_view typed, std::u16string_view base);

// Error texts, empty on success.
std::u16string CreateFolder(std::u16string_view path);
std::u16string RenameItem(std::u16string_view path, std::u16string_view newName, std::u16string* newPath);

}  // namespace wt
