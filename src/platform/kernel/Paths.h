#pragma once
// Where the program is and where its settings live.

#include <string>
#include <string_view>

namespace wt {

// The executable's full path, and its folder with a trailing "/".
std::u16string ExecutablePath();
std::u16string ExecutableFolder();

// "config.ini" beside the executable when that folder is writable or already holds one;
// otherwise $XDG_CONFIG_HOME/wendtext/config.ini (default ~/.config/wendtext/config.ini). A
// folder named "bin" (an installed program) counts as not writable.
std::u16string ConfigFilePath();
// The same for an executable in `folder` (with its trailing "/").
std::u16string ConfigFilePathFor(std::u16string_view folder);
// Creates the folder of a settings path when it is missing (the per-user fallback); errno or 0.
int EnsureFolderOf(std::u16string_view path);

// An absolute form of a path: relative paths are taken from the current folder; "." and ".."
// components are resolved by name (symbolic links are not followed).
std::u16string FullPathName(std::u16string_view path);
// The process's current directory, whatever its length; empty when it cannot be had.
std::u16string CurrentDirectory();

// The process's current folder (any length); "/" when it cannot be read (it was removed).
std::u16string GetCurrentDirectoryPath();
// Makes a folder the process's current folder; false when it cannot be entered.
bool SetCurrentDirectoryPath(std::u16string_view path);

}  // namespace wt
