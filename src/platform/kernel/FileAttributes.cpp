/*
 * Maps Linux file types and permission bits to attribute bits. QueryFileFacts stats a path,
 * following a link when there is one. AttributesFromStat turns the result into bits, and
 * GetFileAttributes wraps both for UTF-16 paths.
 */
#include "platform/kernel/FileAttributes.h"

#include <unistd.h>

#include <cerrno>

#include "platform/kernel/Unicode.h"

namespace wt {

std::u16string_view LastPathComponent(std::u16string_view path) {
  size_t slash = path.rfind(u'/');
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

uint32_t AttributesFromStat(std::u16string_view name, const struct stat& st, bool is_link, bool writable) {
  uint32_t attr = 0;
  // Exactly one of directory, archive and system is set. A writable regular ".bashrc" gives
  // ARCHIVE|HIDDEN, which is 0x22.
  if (S_ISDIR(st.st_mode)) {
    attr |= FILE_ATTRIBUTE_DIRECTORY;
  } else if (S_ISREG(st.st_mode)) {
    attr |= FILE_ATTRIBUTE_ARCHIVE;
  } else {
    attr |= FILE_ATTRIBUTE_SYSTEM;
  }
  if ((st.st_mode & 0222) == 0 || !writable) attr |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == u'.' && name != u"." && name != u"..") attr |= FILE_ATTRIBUTE_HIDDEN;
  if (is_link) attr |= FILE_ATTRIBUTE_REPARSE_POINT;
  return attr;
}

FileFacts QueryFileFacts(const std::string& native_path, std::u16string_view name) {
  FileFacts facts;
  if (native_path.empty()) {
    facts.error = ENOENT;
    return facts;
  }
  // On any failure, attributes stays INVALID_FILE_ATTRIBUTES and error holds the reason.
  if (lstat(native_path.c_str(), &facts.st) != 0) {
    facts.error = errno;
    return facts;
  }
  if (S_ISLNK(facts.st.st_mode)) {
    facts.is_link = true;
    if (stat(native_path.c_str(), &facts.st) != 0) {  // a dangling link, or a loop of links
      facts.error = errno;
      return facts;
    }
  }
  // Without any write bit the entry is read-only whoever asks; only otherwise does the user's
  // own right to write need asking.
  bool writable = (facts.st.st_mode & 0222) != 0 && access(native_path.c_str(), W_OK) == 0;
  facts.attributes = AttributesFromStat(name, facts.st, facts.is_link, writable);
  return facts;
}

uint32_t GetFileAttributes(std::u16string_view path) {
  if (path.empty()) return INVALID_FILE_ATTRIBUTES;
  // The hidden test sees only the last component, so a path ending in "/" has an empty name and is
  // never hidden.
  return QueryFileFacts(PathToNative(path), LastPathComponent(path)).attributes;
}

}  // namespace wt
