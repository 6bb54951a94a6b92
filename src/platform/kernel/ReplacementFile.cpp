#include "platform/kernel/ReplacementFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/BackgroundCloser.h"
#include "platform/kernel/FileCopy.h"
#include "platform/kernel/FileFaults.h"
#include "platform/kernel/FileMetadata.h"
#include "platform/kernel/RewriteJournal.h"
#include "platform/kernel/StaleFiles.h"
#include "platform/kernel/TempFile.h"

namespace wt {
namespace {

// How much new content gathers before the disk is asked to start writing it.
constexpr uint64_t kWritebackStep = 8 << 20;

// Keeps the old bytes under `backup` by giving the old file a second name (no copying, and the
// backup is the old file itself: owner, permissions and attributes included); the rename that
// follows then leaves that name as the only one. Falls back to a copy. An existing `backup` is
// replaced, never followed. Returns 0 or errno.
int BackupByLink(const std::string& target, const std::string& backup) {
  if (::link(target.c_str(), backup.c_str()) == 0) return 0;
  if (errno == EEXIST) {
    std::string temp = TempNameIn(NativeDirectoryOf(backup), ".lnk");
    if (::link(target.c_str(), temp.c_str()) == 0) {
      // The old backup's blocks are released with its last reference: hold one (O_PATH opens
      // nothing, whatever the entry is) across the rename and let it go in the background.
      FileHandle old_backup(::open(backup.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      if (::rename(temp.c_str(), backup.c_str()) == 0) {
        BackgroundCloser::Instance().Close(std::move(old_backup));
        return 0;
      }
      ::unlink(temp.c_str());
    }
  }
  return CopyFileNative(target, backup, false);
}

// The process's identity does not change while it converts; asking once saves a system call per
// file.
uid_t EffectiveUser() {
  static const uid_t user = geteuid();
  return user;
}

}  // namespace

ReplacementFile::~ReplacementFile() { Abandon(); }

int ReplacementFile::Begin(const std::string& target, const struct stat& original) {
  target_ = target;
  original_ = original;
  uid_t me = EffectiveUser();
  in_place_ = original.st_nlink > 1 || (me != 0 && original.st_uid != me);
  // A file that will take the old one's place starts with its permission bits (as far as the
  // umask lets it), which usually spares changing them later. It sits in the same folder, so
  // no one can read it who could not read the file. A mere staging copy stays private.
  mode_t mode = in_place_ ? 0600 : (original.st_mode & 0777);
  int error = CreateTempFileIn(NativeDirectoryOf(target), mode, &out_, &temp_, &out_status_);
  if (error != 0) {
    // A folder that refuses new files does not stop us when the file itself is writable.
    if (access(target.c_str(), W_OK) != 0) return error;
    in_place_ = true;
    if (CreateTempFileIn(SystemTempDirectory(), 0600, &out_, &temp_, &out_status_) != 0) return error;
  }
  if (in_place_) {
    if (int open_error = FileHandle::OpenForWriting(target, &target_out_)) {
      Abandon();
      return open_error;
    }
  }
  return 0;
}

int ReplacementFile::Write(const void* data, size_t size) {
  if (int error = out_.WriteAll(data, size)) return error;
  written_ += size;
  if (written_ - writeback_started_ >= kWritebackStep) {
    // Only a request to start: it neither waits for the disk nor fails the conversion.
    sync_file_range(out_.fd(), static_cast<off_t>(writeback_started_), static_cast<off_t>(written_ - writeback_started_),
                    SYNC_FILE_RANGE_WRITE);
    writeback_started_ = written_;
  }
  return 0;
}

int ReplacementFile::Rewind() {
  written_ = writeback_started_ = 0;
  if (ftruncate(out_.fd(), 0) != 0) return errno;
  if (lseek(out_.fd(), 0, SEEK_SET) < 0) return errno;
  return 0;
}

void ReplacementFile::Abandon() {
  out_.Close();
  target_out_.Close();
  RemoveQuietly(temp_);
  temp_.clear();
}

ReplaceFailure ReplacementFile::Commit(const CommitOptions& options) {
  if (FileFaults* f = ActiveFileFaults(); f && f->before_commit) f->before_commit();
  ReplaceFailure failure = in_place_ ? CommitInPlace(options) : CommitByRename(options);
  Abandon();
  return failure;
}

bool ReplacementFile::SourceChanged(const CommitOptions& options) const {
  if (options.source_fd < 0) return false;
  struct stat now;
  if (fstat(options.source_fd, &now) != 0) return true;
  return now.st_size != original_.st_size || now.st_mtim.tv_sec != original_.st_mtim.tv_sec ||
         now.st_mtim.tv_nsec != original_.st_mtim.tv_nsec;
}

ReplaceFailure ReplacementFile::CommitByRename(const CommitOptions& options) {
  int fd = out_.fd();
  // Root gives the file back its owner; anyone else owns it already (or it is rewritten in
  // place) and may at most keep its group, when they belong to it.
  // Writing changed neither the new file's owner nor its mode since it was created.
  if (int error = CarryOwnerAndMode(fd, original_, &out_status_)) return {ReplaceFailure::Stage::Create, error, {}, {}};
  if (options.source_fd >= 0) {
    std::string name;
    if (int error = CopyExtendedAttributes(options.source_fd, fd, &name)) {
      return {ReplaceFailure::Stage::Metadata, error, {}, name};
    }
  }
  if (options.keep_times) {
    struct timespec times[2] = {original_.st_atim, original_.st_mtim};
    futimens(fd, times);
  }
  // The close reports a delayed write error; a duplicate keeps the lock until the new file has
  // taken its place, so no other run takes it for a leftover meanwhile.
  FileHandle lock_keeper(::dup(fd));
  if (int error = out_.Close()) return {ReplaceFailure::Stage::Write, error, {}, {}};
  if (SourceChanged(options)) return {ReplaceFailure::Stage::Changed, 0, {}, {}};
  if (!options.backup_path.empty()) {
    if (int error = BackupByLink(target_, options.backup_path)) {
      return {ReplaceFailure::Stage::Backup, error, {}, options.backup_path};
    }
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return {ReplaceFailure::Stage::Create, errno, {}, {}};
  temp_.clear();
  return {};
}

ReplaceFailure ReplacementFile::CommitInPlace(const CommitOptions& options) {
  // The new content is read back through a descriptor of its own, opened while the temporary
  // file is still locked.
  FileHandle new_content;
  if (int error = FileHandle::OpenForReading(temp_, &new_content)) return {ReplaceFailure::Stage::Write, error, {}, {}};
  if (int error = out_.Close()) return {ReplaceFailure::Stage::Write, error, {}, {}};
  if (!options.backup_path.empty()) {
    if (int error = CopyFileNative(target_, options.backup_path, false)) {
      return {ReplaceFailure::Stage::Backup, error, {}, options.backup_path};
    }
  }
  if (SourceChanged(options)) return {ReplaceFailure::Stage::Changed, 0, {}, {}};

  // The journal: the old bytes, kept until the file holds the new ones completely.
  RewriteJournal journal;
  {
    FileHandle old_content;
    int error = FileHandle::OpenForReading(target_, &old_content);
    struct stat now = original_;
    if (error == 0 && fstat(old_content.fd(), &now) != 0) error = errno;
    if (error == 0) error = journal.Begin(target_, now, old_content);
    if (error != 0) return {ReplaceFailure::Stage::Write, error, {}, {}};
  }
  KillPoint();

  int fd = target_out_.fd();
  int error = lseek(fd, 0, SEEK_SET) < 0 ? errno : 0;
  if (error == 0) error = CopyContents(new_content, target_out_);
  if (error == 0) {
    off_t end = lseek(fd, 0, SEEK_CUR);
    if (end < 0 || ftruncate(fd, end) != 0) error = errno;
  }
  if (error == 0) {
    if (options.keep_times) {
      struct timespec times[2] = {original_.st_atim, original_.st_mtim};
      futimens(fd, times);
    }
    // On the disk before the journal goes, so that no crash finds neither.
    if (fdatasync(fd) != 0) error = errno;
  }
  if (error == 0) error = target_out_.Close();
  if (error == 0) {
    journal.Finish();
    return {};
  }
  // Put the old bytes back.
  ReplaceFailure failure{ReplaceFailure::Stage::Write, error, {}, {}};
  int restore = 0;
  if (!target_out_.IsOpen()) restore = FileHandle::OpenForWriting(target_, &target_out_);
  if (restore == 0) restore = journal.Restore(target_out_);
  if (restore == 0) restore = target_out_.Close();
  if (restore == 0) {
    journal.Finish();
  } else {
    failure.kept_copy = journal.path();
  }
  return failure;
}

}  // namespace wt
