#include "convert/Conversion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/kernel/BackgroundCloser.h"
#include "platform/kernel/BackgroundWriter.h"
#include "platform/kernel/ByteBuffer.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Error.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileHandle.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/ReplacementFile.h"
#include "platform/kernel/StaleFiles.h"
#include "platform/kernel/TempFile.h"
#include "platform/kernel/Unicode.h"
#include "convert/ConversionSession.h"
#include "convert/ReadAhead.h"

namespace wt {
namespace {

// Reads of 1 MiB and output buffers of 1 MiB, three of them in turn for large files. Larger ones
// measured slower: a buffer that no longer fits the processor's cache is copied into the file
// from memory instead of from the cache.
constexpr size_t kChunk = 1 << 20;
constexpr size_t kOutputBuffer = 1 << 20;
constexpr unsigned kWriteBuffers = 3;
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

[[noreturn]] void ThrowCannotOpen(const std::u16string& full, int error) {
  throw Error(FormatText(u"Cannot open file \"%s\". %s", {full, SystemErrorText(error)}));
}

[[noreturn]] void ThrowCannotRead(const std::u16string& full, int error) {
  throw Error(FormatText(u"Cannot read file \"%s\". %s", {full, SystemErrorText(error)}));
}

[[noreturn]] void ThrowCannotCreate(const std::u16string& full, int error) {
  throw Error(FormatText(u"Cannot create file \"%s\". %s", {full, SystemErrorText(error)}));
}

[[noreturn]] void ThrowWriteError(int error, const std::string& kept_copy = {}) {
  std::u16string detail = error == kShortWrite ? u"the system accepted no more bytes" : SystemErrorText(error);
  if (!kept_copy.empty()) detail += u"; the previous content is kept in " + PathFromNative(kept_copy);
  throw Error(u"Stream write error", detail);
}

// Output of a small file: written straight away, usually in one write.
class ReplacementSink : public ByteSink {
 public:
  explicit ReplacementSink(ReplacementFile& file) : file_(file) {}
  int Write(const char* data, size_t size) override { return file_.Write(data, size); }

 private:
  ReplacementFile& file_;
};

// Output of a large file: whole buffers go to the writer thread.
class QueuedSink : public ByteSink {
 public:
  explicit QueuedSink(BackgroundWriter& writer) : writer_(writer) {}
  int Write(const char* data, size_t size) override {
    ByteBuffer copy(size);
    std::memcpy(copy.data(), data, size);
    return writer_.Submit(copy, size);
  }
  int Take(ByteBuffer& buffer, size_t size) override { return writer_.Submit(buffer, size); }

 private:
  BackgroundWriter& writer_;
};

// Reads the file from the start in chunks. A short read that reaches the size the file had when
// it was opened ends the file without asking once more: the same as a read at the very moment
// the file ended, and one system call less for every small file.
class ChunkReader {
 public:
  ChunkReader(FileHandle& in, uint64_t size, const std::u16string_view path) : in_(in), size_(size), path_(path) {}

  // Reads until the buffer holds `want` bytes or the file ends; returns the new fill.
  size_t Fill(unsigned char* buffer, size_t filled, size_t want) {
    while (!eof_ && filled < want) {
      int error = 0;
      ssize_t n = in_.Read(buffer + filled, want - filled, &error);
      if (n < 0) ThrowCannotRead(FullPathName(path_), error);
      position_ += static_cast<uint64_t>(n);
      if (n == 0 || (static_cast<size_t>(n) < want - filled && position_ >= size_)) eof_ = true;
      filled += static_cast<size_t>(n);
    }
    return filled;
  }

  bool eof() const { return eof_; }
  uint64_t position() const { return position_; }

  // Starts again from the first byte.
  void Restart() {
    if (lseek(in_.fd(), 0, SEEK_SET) < 0) {
      int error = errno;
      ThrowCannotRead(FullPathName(path_), error);
    }
    position_ = 0;
    eof_ = false;
  }

