/*
 * Cleans a folder after killed runs. SweepStaleFiles lists it once, removing each ".tmp" or ".lnk"
 * work file whose lock it can take and gathering journal names, which go to RecoverJournal only
 * after the listing ends. Recover turns outcomes into notes; RecoverJournalOf does the same for
 * one file's journal name, without a listing.
 */
#include "platform/kernel/StaleFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/kernel/FileHandle.h"
#include "platform/kernel/RewriteJournal.h"
#include "platform/kernel/TempFile.h"

namespace wt {
namespace {

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

bool IsTempName(const std::string& name) {
  return name.starts_with(kWorkFilePrefix) && (name.ends_with(".tmp") || name.ends_with(".lnk"));
}

// Removes a temporary file unless a running conversion holds it. A ".lnk" name is a second name
// of the file being converted, whose lock its run holds.
void RemoveIfStale(int dir_fd, const std::string& name) {
  FileHandle file(::openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat st, named;
  if (!file.IsOpen() || fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  // A lock held elsewhere means a running conversion still owns the file. Ours is released only
  // when `file` closes on return, after the unlink.
  if (file.TryLock() != 0) return;
  // Between the open and the lock another run may have removed the name and created a new file
  // under it; only the file actually locked is unlinked.
  if (fstatat(dir_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_ino != st.st_ino ||
      named.st_dev != st.st_dev) {
    return;  // the name was reused meanwhile
  }
  ::unlinkat(dir_fd, name.c_str(), 0);
}

void Recover(const std::string& journal, std::vector<StaleFileNote>* notes) {
  std::string target;
  int error = 0;
  switch (RecoverJournal(journal, &target, &error)) {
    // Nothing to report: the journal is in use, or it was never complete and is now gone.
    case JournalRecovery::Busy:
    case JournalRecovery::Discarded:
      return;
    case JournalRecovery::Restored:
      notes->push_back({StaleFileNote::Kind::Restored, target, {}, 0});
      return;
    case JournalRecovery::Kept:
      notes->push_back({StaleFileNote::Kind::Kept, target, journal, error});
      return;
  }
}

}  // namespace

void SweepStaleFiles(const std::string& dir, std::vector<StaleFileNote>* notes) {
  std::unique_ptr<DIR, DirCloser> d(opendir(dir.c_str()));
  if (!d) return;
  const int dir_fd = dirfd(d.get());
  std::vector<std::string> journals;
  while (struct dirent* e = readdir(d.get())) {
    std::string name = e->d_name;
    if (!name.starts_with(kWorkFilePrefix)) continue;
    if (IsTempName(name)) {
      RemoveIfStale(dir_fd, name);
    } else if (IsJournalName(name)) {
      journals.push_back(name);
    }
  }
  // Keeps the root folder from giving "//name".
  const std::string prefix = dir == "/" ? "/" : dir + "/";
  for (const auto& name : journals) Recover(prefix + name, notes);
}

void RecoverJournalOf(const std::string& dir, const struct stat& st, std::vector<StaleFileNote>* notes) {
  std::string journal = JournalPathIn(dir, st);
  struct stat js;
  // With no journal under that name there is nothing to recover and no note.
  if (lstat(journal.c_str(), &js) == 0) Recover(journal, notes);
}

}  // namespace wt
