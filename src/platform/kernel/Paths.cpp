/*
 * Finds the running executable through /proc/self/exe and, from its folder, picks where the
 * settings file lives: beside the executable, or under the per-user configuration base.
 * EnsureFolderOf then creates any missing folders of that path. The other functions make paths
 * absolute by name alone, and read or change the process's current folder. Paths are UTF-16 on the
 * outside and are converted with PathToNative or PathFromNative at each system call. Each buffer
 * that a system call fills grows until the result fits.
 */
#include "platform/kernel/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/kernel/Unicode.h"

namespace wt {

std::u16string ExecutablePath() {
  std::vector<char> buffer(4096);
  for (;;) {
    // readlink neither terminates nor reports truncation, so a count that fills the whole buffer
    // may be cut. Only a shorter count is accepted; for example, 4096 bytes returned makes it
    // retry with 8192.
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < buffer.size()) return PathFromNative(std::string_view(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

std::u16string ExecutableFolder() {
  std::u16string path = ExecutablePath();
  size_t slash = path.rfind(u'/');
  // With no slash, as for the empty result of a failed readlink, the folder becomes "./", which is
  // relative to the current folder.
  return slash == std::u16string::npos ? u"./" : path.substr(0, slash + 1);
}

std::u16string ConfigFilePath() { return ConfigFilePathFor(ExecutableFolder()); }

std::u16string ConfigFilePathFor(std::u16string_view folder) {
  std::u16string beside = std::u16string(folder) + u"config.ini";
  std::string native_dir = PathToNative(folder);
  // A folder named "bin" is shared with other programs (an installed copy in /usr/bin or
  // /usr/local/bin, writable when root runs it): settings do not belong there.
  bool shared = folder.ends_with(u"/bin/");
  // An existing config.ini beside the executable wins even in a "bin" folder. Without one, the
  // folder must be writable by this process and not be a "bin" folder.
  if (access(PathToNative(beside).c_str(), F_OK) == 0 || (!shared && access(native_dir.c_str(), W_OK) == 0)) {
    return beside;
  }
  std::string base;
  // A relative XDG_CONFIG_HOME is ignored, as the XDG base-directory rules require, and HOME is
  // used instead.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    // With no base at all, the path beside the executable is returned even though that folder was
    // judged unusable.
    return beside;
  }
  return PathFromNative(base) + u"/wendtext/config.ini";
}

int EnsureFolderOf(std::u16string_view path) {
  std::string native = PathToNative(path);
  size_t slash = native.rfind('/');
  // A bare name, or a file directly under "/", has no folder to create.
  if (slash == std::string::npos || slash == 0) return 0;
  std::string dir = native.substr(0, slash);
  // Each prefix that ends at a slash or at the end is made in turn. For "/home/u/.config/x" that
  // is "/home", then "/home/u", then "/home/u/.config", then the full path. Existing ones (EEXIST)
  // pass, and new ones get 0700 less the umask.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    std::string part = dir.substr(0, pos);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

std::u16string CurrentDirectory() {
  std::vector<char> cwd(4096);
  while (!getcwd(cwd.data(), cwd.size())) {
    if (errno != ERANGE) return {};
    cwd.resize(cwd.size() * 2);  // deeper than the usual limit: no fixed length
  }
  return PathFromNative(cwd.data());
}

std::u16string FullPathName(std::u16string_view path) {
  std::u16string absolute;
  if (path.empty() || path[0] != u'/') {
    std::u16string cwd = CurrentDirectory();
    // Without a current folder, a relative path is returned unchanged.
    if (cwd.empty()) return std::u16string(path);
    absolute = cwd + u"/";
  }
  absolute += path;
  // Splitting drops empty parts, so a trailing slash is remembered here and added back at the end.
  bool trailing = absolute.size() > 1 && absolute.back() == u'/';
  std::vector<std::u16string> parts;
  size_t pos = 0;
  // The "<=" lets the part after the last slash be handled. For example, "/a/./b/../c/" gives the
  // parts a and c, and so "/a/c/".
  while (pos <= absolute.size()) {
    size_t slash = absolute.find(u'/', pos);
    if (slash == std::u16string::npos) slash = absolute.size();
    std::u16string part = absolute.substr(pos, slash - pos);
    if (part == u"..") {
      // A ".." at the root stays at the root: "/../x" gives "/x".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != u".") {
      parts.push_back(std::move(part));
    }
    pos = slash + 1;
  }
  std::u16string out;
  for (const auto& p : parts) out += u"/" + p;
  if (out.empty()) return u"/";
  if (trailing) out += u"/";
  return out;
}

std::u16string GetCurrentDirectoryPath() {
  // getcwd with a growing buffer: paths have no fixed limit.
  std::string buffer(256, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Growth stops past 1 MiB; that case, or any error other than ERANGE, answers "/".
    if (errno != ERANGE || buffer.size() > (1u << 20)) return u"/";
    buffer.resize(buffer.size() * 2);
  }
  return PathFromNative(buffer.c_str());
}

bool SetCurrentDirectoryPath(std::u16string_view path) {
  // An empty path is refused before chdir is called.
  return !path.empty() && ::chdir(PathToNative(path).c_str()) == 0;
}

}  // namespace wt
