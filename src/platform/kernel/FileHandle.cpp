/*
 * Wraps a file descriptor that closes itself, and opens, locks, reads and writes through it,
 * consulting the injected faults when opening, reading and writing. Opens return 0 or an errno
 * value and hand over the handle only on success. Read and WriteAll retry interrupted calls.
 * CopyContents pumps one handle into another through a one-megabyte buffer.
 */
#include "platform/kernel/FileHandle.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/kernel/ByteBuffer.h"
#include "platform/kernel/FileFaults.h"

namespace wt {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    // The descriptor already held is closed first. Self-assignment is skipped so that the
    // descriptor is not closed and then kept.
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileHandle::~FileHandle() { Close(); }

int FileHandle::Close() {
  if (fd_ < 0) return 0;
  int result = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  // EINTR counts as success, and the descriptor is forgotten in every case, so no close is ever
  // retried.
  return result == EINTR ? 0 : result;
}

int FileHandle::OpenForReading(const std::string& native_path, FileHandle* out, struct stat* st_out) {
  if (FileFaults* f = ActiveFileFaults(); f && f->open_read_error) return f->open_read_error;
  int fd = ::open(native_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  // From here on, the local handle closes the descriptor on each early return.
  FileHandle handle(fd);
  struct stat local;
  struct stat& st = st_out ? *st_out : local;
  if (fstat(fd, &st) != 0) return errno;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // Devices, FIFOs and sockets are refused with ENODEV; st_out already holds their stat.
  if (!S_ISREG(st.st_mode)) return ENODEV;
  // O_NONBLOCK only guarded the open against FIFOs; reads of a regular file ignore it, so it
  // may stay.
  *out = std::move(handle);
  return 0;
}

int FileHandle::CreateNew(const std::string& native_path, mode_t mode, FileHandle* out) {
  if (FileFaults* f = ActiveFileFaults(); f && f->create_error) return f->create_error;
  // O_EXCL makes the open fail with EEXIST when the name is taken.
  int fd = ::open(native_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
  if (fd < 0) return errno;
  *out = FileHandle(fd);
  return 0;
}

int FileHandle::OpenForWriting(const std::string& native_path, FileHandle* out) {
  if (FileFaults* f = ActiveFileFaults(); f && f->create_error) return f->create_error;
  int fd = ::open(native_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  FileHandle handle(fd);
  struct stat st;
  if (fstat(fd, &st) != 0) return errno;
  if (!S_ISREG(st.st_mode)) return ENODEV;
  // O_NONBLOCK only guarded the open against FIFOs. Of the flags F_SETFL changes it is the only
  // one set here, so clearing them all needs no F_GETFL first.
  fcntl(fd, F_SETFL, 0);
  *out = std::move(handle);
  return 0;
}

int FileHandle::TryLock() {
  for (;;) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return 0;
    // EWOULDBLOCK means another open file description holds the lock.
    if (errno != EINTR) return errno == EWOULDBLOCK ? EWOULDBLOCK : errno;
  }
}

void FileHandle::Unlock() {
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

ssize_t FileHandle::Read(void* buffer, size_t size, int* error) {
  FileFaults* f = ActiveFileFaults();
  // With a budget of 10 and a 4096-byte request, at most 10 bytes are read, and the next call
  // fails with read_error.
  if (f && f->read_budget >= 0) {
    if (f->read_budget == 0) {
      *error = f->read_error;
      return -1;
    }
    if (static_cast<int64_t>(size) > f->read_budget) size = static_cast<size_t>(f->read_budget);
  }
  for (;;) {
    ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) {
      if (f && f->read_budget >= 0) f->read_budget -= n;
      return n;
    }
    if (errno == EAGAIN) {
      // A file system that does honour O_NONBLOCK (see OpenForReading): wait like any read.
      int flags = fcntl(fd_, F_GETFL);
      if (flags >= 0 && (flags & O_NONBLOCK) && fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) == 0) continue;
    }
    if (errno != EINTR) {
      *error = errno;
      return -1;
    }
  }
}

int FileHandle::WriteAll(const void* data, size_t size) {
  auto* p = static_cast<const char*>(data);
  FileFaults* f = ActiveFileFaults();
  while (size > 0) {
    size_t chunk = size;
    if (f && f->write_budget >= 0) {
      // A spent budget may kill the process first; otherwise a write_error of 0 reports a
      // cut-short write.
      if (f->write_budget == 0) {
        KillPoint();
        return f->write_error ? f->write_error : kShortWrite;
      }
      if (static_cast<int64_t>(chunk) > f->write_budget) chunk = static_cast<size_t>(f->write_budget);
    }
    ssize_t n = ::write(fd_, p, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A write that accepts nothing ends the loop as a short write rather than being retried.
    if (n == 0) return kShortWrite;
    if (f && f->write_budget >= 0) {
      f->write_budget -= n;
      if (f->write_budget == 0) KillPoint();
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int CopyContents(FileHandle& from, FileHandle& to) {
  ByteBuffer buffer(1 << 20);  // not cleared: a small file touches only its first pages
  for (;;) {
    int error = 0;
    ssize_t n = from.Read(buffer.data(), buffer.capacity(), &error);
    if (n < 0) return error;
    // Zero bytes read marks the end of the source. Any read or write error ends the copy with that
    // code.
    if (n == 0) return 0;
    if (int w = to.WriteAll(buffer.data(), static_cast<size_t>(n))) return w;
  }
}

}  // namespace wt
