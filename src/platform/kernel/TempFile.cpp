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

int CreateTempFileIn(const std::string& dir, mode_t mode, FileHandle* out, std::string* path, struct stat* status) {
  if (FileFaults* f = ActiveFileFaults(); f && f->create_error) return f->create_error;
  // The file is created under its name and locked at once. A run cleaning up this folder at that
  // very moment may take it for a leftover, but it removes only files whose lock it holds, and
  // lets go of the lock only after the name is gone. So once our lock is held and the file
  // still has a name, the name is ours for as long as we hold the lock. (An unnamed file linked
  // under its name after the lock costs the file system two more updates of its orphan list and
  // a lookup through /proc for every file.)
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = DirectoryPrefix(dir) + UniqueName(".tmp");
    FileHandle file(::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
    if (!file.IsOpen()) {
      if (errno == EEXIST) continue;
      return errno;
    }
    if (FileFaults* f = ActiveFileFaults(); f && f->temp_named) f->temp_named(candidate);
    // A file system without locks cannot lock ours either, and no run removes an unlocked file.
    if (file.TryLock() == EWOULDBLOCK) continue;  // a cleaning run holds it and removes it
    struct stat local;
    struct stat& st = status ? *status : local;
    if (fstat(file.fd(), &st) != 0) return errno;
    if (st.st_nlink == 0) continue;  // a cleaning run removed it before our lock
    *out = std::move(file);
    *path = std::move(candidate);
    return 0;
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
