#include "platform/kernel/TempFile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace wt {

std::string NativeDirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

int CreateTempFileIn(const std::string& dir, mode_t mode, FileHandle* out, std::string* path) {
  static std::atomic<unsigned> counter{0};
  // Asked once: the name only has to be unlikely to clash, and O_EXCL settles any clash.
  static const pid_t pid = getpid();
  std::string prefix = dir == "/" ? "/" : dir + "/";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate = prefix + ".wendtext-" + std::to_string(pid) + "-" +
                            std::to_string(counter.fetch_add(1)) + ".tmp";
    int error = FileHandle::CreateNew(candidate, mode, out);
    if (error == 0) {
      *path = std::move(candidate);
      return 0;
    }
    if (error != EEXIST) return error;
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
