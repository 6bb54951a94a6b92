#include "platform/kernel/TempFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/kernel/FileFaults.h"

namespace wt {
namespace {

std::string DirectoryPrefix(const std::string& dir) { return dir == "/" ? "/" : dir + "/"; }

// Asked once: the name only has to be unlikely to clash, and O_EXCL or link() settles any clash.
std::string UniqueName(std::string_view suffix) {
  static std::atomic<unsigned> counter{0};
  static const pid_t pid = getpid();
  return std::string(kWorkFilePrefix) + std::to_string(pid) + "-" + std::to_string(counter.fetch_add(1)) +
         std::string(suffix);
}

// An unnamed file in `dir`, locked, then linked under a unique name: nobody can see the name
// before the lock is held. -1 with errno when the file system has no unnamed files.
int CreateLockedThenNamed(const std::string& dir, mode_t mode, std::string* path) {
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  FileHandle handle(fd);
  if (handle.TryLock() != 0) return -1;
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = DirectoryPrefix(dir) + UniqueName(".tmp");
    if (::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      *path = std::move(candidate);
      return handle.Release();
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

std::string NativeDirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NativeNameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TempNameIn(const std::string& dir, std::string_view suffix) {
  return DirectoryPrefix(dir) + UniqueName(suffix);
}

int CreateTempFileIn(const std::string& dir, mode_t mode, FileHandle* out, std::string* path) {
  if (FileFaults* f = ActiveFileFaults(); f && f->create_error) return f->create_error;
  int fd = CreateLockedThenNamed(dir, mode, path);
  if (fd >= 0) {
    *out = FileHandle(fd);
    return 0;
  }
  // Without unnamed files (or /proc), the file is named first and locked at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = DirectoryPrefix(dir) + UniqueName(".tmp");
    fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
    if (fd >= 0) {
      *out = FileHandle(fd);
      out->TryLock();
      *path = std::move(candidate);
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

std::string SystemTempDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

void RemoveQuietly(const std::string& path) {
  if (!path.empty()) ::unlink(path.c_str());
}

}  // namespace wt
