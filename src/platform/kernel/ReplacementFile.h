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
// are complete is the file overwritten in place, behind a journal of its old bytes (see
// RewriteJournal.h) that puts them back if overwriting fails, or, after a crash, the next run.
//
// Either way the file keeps its owner and group (where the caller may set them), its exact
// permission bits and its extended attributes, or it is not replaced at all; a backup copy gets
// the same. Nothing is replaced when the file changed (size or modification time) since it was
// read.

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "platform/kernel/FileHandle.h"

namespace wt {

struct ReplaceFailure {
  enum class Stage {
    None,
    Create,    // the new content could not take the file's place
    Write,     // writing the new content stopped part-way
    Backup,    // the backup could not be made (`detail` is its path)
    Metadata,  // an extended attribute could not be carried over (`detail` is its name)
    Changed,   // the file changed since it was read
  };
  Stage stage = Stage::None;
  int error = 0;          // errno or kShortWrite
  std::string kept_copy;  // where the old bytes are when they could not be put back (rare)
  std::string detail;
};

class ReplacementFile {
 public:
  struct CommitOptions {
    bool keep_times = false;  // give the new content the old access and modification times
    std::string backup_path;  // when not empty, the old bytes are kept under this name
    // The file as it was read (an open descriptor): its extended attributes are carried over,
    // and nothing is replaced when its size or modification time differ from the status given
    // to Begin. -1: neither.
    int source_fd = -1;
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
  // The status of the file that will take the target's place (false in place: the file stays
  // itself), so callers can know that file before anyone else can reach it.
  bool NewFileStatus(struct stat* st) const {
    if (in_place_ || !out_.IsOpen()) return false;
    *st = out_status_;
    return true;
  }

 private:
  ReplaceFailure CommitByRename(const CommitOptions& options);
  ReplaceFailure CommitInPlace(const CommitOptions& options);
  bool SourceChanged(const CommitOptions& options) const;

  std::string target_;
  std::string temp_;
  struct stat original_ {};
  struct stat out_status_ {};  // the new file as created: owner, group, mode, device and inode
  FileHandle out_;
  FileHandle target_out_;  // in-place case: the file itself, opened for writing up front
  bool in_place_ = false;
  uint64_t written_ = 0;          // bytes of new content so far
  uint64_t writeback_started_ = 0;  // bytes handed to the disk so far
};

}  // namespace wt
