#pragma once
// The folder that holds skin packages (".asz") and skin folders.
//
//   "../x"   the parent of the executable's folder, then "x"
//   "./x"    the executable's folder, then "x"
//   "~/x"    the home folder, then "x"
//   "/x"     as written
//   "x"      the executable's folder, then "x"
// and a trailing "/" is added when missing.

#include <string>
#include <string_view>

namespace wt {

// `$XDG_DATA_HOME/wendtext/skins` (default `~/.local/share/wendtext/skins`).
std::u16string DefaultSkinDirectory();

// `executable_folder` ends in "/"; `home` has no trailing "/".
std::u16string NormalizeSkinDirectory(std::u16string_view directory, std::u16string_view executable_folder,
                                      std::u16string_view home);
// With this process's executable folder and home folder.
std::u16string NormalizeSkinDirectory(std::u16string_view directory);

// The last step alone: a trailing "/" when missing (package paths are built this way).
std::u16string WithTrailingSeparator(std::u16string_view directory);

}  // namespace wt
