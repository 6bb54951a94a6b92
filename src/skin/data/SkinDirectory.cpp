/*
 * Works out the skin folder: the default under the XDG data folder, and user-given paths resolved
 * against the executable or home folder, normalized to end in "/".
 */
#include "skin/data/SkinDirectory.h"

#include <cstdlib>

#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "skin/data/SkinFileSystemSeam.h"

namespace wt {

std::u16string DefaultSkinDirectory() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored; trailing slashes are stripped, though a lone "/" is kept.
  std::u16string base = data_home != nullptr && data_home[0] == '/'
                            ? PathFromNative(data_home)
                            : SkinHomeFolder() + u"/.local/share";
  while (base.size() > 1 && base.back() == u'/') base.pop_back();
  return base + u"/wendtext/skins";
}

std::u16string WithTrailingSeparator(std::u16string_view directory) {
  std::u16string out(directory);
  if (out.empty() || out.back() != u'/') out.push_back(u'/');
  return out;
}

std::u16string NormalizeSkinDirectory(std::u16string_view directory, std::u16string_view executable_folder,
                                      std::u16string_view home) {
  std::u16string result;
  // The executable folder loses its trailing "/" and last component, then the first three
  // characters of `directory` are dropped: "/opt/wt/bin/" with "../skins" gives "/opt/wt/skins/".
  if (directory.starts_with(u"..")) {
    std::u16string parent(executable_folder);
    if (parent.size() > 1 && parent.back() == u'/') parent.pop_back();
    auto slash = parent.rfind(u'/');
    parent.resize(slash == std::u16string::npos ? 0 : slash + 1);
    result = parent + std::u16string(directory.substr(std::min<std::size_t>(3, directory.size())));
  } else if (directory.starts_with(u"./")) {
    result = std::u16string(executable_folder) + std::u16string(directory.substr(2));
  } else if (directory == u"~" || directory.starts_with(u"~/")) {
    // A bare "~" yields the home folder plus "/".
    result = std::u16string(home) + u"/" + std::u16string(directory.substr(std::min<std::size_t>(2, directory.size())));
  } else if (directory.starts_with(u"/")) {
    result = std::u16string(directory);
  } else {
    // A relative name is appended directly, relying on `executable_folder` ending in "/".
    result = std::u16string(executable_folder) + std::u16string(directory);
  }
  return WithTrailingSeparator(result);
}

std::u16string NormalizeSkinDirectory(std::u16string_view directory) {
  return NormalizeSkinDirectory(directory, ExecutableFolder(), SkinHomeFolder());
}

}  // namespace wt
