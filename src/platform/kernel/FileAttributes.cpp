#include "platform/kernel/FileAttributes.h"

#include <unistd.h>

#include "platform/kernel/Unicode.h"

namespace wt {

std::u16string_view LastPathComponent(std::u16string_view path) {
  size_t slash = path.rfind(u'/');
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

uint32_t AttributesFromStat(std::u16string_view name, const struct stat& st, bool is_link, bool writable) {
  uint32_t attr = 0;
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

uint32_t GetFileAttributes(std::u16string_view path) {
  if (path.empty()) return INVALID_FILE_ATTRIBUTES;
  std::string native = PathToNative(path);
  struct stat st;
  if (stat(native.c_str(), &st) != 0) return INVALID_FILE_ATTRIBUTES;
  struct stat lst;
  bool is_link = lstat(native.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
  bool writable = access(native.c_str(), W_OK) == 0;
  return AttributesFromStat(LastPathComponent(path), st, is_link, writable);
}

}  // namespace wt
