#include "platform/kernel/RewriteJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/kernel/ByteBuffer.h"
#include "platform/kernel/FileFaults.h"
#include "platform/kernel/TempFile.h"

namespace wt {
namespace {

// Header: magic, device, inode, old size, access and modification times, path length, path;
// then the old bytes. The magic is written last, so a journal without it is incomplete.
constexpr char kMagic[8] = {'W', 'T', 'J', 'R', 'N', 'L', '1', '\n'};
struct Header {
  char magic[8];
  uint64_t device;
  uint64_t inode;
  uint64_t old_size;
  int64_t times[4];  // access seconds, nanoseconds, modification seconds, nanoseconds
  uint32_t path_length;
  uint32_t reserved;
};
constexpr size_t kMaxPath = 1 << 16;

int WriteAt(int fd, const void* data, size_t size, off_t at) {
  auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = pwrite(fd, p, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    p += n;
    size -= static_cast<size_t>(n);
    at += n;
  }
  return 0;
}

bool ReadAt(int fd, void* data, size_t size, off_t at) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = pread(fd, p, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
    at += n;
  }
  return true;
}

// Copies `size` bytes of `from` starting at `offset` to the start of `to`.
int CopyRange(int from, uint64_t offset, FileHandle& to, uint64_t size) {
  if (lseek(to.fd(), 0, SEEK_SET) < 0) return errno;
  ByteBuffer buffer(1 << 20);
  uint64_t done = 0;
  while (done < size) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.capacity(), size - done));
    if (!ReadAt(from, buffer.data(), want, static_cast<off_t>(offset + done))) return EIO;
    if (int error = to.WriteAll(buffer.data(), want)) return error;
    done += want;
  }
  return 0;
}

// A complete journal under `path`: made unnamed and linked once written, else named and written.
int CreateJournalFile(const std::string& path, FileHandle* out, bool* named_late) {
  std::string dir = NativeDirectoryOf(path);
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    *out = FileHandle(fd);
    out->TryLock();
    *named_late = true;
    return 0;
  }
  fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return errno;
  *out = FileHandle(fd);
  out->TryLock();
  *named_late = false;
  return 0;
}

}  // namespace

std::string JournalPathIn(const std::string& dir, const struct stat& st) {
  return (dir == "/" ? std::string("/") : dir + "/") + std::string(kWorkFilePrefix) + "j" +
         std::to_string(static_cast<unsigned long long>(st.st_dev)) + "-" +
         std::to_string(static_cast<unsigned long long>(st.st_ino)) + ".journal";
}

bool IsJournalName(const std::string& name) {
  return name.starts_with(std::string(kWorkFilePrefix) + "j") && name.ends_with(".journal");
}

RewriteJournal::~RewriteJournal() {
  // Still here when the rewrite neither finished nor was restored: the journal stays for the
  // next run (the lock goes with the descriptor).
}

int RewriteJournal::Begin(const std::string& target, const struct stat& st, FileHandle& old_content) {
  std::string path = JournalPathIn(NativeDirectoryOf(target), st);
  bool named_late = false;
  int error = CreateJournalFile(path, &file_, &named_late);
  if (error == EEXIST) {
    std::string ignored_target;
    int ignored_error = 0;
    RecoverJournal(path, &ignored_target, &ignored_error);
    error = CreateJournalFile(path, &file_, &named_late);
  }
  if (error == EACCES || error == EPERM) {
    path = JournalPathIn(SystemTempDirectory(), st);  // the folder refuses new files
    error = CreateJournalFile(path, &file_, &named_late);
  }
  if (error != 0) return error;
  path_ = path;

  Header header{};
  header.device = st.st_dev;
  header.inode = st.st_ino;
  header.old_size = static_cast<uint64_t>(st.st_size);
  header.times[0] = st.st_atim.tv_sec;
  header.times[1] = st.st_atim.tv_nsec;
  header.times[2] = st.st_mtim.tv_sec;
  header.times[3] = st.st_mtim.tv_nsec;
  header.path_length = static_cast<uint32_t>(target.size());
  old_size_ = header.old_size;
  data_offset_ = sizeof(Header) + target.size();
  error = WriteAt(file_.fd(), &header, sizeof header, 0);
  if (error == 0) error = WriteAt(file_.fd(), target.data(), target.size(), sizeof(Header));
  if (error == 0 && lseek(file_.fd(), static_cast<off_t>(data_offset_), SEEK_SET) < 0) error = errno;
  if (error == 0) error = CopyContents(old_content, file_);
  if (error == 0 && fdatasync(file_.fd()) != 0) error = errno;
  if (error == 0) error = WriteAt(file_.fd(), kMagic, sizeof kMagic, 0);
  if (error == 0 && fdatasync(file_.fd()) != 0) error = errno;
  if (error == 0 && named_late) {
    const std::string proc = "/proc/self/fd/" + std::to_string(file_.fd());
    auto link = [&] { return ::linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path_.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno; };
    error = link();
    if (error == EEXIST) {
      // Left by a killed run (callers recover journals first, so this is a race): once more.
      std::string ignored_target;
      int ignored_error = 0;
      RecoverJournal(path_, &ignored_target, &ignored_error);
      error = link();
    }
  }
  if (error == kShortWrite) error = ENOSPC;
  if (error != 0) {
    if (!named_late) RemoveQuietly(path_);
    file_.Close();
    path_.clear();
  }
  return error;
}

