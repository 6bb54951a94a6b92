#pragma once
// Rewriting a file without ever losing its old content.
//
// Usual case: the new bytes go to a hidden temporary file in the same folder, which then takes
// the file's place by rename (permission bits and, for root, the owner carried over). A crash or
// a full disk leaves the old file as it was.
//
// In-place case: a file with several hard links (a rename would split them), a file owned by
// someone else (a rename would make it ours), or a folder that refuses new files while the file
// itself is writable. The new bytes are still written to a temporary file first; only when they
// are complete is the file overwritten in place, behind a protective copy of its old bytes that
// is written back if overwriting fails.

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/kernel/FileHandle.h"

namespace wt {

struct ReplaceFailure {
  enum class Stage { None, Create, Write };
  Stage stage = Stage::None;
  int error = 0;          // errno or kShortWrite
  std::string kept_copy;  // where the old bytes are when they could not be put back (rare)
};

class ReplacementFile {
 public:
  struct CommitOptions {
    bool keep_times = false;  // give the new content the old access and modification times
    std::string backup_path;  // when not empty, the old bytes are kept under this name
  };

  ReplacementFile() = default;
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Prepares to replace `target` (a native path of the real file, symbolic links resolved);
  // `original` is its stat. Returns 0 or the errno that refuses writing.
  int Begin(const std::string& target, const struct stat& original);
  // Appends new content. Every few megabytes the system is asked to start writing them to the
  // disk: the rename at the end would otherwise have to start all of it at once (file systems
  // flush a file renamed over another before the rename, so a crash cannot leave it empty).
  int Write(const void* data, size_t size);
  // Forgets what was written so far (the content is produced anew).
  int Rewind();
  ReplaceFailure Commit(const CommitOptions& options);
  // Drops the new content; the file stays as it was. Also done by the destructor.
  void Abandon();

  bool in_place() const { return in_place_; }

 private:
  ReplaceFailure CommitByRename(const CommitOptions& options);
  ReplaceFailure CommitInPlace(const CommitOptions& options);

  std::string target_;
  std::string temp_;
  struct stat original_ {};
  FileHandle out_;
  FileHandle target_out_;  // in-place case: the file itself, opened for writing up front
  bool in_place_ = false;
  uint64_t written_ = 0;          // bytes of new content so far
  uint64_t writeback_started_ = 0;  // bytes handed to the disk so far
};

}  // namespace wt
