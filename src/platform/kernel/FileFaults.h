#pragma once
// A seam for tests: faults that the real file system cannot be made to produce on demand (a disk
// filling up part-way, a read error, permission refused to root) are injected here. Production
// code never sets it.

#include <cerrno>
#include <cstdint>
#include <functional>
#include <string>

namespace wt {

struct FileFaults {
  int open_read_error = 0;     // errno for every open for reading
  int create_error = 0;        // errno for every creation of a new file (replacements, copies)
  int64_t write_budget = -1;   // bytes that writes accept in total before they fail; -1: no limit
  int write_error = ENOSPC;    // errno once the budget is spent; 0 makes the write return 0 (cut short)
  int64_t read_budget = -1;    // bytes that reads deliver in total before they fail; -1: no limit
  int read_error = EIO;
  // Once the write budget is spent the process kills itself (SIGKILL) instead of failing the
  // write: a crash at a chosen byte, for tests that run the conversion in a child process. Also
  // checked at KillPoint, between steps that write nothing.
  bool kill_when_spent = false;
  // Runs as a replacement is about to be committed: lets a test change the file at the worst
  // moment.
  std::function<void()> before_commit;
  // Runs when a temporary file has just got its name and is not locked yet (its path is given):
  // lets a test clean up the folder at that moment, as another run may.
  std::function<void(const std::string&)> temp_named;
};

// Kills the process when the faults in force ask for it (see kill_when_spent).
void KillPoint();

// The faults in force (nullptr: none). Not thread-safe: set it only while no conversion runs.
FileFaults* ActiveFileFaults();

class ScopedFileFaults {
 public:
  explicit ScopedFileFaults(const FileFaults& faults);
  ~ScopedFileFaults();
  ScopedFileFaults(const ScopedFileFaults&) = delete;
  ScopedFileFaults& operator=(const ScopedFileFaults&) = delete;
  FileFaults& faults() { return faults_; }

 private:
  FileFaults faults_;
  FileFaults* previous_;
};

}  // namespace wt