 private:
  FileHandle& in_;
  uint64_t size_;
  std::u16string_view path_;
  uint64_t position_ = 0;
  bool eof_ = false;
};

[[noreturn]] void ThrowCommitFailure(const std::u16string& full, const ReplaceFailure& failure) {
  switch (failure.stage) {
    case ReplaceFailure::Stage::Backup:
      throw Error(FormatText(u"Cannot create file \"%s\". %s",
                             {PathFromNative(failure.detail), SystemErrorText(failure.error == kShortWrite ? ENOSPC : failure.error)}),
                  u"without its backup the file was left as it was");
    case ReplaceFailure::Stage::Metadata:
      throw Error(FormatText(u"Cannot carry over the extended attribute \"%s\" of file \"%s\". %s",
                             {Utf8ToUtf16(failure.detail), full, SystemErrorText(failure.error)}),
                  u"the file was left as it was");
    case ReplaceFailure::Stage::Changed:
      throw Error(FormatText(u"File \"%s\" changed while converting and was left as it was", {full}));
    case ReplaceFailure::Stage::Create:
      ThrowCannotCreate(full, failure.error);
    case ReplaceFailure::Stage::Write:
    case ReplaceFailure::Stage::None:
      break;
  }
  ThrowWriteError(failure.error, failure.kept_copy);
}

// Cleans up after killed runs in the file's folder (once per run and folder) and, for a file
// that may have been rewritten in place, in the system's temporary folder.
void RecoverLeftovers(const std::string& dir, const struct stat* st, ConversionSession* session,
                      std::vector<std::u16string>* notices) {
  std::vector<StaleFileNote> notes;
  if (!session || session->ClaimFolder(dir)) SweepStaleFiles(dir, &notes);
  // What a run left where the file's own folder took nothing: once per run for the leftovers,
  // and the journal of this very file.
  const std::string temp = SystemTempDirectory();
  if (session && session->ClaimFolder(temp)) SweepStaleFiles(temp, &notes);
  if (st) RecoverJournalOf(temp, *st, &notes);
  for (const StaleFileNote& note : notes) {
    std::u16string file = PathFromNative(note.file);
    if (note.kind == StaleFileNote::Kind::Restored) {
      notices->push_back(FormatText(u"\"%s\": a conversion that was interrupted has been undone; the file holds its previous content", {file}));
    } else {
      notices->push_back(FormatText(u"\"%s\": a conversion that was interrupted could not be undone; its previous content is kept in \"%s\" (%s)",
                                    {file, PathFromNative(note.journal), SystemErrorText(note.error)}));
    }
  }
}

// Where the open file really is (its folder's links resolved), as the system tells it.
std::string RealPathOf(int fd, const std::string& fallback) {
  char buffer[PATH_MAX + 1];
  std::string proc = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = readlink(proc.c_str(), buffer, PATH_MAX);
  if (n > 0 && buffer[0] == '/') return std::string(buffer, static_cast<size_t>(n));
  std::unique_ptr<char, decltype(&std::free)> real(realpath(fallback.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

bool Inside(const std::string& path, const std::string& root) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/';
}

SkipReason GateReason(uint32_t attributes) {
  if (attributes == INVALID_FILE_ATTRIBUTES) return SkipReason::Missing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return SkipReason::Directory;
  if (attributes & FILE_ATTRIBUTE_SYSTEM) return SkipReason::System;
  if (attributes & FILE_ATTRIBUTE_HIDDEN) return SkipReason::Hidden;
  if (attributes & FILE_ATTRIBUTE_READONLY) return SkipReason::ReadOnly;
  return SkipReason::None;
}

}  // namespace

std::vector<std::u16string> RecoverFolder(std::u16string_view folder, ConversionSession* session) {
  std::vector<std::u16string> notices;
  std::string dir = PathToNative(folder);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  RecoverLeftovers(dir, nullptr, session, &notices);
  return notices;
}

const char* SkipReasonText(SkipReason reason) {
  switch (reason) {
    case SkipReason::None: return "";
    case SkipReason::Missing: return "missing";
    case SkipReason::Directory: return "directory";
    case SkipReason::System: return "not a regular file";
    case SkipReason::Hidden: return "hidden";
    case SkipReason::ReadOnly: return "read-only";
    case SkipReason::Binary: return "binary";
    case SkipReason::Unmappable: return "characters without equivalent";
    case SkipReason::Undecodable: return "bytes that cannot be decoded";
    case SkipReason::Busy: return "busy: another run is converting it";
    case SkipReason::SameFile: return "the same file as one converted before under another name";
    case SkipReason::LinkOutside: return "link leads outside the folder";
  }
  return "";
}

ConversionResult ConvertFile(std::u16string_view path, const ConversionOptions& options, const ConversionScope& scope) {
  ConversionResult result;
  const std::string native = PathToNative(path);
  const FileFacts facts = QueryFileFacts(native, LastPathComponent(path));
  result.reason = GateReason(facts.attributes);
  if (result.reason == SkipReason::Missing) result.error = facts.error ? facts.error : ENOENT;
  if (result.reason != SkipReason::None) return result;

  const CodePage& ansi = options.code_page ? *options.code_page : AnsiCodePage();

  // A symbolic link stays a link: its target is what gets rewritten.
  std::string target = native;
  if (facts.is_link) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(native.c_str(), nullptr), &std::free);
    if (!real) {
      int error = errno;
      ThrowCannotOpen(FullPathName(path), error);
    }
    target = real.get();
  }
  if (!options.dry_run) RecoverLeftovers(NativeDirectoryOf(target), &facts.st, scope.session, &result.notices);

