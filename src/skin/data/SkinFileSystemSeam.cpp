/*
 * Gives the skin loader POSIX file access on UTF-16 paths: existence checks, whole-file reads,
 * sorted folder listings and case-insensitive name lookup. It also supplies the home folder and
 * the process's arguments for command-line switches.
 */
#include "skin/data/SkinFileSystemSeam.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/kernel/Unicode.h"
#include "skin/data/SkinError.h"
#include "skin/data/SkinStrings.h"

namespace wt {
namespace {

// Skin packages are a few hundred kilobytes; this bound keeps a hostile file from exhausting
// memory when it is read whole.
constexpr std::int64_t kMaxSkinFileSize = std::int64_t{512} << 20;

bool StatPath(std::u16string_view path, struct stat* st) {
  // An empty path counts as missing without calling stat.
  if (path.empty()) return false;
  return ::stat(PathToNative(path).c_str(), st) == 0;
}

}  // namespace

bool SkinFileExists(std::u16string_view path) {
  struct stat st {};
  return StatPath(path, &st) && S_ISREG(st.st_mode);
}

bool SkinDirectoryExists(std::u16string_view path) {
  struct stat st {};
  return StatPath(path, &st) && S_ISDIR(st.st_mode);
}

std::vector<std::uint8_t> ReadSkinFile(std::u16string_view path) {
  int fd = ::open(PathToNative(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw EFOpenError(SysErrorMessage(errno));
  struct stat st {};
  // The size from fstat sizes the buffer; a non-regular file or one over 512 MiB ends as a stream
  // read error, with the descriptor closed first.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxSkinFileSize) {
    ::close(fd);
    ThrowStreamReadError();
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted read is retried. A read error throws EReadError with the system message,
    // while end of file before the stated size is a stream read error.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int error = n < 0 ? errno : 0;
      ::close(fd);
      if (error != 0) throw EReadError(SysErrorMessage(error));
      ThrowStreamReadError();  // the file shrank while it was read
    }
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return bytes;
}

std::vector<SkinDirEntry> ListSkinDirectory(std::u16string_view path) {
  std::vector<SkinDirEntry> entries;
  std::string native = PathToNative(path);
  DIR* dir = ::opendir(native.c_str());
  // A folder that cannot be opened gives an empty list.
  if (dir == nullptr) return entries;
  while (dirent* e = ::readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    SkinDirEntry entry;
    entry.name = PathFromNative(name);
    struct stat st {};
    std::string full = native;
    if (!full.empty() && full.back() != '/') full.push_back('/');
    full += name;
    // When stat fails, the entry keeps its initial type flags.
    if (::stat(full.c_str(), &st) == 0) {
      entry.is_directory = S_ISDIR(st.st_mode);
      entry.is_file = S_ISREG(st.st_mode);
    }
    entries.push_back(std::move(entry));
  }
  ::closedir(dir);
  // Sorting on upper-cased names orders entries case-insensitively; the stable sort keeps names
  // that are equal in upper case in readdir order.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return UpperCase(a.name) < UpperCase(b.name);
  });
  return entries;
}

std::u16string ResolveSkinPathNoCase(std::u16string_view folder, std::u16string_view name) {
  std::u16string exact = std::u16string(folder) + std::u16string(name);
  struct stat st {};
  // An existing exact path, or a name containing "/", is returned without a scan. Otherwise the
  // first case-insensitive match wins, and with no match the exact path comes back.
  if (StatPath(exact, &st) || name.find(u'/') != std::u16string_view::npos) return exact;
  std::u16string wanted = UpperCase(name);
  for (const auto& entry : ListSkinDirectory(folder)) {
    if (UpperCase(entry.name) == wanted) return std::u16string(folder) + entry.name;
  }
  return exact;
}

std::u16string SkinHomeFolder() {
  const char* home = std::getenv("HOME");
  // Without HOME the root is used; trailing slashes are stripped, but a lone "/" stays.
  std::u16string result = PathFromNative(home != nullptr ? home : "/");
  while (result.size() > 1 && result.back() == u'/') result.pop_back();
  return result;
}

}  // namespace wt

namespace wt {

std::vector<std::u16string> ProcessArguments() {
  std::vector<std::u16string> args;
  int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return args;
  std::string all;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) all.append(buffer, static_cast<std::size_t>(n));
  ::close(fd);
  std::size_t start = 0;
  bool first = true;
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    // Arguments are NUL-separated, and the first, the program itself, is skipped; an unreadable
    // file gives no arguments.
    if (!first) args.push_back(PathFromNative(std::string_view(all).substr(start, end - start)));
    first = false;
    start = end + 1;
  }
  return args;
}

bool HasCommandLineSwitch(std::u16string_view lowered) {
  for (const auto& arg : ProcessArguments()) {
    std::u16string lower = arg;
    for (auto& c : lower) {
      // Only ASCII letters are lowered, so `lowered` must already be lower case to match.
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    }
    if (lower == lowered) return true;
  }
  return false;
}

}  // namespace wt
