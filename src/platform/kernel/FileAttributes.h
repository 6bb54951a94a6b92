#pragma once
// File attribute bits with the values the converter and the finder test, mapped from Linux file
// types and permissions.

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace wt {

constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 0x02;
constexpr uint32_t FILE_ATTRIBUTE_SYSTEM = 0x04;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr uint32_t FILE_ATTRIBUTE_REPARSE_POINT = 0x400;  // the entry is a symbolic link
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// Attributes of the file a path names (symbolic links followed):
//   read-only  no write permission bit at all, or the calling user may not write it;
//   hidden     the last path component starts with "." (not "." and "..");
//   system     neither a regular file nor a directory (device, FIFO, socket): such entries must
//              never be opened;
//   directory  a directory;
//   reparse    the path itself is a symbolic link.
// INVALID_FILE_ATTRIBUTES when the file is missing or cannot be queried.
uint32_t GetFileAttributes(std::u16string_view path);

// What the attribute query learns on its way, for callers that go on to open the file.
struct FileFacts {
  uint32_t attributes = INVALID_FILE_ATTRIBUTES;
  struct stat st {};     // the file the path names (links followed); valid unless INVALID
  bool is_link = false;  // the path itself is a symbolic link
  int error = 0;         // INVALID: why (ENOENT, ELOOP for a loop of links, ENAMETOOLONG, ...)
};

// GetFileAttributes for a native path whose last component is `name`, in as few system calls
// as the usual case allows (one lstat and one access for a writable regular file).
FileFacts QueryFileFacts(const std::string& native_path, std::u16string_view name);

// The same mapping for an entry already stat'ed; `writable` tells whether the user may write it.
uint32_t AttributesFromStat(std::u16string_view name, const struct stat& st, bool is_link, bool writable);

// The last component of a path ("/a/b.txt" gives "b.txt").
std::u16string_view LastPathComponent(std::u16string_view path);

}  // namespace wt
