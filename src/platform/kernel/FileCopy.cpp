/*
 * Copies a file through a temporary file in the target's folder. Bytes, extended attributes,
 * owner, mode and times are carried over in that order, each step only if every step before it
 * succeeded. Only then is the copy given its final name.
 */
#include "platform/kernel/FileCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/FileHandle.h"
#include "platform/kernel/FileMetadata.h"
#include "platform/kernel/TempFile.h"
#include "platform/kernel/Unicode.h"

namespace wt {

int CopyFileNative(const std::string& from, const std::string& to, bool fail_if_exists) {
  FileHandle source;
  struct stat st;
  if (int error = FileHandle::OpenForReading(from, &source, &st)) return error;
  if (fail_if_exists && access(to.c_str(), F_OK) == 0) return EEXIST;

  FileHandle target;
  std::string temp;
  // Mode 0600 keeps others from reading the copy before the source's mode is set. Creating it in
  // the same folder keeps rename and link on one file system.
  if (int error = CreateTempFileIn(NativeDirectoryOf(to), 0600, &target, &temp)) return error;
  int error = CopyContents(source, target);
  std::string attribute;
  if (error == 0) error = CopyExtendedAttributes(source.fd(), target.fd(), &attribute);
  if (error == 0) error = CarryOwnerAndMode(target.fd(), st);
  if (error == 0) {
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (futimens(target.fd(), times) != 0) error = errno;
  }
  // The close reports a delayed write error; a duplicate keeps the temporary file locked until
  // it has its final name.
  FileHandle lock_keeper(::dup(target.fd()));
  if (int close_error = target.Close(); error == 0) error = close_error;
  if (error == 0) {
    if (fail_if_exists) {
      // link() refuses an existing name, which is exactly the fail-if-exists rule.
      if (::link(temp.c_str(), to.c_str()) != 0) error = errno;
    } else if (::rename(temp.c_str(), to.c_str()) != 0) {
      error = errno;
    }
  }
  // A write cut short is reported as a full disk.
  if (error == kShortWrite) error = ENOSPC;
  // After link() the copy also lives under `to`, so the temporary name is removed on success as
  // well.
  if (error != 0 || fail_if_exists) RemoveQuietly(temp);
  return error;
}

bool CopyFile(std::u16string_view from, std::u16string_view to, bool fail_if_exists) {
  return CopyFileNative(PathToNative(from), PathToNative(to), fail_if_exists) == 0;
}

}  // namespace wt
