#pragma once
// The journal of an in-place rewrite: the old bytes of a file that is overwritten where it is
// (a file with several hard links keeps its inode, so no new file can take its place).
//
// Before the first byte of the file is overwritten, its old bytes, its identity (device and
// inode), its times and its full path are written to a journal beside it, named after that
// identity (".wendtext-jDEV-INO.journal", in the system's temporary folder when the file's
// folder refuses new files). The journal appears under that name only when it is complete and on
// the disk, and the run that wrote it holds it locked until the file holds its new bytes, also on
// the disk; only then is it removed. A journal that nobody holds locked was left by a run that
// died in between: RecoverJournal puts the old bytes back, so the file is whole again.

#include <sys/stat.h>

#include <string>

#include "platform/kernel/FileHandle.h"

namespace wt {

class RewriteJournal {
 public:
  RewriteJournal() = default;
  ~RewriteJournal();
  RewriteJournal(const RewriteJournal&) = delete;
  RewriteJournal& operator=(const RewriteJournal&) = delete;

  // Writes the journal of `target` (a native path, links resolved), whose current status is
  // `st`, with the bytes `old_content` holds from its current position. 0 or errno.
  int Begin(const std::string& target, const struct stat& st, FileHandle& old_content);
  // Writes the old bytes back into `target_out` (the file, open for writing). 0 or errno.
  int Restore(FileHandle& target_out);
  // The file is complete again: the journal is removed.
  void Finish();

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  FileHandle file_;
  uint64_t old_size_ = 0;
  uint64_t data_offset_ = 0;
};

// Where the journal of a file with status `st` in the folder `dir` is kept.
std::string JournalPathIn(const std::string& dir, const struct stat& st);

// True when `name` is the name of a journal.
bool IsJournalName(const std::string& name);

enum class JournalRecovery {
  Busy,       // a running conversion holds it: left alone
  Discarded,  // incomplete: the file was never touched; the journal is gone
  Restored,   // the old bytes are back in the file; the journal is gone
  Kept,       // the file could not be given its old bytes back (gone, replaced, unwritable)
};

// Finishes what a killed run left behind in the journal at `journal_path`. `target` receives
// the path of the file the journal belongs to (when it could be read), `error` the errno of a
// failed restore.
JournalRecovery RecoverJournal(const std::string& journal_path, std::string* target, int* error);

}  // namespace wt