int RewriteJournal::Restore(FileHandle& target_out) {
  int error = CopyRange(file_.fd(), data_offset_, target_out, old_size_);
  if (error == 0 && ftruncate(target_out.fd(), static_cast<off_t>(old_size_)) != 0) error = errno;
  return error == kShortWrite ? ENOSPC : error;
}

void RewriteJournal::Finish() {
  KillPoint();
  RemoveQuietly(path_);
  path_.clear();
  file_.Close();
}

JournalRecovery RecoverJournal(const std::string& journal_path, std::string* target, int* error) {
  *error = 0;
  FileHandle journal(::open(journal_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!journal.IsOpen()) return JournalRecovery::Busy;  // gone meanwhile, or not ours to read
  struct stat js, named;
  // Only a journal of our own is believed: anyone could write one that names another file.
  if (fstat(journal.fd(), &js) != 0 || !S_ISREG(js.st_mode) || js.st_uid != geteuid() || (js.st_mode & 022) != 0) {
    return JournalRecovery::Busy;
  }
  if (journal.TryLock() != 0) return JournalRecovery::Busy;
  // The name may have been finished and reused between the open and the lock.
  if (lstat(journal_path.c_str(), &named) != 0 || named.st_ino != js.st_ino || named.st_dev != js.st_dev) {
    return JournalRecovery::Busy;
  }
  Header header{};
  if (!ReadAt(journal.fd(), &header, sizeof header, 0) || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
      header.path_length == 0 || header.path_length > kMaxPath ||
      static_cast<uint64_t>(js.st_size) != sizeof(Header) + header.path_length + header.old_size) {
    RemoveQuietly(journal_path);  // never completed: the file was not touched
    return JournalRecovery::Discarded;
  }
  target->assign(header.path_length, '\0');
  if (!ReadAt(journal.fd(), target->data(), header.path_length, sizeof(Header))) return JournalRecovery::Kept;
  // A journal beside a file belongs to a file of that folder; only the temporary folder's name
  // files elsewhere (their folders refused new files).
  const std::string journal_dir = NativeDirectoryOf(journal_path);
  if (NativeDirectoryOf(*target) != journal_dir && journal_dir != SystemTempDirectory()) return JournalRecovery::Busy;

  FileHandle out(::open(target->c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat ts;
  if (!out.IsOpen() || fstat(out.fd(), &ts) != 0 || !S_ISREG(ts.st_mode) || ts.st_dev != header.device ||
      ts.st_ino != header.inode) {
    *error = out.IsOpen() ? ESTALE : errno;
    return JournalRecovery::Kept;
  }
  if (out.TryLock() != 0) return JournalRecovery::Busy;
  int failure = CopyRange(journal.fd(), sizeof(Header) + header.path_length, out, header.old_size);
  if (failure == 0 && ftruncate(out.fd(), static_cast<off_t>(header.old_size)) != 0) failure = errno;
  if (failure == 0) {
    struct timespec times[2] = {{static_cast<time_t>(header.times[0]), static_cast<long>(header.times[1])},
                                {static_cast<time_t>(header.times[2]), static_cast<long>(header.times[3])}};
    futimens(out.fd(), times);
    if (fdatasync(out.fd()) != 0) failure = errno;
  }
  if (failure != 0) {
    *error = failure == kShortWrite ? ENOSPC : failure;
    return JournalRecovery::Kept;
  }
  RemoveQuietly(journal_path);
  return JournalRecovery::Restored;
}

}  // namespace wt
