#pragma once
// A file descriptor with the few operations the converter needs; every result is an errno value
// (0 for success) so callers choose the message.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace wt {

// Returned by WriteAll when the system accepted no more bytes without naming an error.
constexpr int kShortWrite = -1;

class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle();

  int fd() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes and reports a delayed write error (0 when fine).
  int Close();
  // Gives the descriptor up without closing it.
  int Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
  }

  // Opens an existing regular file for reading. Never blocks on a FIFO and refuses anything that
  // is not a regular file (ENODEV), so a file swapped for a device after a check is not opened.
  // `st`, when given, receives the open file's status.
  static int OpenForReading(const std::string& native_path, FileHandle* out, struct stat* st = nullptr);
  // Creates a new file that must not exist yet (O_EXCL), write-only, with the given mode.
  static int CreateNew(const std::string& native_path, mode_t mode, FileHandle* out);
  // Opens an existing file for writing without truncating it.
  static int OpenForWriting(const std::string& native_path, FileHandle* out);

  // Takes the advisory exclusive lock (flock) of the open file without waiting: 0, or
  // EWOULDBLOCK when another open of the file holds it. Every run of the program takes it on a
  // file it rewrites and on its own temporary files, so none rewrites what another one works on,
  // and leftovers of a killed run are told apart from files a running one still needs. The lock
  // lasts until the last descriptor of this open (duplicates included) is closed.
  int TryLock();
  // Lets the lock go before the descriptor is closed (a close may be put off).
  void Unlock();

  // Reads up to `size` bytes; returns the count (0 at the end) or -1 with *error set.
  ssize_t Read(void* buffer, size_t size, int* error);
  // Writes everything, retrying partial writes; 0, an errno value or kShortWrite.
  int WriteAll(const void* data, size_t size);

 private:
  int fd_ = -1;
};

// Copies the bytes of one open file into another from the current positions on.
int CopyContents(FileHandle& from, FileHandle& to);

}  // namespace wt