  // The file is opened and locked; when another run replaced it between the open and the lock
  // (it renamed its new content over the name), the name now leads to that new file: again.
  FileHandle in;
  struct stat original;
  for (int attempt = 0;; ++attempt) {
    if (int error = FileHandle::OpenForReading(target, &in, &original)) {
      if (error == ENODEV) {  // swapped for a device or FIFO since the gate: still never touched
        result.reason = SkipReason::System;
        return result;
      }
      ThrowCannotOpen(FullPathName(path), error);
    }
    // A file met before under another name is this run's own business, not another run's.
    if (scope.session && !scope.session->ClaimFile(original)) {
      result.reason = SkipReason::SameFile;
      return result;
    }
    // Only a lock held elsewhere stops us; a file system without locks (some network ones refuse
    // them on a file open for reading) does not.
    if (in.TryLock() == EWOULDBLOCK) {
      result.reason = SkipReason::Busy;
      return result;
    }
    struct stat named;
    if (stat(target.c_str(), &named) == 0 && named.st_dev == original.st_dev && named.st_ino == original.st_ino) break;
    if (attempt == 2) {
      result.reason = SkipReason::Busy;
      return result;
    }
  }
  if (!scope.walk_root.empty() && facts.is_link && !Inside(RealPathOf(in.fd(), target), scope.walk_root)) {
    result.reason = SkipReason::LinkOutside;
    return result;
  }
  result.bytes_in = static_cast<uint64_t>(original.st_size);
  const bool large = result.bytes_in > kChunk;
  if (large) posix_fadvise(in.fd(), 0, 0, POSIX_FADV_SEQUENTIAL);

  // One chunk buffer per thread, reused from file to file; pages it never needs stay untouched.
  thread_local ByteBuffer chunk(kChunk);
  unsigned char* buf = reinterpret_cast<unsigned char*>(chunk.data());
  ChunkReader reader(in, result.bytes_in, path);
  size_t filled = reader.Fill(buf, 0, kChunk);

  SourceEncoding source = SourceEncoding::Ansi;
  size_t mark = 0;
  if (filled >= 2 && buf[0] == 0xFF && buf[1] == 0xFE) {
    source = SourceEncoding::Utf16LE;
    mark = 2;
  } else if (filled >= 2 && buf[0] == 0xFE && buf[1] == 0xFF) {
    source = SourceEncoding::Utf16BE;
    mark = 2;
  } else if (filled >= 3 && buf[0] == 0xEF && buf[1] == 0xBB && buf[2] == 0xBF) {
    source = SourceEncoding::Utf8;
    mark = 3;
  }

  ReplacementFile replacement;
  if (!options.dry_run) {
    if (int error = replacement.Begin(target, original)) ThrowCannotCreate(FullPathName(path), error);
  }
  // Small files convert into one buffer and go out in one write. Large ones are written by a
  // second thread while the next chunk converts, through a few buffers of fixed size.
  std::unique_ptr<BackgroundWriter> writer;
  std::unique_ptr<ByteSink> sink;
  auto open_sink = [&] {
    sink.reset();
    writer.reset();
    if (options.dry_run) return;
    if (large) {
      writer = std::make_unique<BackgroundWriter>(
          [&replacement](const char* data, size_t size) { return replacement.Write(data, size); }, kWriteBuffers);
      sink = std::make_unique<QueuedSink>(*writer);
    } else {
      sink = std::make_unique<ReplacementSink>(replacement);
    }
  };
  const size_t capacity = TextTranscoder::CapacityFor(result.bytes_in, kOutputBuffer);
  const bool write_mark = options.direction == ConversionDirection::AnsiToUtf8 && options.write_mark;

