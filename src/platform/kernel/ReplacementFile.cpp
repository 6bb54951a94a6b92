#include "platform/kernel/ReplacementFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/BackgroundCloser.h"
#include "platform/kernel/FileCopy.h"
#include "platform/kernel/TempFile.h"

namespace wt {
namespace {

// How much new content gathers before the disk is asked to start writing it.
constexpr uint64_t kWritebackStep = 8 << 20;

// Keeps the old bytes under `backup` by giving the old file a second name (no copying); the
// rename that follows then leaves that name as the only one. Falls back to a copy.
void BackupByLink(const std::string& target, const std::string& backup) {
  if (::link(target.c_str(), backup.c_str()) == 0) return;
  if (errno == EEXIST) {
    std::string temp = backup + ".wendtext-" + std::to_string(getpid()) + ".lnk";
    ::unlink(temp.c_str());
    if (::link(target.c_str(), temp.c_str()) == 0) {
      // The old backup's blocks are released with its last reference: hold one (O_PATH opens
      // nothing, whatever the entry is) across the rename and let it go in the background.
      FileHandle old_backup(::open(backup.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      if (::rename(temp.c_str(), backup.c_str()) == 0) {
        BackgroundCloser::Instance().Close(std::move(old_backup));
        return;
      }
      ::unlink(temp.c_str());
    }
  }
  CopyFileNative(target, backup, false);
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
  int error = CreateTempFileIn(NativeDirectoryOf(target), mode, &out_, &temp_);
  if (error != 0) {
    // A folder that refuses new files does not stop us when the file itself is writable.
    if (access(target.c_str(), W_OK) != 0) return error;
    in_place_ = true;
    if (CreateTempFileIn(SystemTempDirectory(), 0600, &out_, &temp_) != 0) return error;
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
  ReplaceFailure failure = in_place_ ? CommitInPlace(options) : CommitByRename(options);
  Abandon();
  return failure;
}

ReplaceFailure ReplacementFile::CommitByRename(const CommitOptions& options) {
  ReplaceFailure failure;
  int fd = out_.fd();
  // Owner first, mode second: a change of owner clears the set-id bits. Root can give the file
  // back its owner; anyone else owns it already (or it is rewritten in place) and may at most
  // keep its group, when they belong to it. Each change is made only when needed: it is a
  // journaled update of the file, dearer than the look that tells it apart.
  struct stat now;
  bool known = fstat(fd, &now) == 0;
  bool owner_changed = false;
  if (!known || now.st_uid != original_.st_uid || now.st_gid != original_.st_gid) {
    if (EffectiveUser() == 0) {
      owner_changed = fchown(fd, original_.st_uid, original_.st_gid) == 0;
    } else if (!known || now.st_gid != original_.st_gid) {
      owner_changed = fchown(fd, static_cast<uid_t>(-1), original_.st_gid) == 0;
    }
  }
  if (!known || owner_changed || (now.st_mode & 07777) != (original_.st_mode & 07777)) {
    fchmod(fd, original_.st_mode & 07777);
  }
  if (options.keep_times) {
    struct timespec times[2] = {original_.st_atim, original_.st_mtim};
    futimens(fd, times);
  }
  if (int error = out_.Close()) return {ReplaceFailure::Stage::Write, error, {}};
  if (!options.backup_path.empty()) BackupByLink(target_, options.backup_path);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    failure = {ReplaceFailure::Stage::Create, errno, {}};
  } else {
    temp_.clear();
  }
  return failure;
}

ReplaceFailure ReplacementFile::CommitInPlace(const CommitOptions& options) {
  if (int error = out_.Close()) return {ReplaceFailure::Stage::Write, error, {}};
  if (!options.backup_path.empty()) CopyFileNative(target_, options.backup_path, false);

  FileHandle new_content;
  if (int error = FileHandle::OpenForReading(temp_, &new_content)) {
    return {ReplaceFailure::Stage::Write, error, {}};
  }
  // The protective copy: the old bytes, kept until the file holds the new ones completely.
  std::string guard_path;
  FileHandle guard;
  int error = CreateTempFileIn(NativeDirectoryOf(target_), 0600, &guard, &guard_path);
  if (error != 0) error = CreateTempFileIn(SystemTempDirectory(), 0600, &guard, &guard_path);
  if (error != 0) return {ReplaceFailure::Stage::Write, error, {}};
  {
    FileHandle old_content;
    error = FileHandle::OpenForReading(target_, &old_content);
    if (error == 0) error = CopyContents(old_content, guard);
    if (int close_error = guard.Close(); error == 0) error = close_error;
    if (error != 0) {
      RemoveQuietly(guard_path);
      return {ReplaceFailure::Stage::Write, error, {}};
    }
  }

  int fd = target_out_.fd();
  error = ftruncate(fd, 0) != 0 ? errno : 0;
  if (error == 0 && lseek(fd, 0, SEEK_SET) < 0) error = errno;
  if (error == 0) error = CopyContents(new_content, target_out_);
  if (error == 0) {
    if (options.keep_times) {
      struct timespec times[2] = {original_.st_atim, original_.st_mtim};
      futimens(fd, times);
    }
    error = target_out_.Close();
    if (error == 0) {
      RemoveQuietly(guard_path);
      return {};
    }
  }
  // Put the old bytes back.
  ReplaceFailure failure{ReplaceFailure::Stage::Write, error, {}};
  FileHandle old_bytes;
  int restore = FileHandle::OpenForReading(guard_path, &old_bytes);
  if (restore == 0 && !target_out_.IsOpen()) restore = FileHandle::OpenForWriting(target_, &target_out_);
  if (restore == 0) restore = ftruncate(target_out_.fd(), 0) != 0 ? errno : 0;
  if (restore == 0 && lseek(target_out_.fd(), 0, SEEK_SET) < 0) restore = errno;
  if (restore == 0) restore = CopyContents(old_bytes, target_out_);
  if (restore == 0) restore = target_out_.Close();
  if (restore == 0) {
    RemoveQuietly(guard_path);
  } else {
    failure.kept_copy = guard_path;
  }
  return failure;
}

}  // namespace wt
