#include "platform/kernel/FileMetadata.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace wt {
namespace {

// The process's identity does not change while it converts; asking once saves a system call per
// file.
uid_t EffectiveUser() {
  static const uid_t user = geteuid();
  return user;
}

// Reads a list or a value whose size may change between the two calls.
template <class Call>
int ReadGrowing(std::vector<char>* out, Call call) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    ssize_t size = call(nullptr, 0);
    if (size < 0) return errno;
    out->resize(static_cast<size_t>(size));
    if (size == 0) return 0;
    ssize_t got = call(out->data(), out->size());
    if (got >= 0) {
      out->resize(static_cast<size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
  return ERANGE;
}

}  // namespace

int CarryOwnerAndMode(int fd, const struct stat& original, const struct stat* current) {
  // Owner first, mode second: a change of owner clears the set-id bits.
  struct stat now;
  if (current) now = *current;
  bool known = current || fstat(fd, &now) == 0;
  bool owner_changed = false;
  if (!known || now.st_uid != original.st_uid || now.st_gid != original.st_gid) {
    if (EffectiveUser() == 0) {
      owner_changed = fchown(fd, original.st_uid, original.st_gid) == 0;
    } else if (!known || now.st_gid != original.st_gid) {
      owner_changed = fchown(fd, static_cast<uid_t>(-1), original.st_gid) == 0;
    }
    if (owner_changed) known = fstat(fd, &now) == 0;
  }
  mode_t mode = original.st_mode & 07777;
  if (!known || now.st_uid != original.st_uid) mode &= ~S_ISUID;
  if (!known || now.st_gid != original.st_gid) mode &= ~S_ISGID;
  if (!known || owner_changed || (now.st_mode & 07777) != mode) {
    if (fchmod(fd, mode) != 0) return errno;
  }
  return 0;
}

int CopyExtendedAttributes(int from, int to, std::string* failed_name) {
  std::vector<char> names;
  if (int error = ReadGrowing(&names, [from](char* b, size_t n) { return flistxattr(from, b, n); })) {
    return error == ENOTSUP ? 0 : error;  // a file system without attributes: nothing to carry
  }
  std::vector<char> value, present;
  for (size_t at = 0; at < names.size();) {
    std::string name(names.data() + at);
    at += name.size() + 1;
    if (name.empty()) continue;
    int error = ReadGrowing(&value, [&](char* b, size_t n) { return fgetxattr(from, name.c_str(), b, n); });
    if (error == ENODATA) continue;  // removed meanwhile
    if (error == 0) {
      int has = ReadGrowing(&present, [&](char* b, size_t n) { return fgetxattr(to, name.c_str(), b, n); });
      if (has == 0 && present == value) continue;
      if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) error = errno;
    }
    if (error != 0) {
      *failed_name = name;
      return error;
    }
  }
  return 0;
}

}  // namespace wt
