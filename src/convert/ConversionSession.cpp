/*
 * Records, under one mutex, the device-inode pairs and folder paths a run has claimed; set
 * insertion reports first claims.
 */
#include "convert/ConversionSession.h"

namespace wt {

bool ConversionSession::ClaimFile(const struct stat& st) {
  std::lock_guard<std::mutex> lock(mutex_);
  return files_.emplace(st.st_dev, st.st_ino).second;
}

bool ConversionSession::ClaimFolder(const std::string& native_dir) {
  std::lock_guard<std::mutex> lock(mutex_);
  return folders_.insert(native_dir).second;
}

}  // namespace wt
