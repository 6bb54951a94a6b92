#pragma once
// What one run of the converter (a command, or one job of the window: a walk, a drop, a picked
// file) remembers from file to file: the files it has met, so a file reached under two names
// (a link beside it, hard links) is converted once, and the folders it has cleaned up after
// killed runs. Safe to share between the workers of a run.

#include <sys/stat.h>

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace wt {

class ConversionSession {
 public:
  // True the first time the run meets the file with this status (device and inode).
  bool ClaimFile(const struct stat& st);
  // True the first time the run works in the folder `native_dir`.
  bool ClaimFolder(const std::string& native_dir);

 private:
  std::mutex mutex_;
  std::set<std::pair<dev_t, ino_t>> files_;
  std::set<std::string> folders_;
};

}  // namespace wt