  // One pass over the whole file; a second one only when --detect-utf8 finds UTF-8 without mark.
  // Returns the first write error.
  std::unique_ptr<TextTranscoder> transcoder;
  auto run = [&](SourceEncoding as) -> int {
    open_sink();
    transcoder = std::make_unique<TextTranscoder>(as, options.direction, ansi, sink.get(), capacity);
    if (write_mark) transcoder->WritePrefix(kUtf8Mark, 3);
    // Past the first chunk a large file is read on a thread of its own, a chunk ahead.
    std::unique_ptr<ReadAhead> ahead;
    if (large && !reader.eof()) ahead = std::make_unique<ReadAhead>(in, reader.position(), result.bytes_in, kChunk);
    const unsigned char* data = buf;
    bool eof = reader.eof();
    size_t start = mark;
    for (;;) {
      size_t consumed = start + transcoder->Feed(data + start, filled - start, eof);
      if (transcoder->Failed() || eof) break;
      start = 0;
      if (ahead) {
        ReadAhead::Chunk next = ahead->Next(data + consumed, filled - consumed);
        if (next.error) ThrowCannotRead(FullPathName(path), next.error);
        data = next.data;
        filled = next.size;
        eof = next.eof;
      } else {
        std::memmove(buf, buf + consumed, filled - consumed);
        filled = reader.Fill(buf, filled - consumed, kChunk);
        eof = reader.eof();
      }
    }
    if (!transcoder->Failed()) transcoder->Finish();
    int error = transcoder->sink_error();
    if (writer && !transcoder->binary()) {
      int queued_error = writer->Finish();
      if (error == 0) error = queued_error;
    }
    return error;
  };

  int write_error = run(source);
  if (source == SourceEncoding::Ansi && !transcoder->Failed() && write_error == 0 && transcoder->LooksLikeUtf8()) {
    result.looks_like_utf8 = true;
    if (options.detect_utf8) {
      reader.Restart();
      if (!options.dry_run) {
        writer.reset();
        if (int error = replacement.Rewind()) ThrowWriteError(error);
      }
      filled = reader.Fill(buf, 0, kChunk);
      source = SourceEncoding::Utf8;
      write_error = run(source);
    }
  }
  result.source = source;
  result.replaced = transcoder->replaced();
  result.undecodable = transcoder->undecodable();
  result.bytes_out = transcoder->bytes_written();

  if (transcoder->binary()) {
    result.reason = SkipReason::Binary;
    return result;  // the replacement is abandoned: no copy, no change
  }
  if (write_error) ThrowWriteError(write_error);
  if (options.strict && result.undecodable > 0) {
    result.reason = SkipReason::Undecodable;
    return result;
  }
  if (options.strict && result.replaced > 0) {
    result.reason = SkipReason::Unmappable;
    return result;
  }
  if (!options.dry_run) {
    writer.reset();
    ReplacementFile::CommitOptions commit;
    commit.keep_times = options.keep_date;
    commit.source_fd = in.fd();
    if (options.backup) commit.backup_path = native + ".bak";
    // The new file is this run's before its name makes it reachable: a link to the file met
    // later leads to it and must not convert it again.
    if (struct stat replacement_status; scope.session && replacement.NewFileStatus(&replacement_status)) {
      scope.session->ClaimFile(replacement_status);
    }
    ReplaceFailure failure = replacement.Commit(commit);
    if (failure.stage != ReplaceFailure::Stage::None) ThrowCommitFailure(FullPathName(path), failure);
    in.Unlock();
    // The old file was still open during the rename, so its content is released only now, when
    // the descriptor closes; that can wait for the device, so it happens in the background.
    BackgroundCloser::Instance().Close(std::move(in));
  }
  result.outcome = ConversionOutcome::Converted;
  return result;
}

}  // namespace wt
