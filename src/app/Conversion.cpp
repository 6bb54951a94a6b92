/*
 * ConvertFile re-encodes one file in place. It rejects paths by their attributes, opens the file,
 * and resolves a symbolic link to its target. It reads the first chunk into a per-thread buffer to
 * detect a byte-order mark, then streams the whole file through a TextTranscoder into a
 * ReplacementFile; in a dry run there is no ReplacementFile output and the transcoder only counts.
 * The run lambda shares the buffer, `filled` and `eof` with the rest of ConvertFile, so a second
 * pass has to reset all three and rewind both files first. The file is replaced only after the
 * binary, write-error and strict checks have passed.
 */
#include "app/Conversion.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/kernel/CodePage.h"
#include "platform/kernel/Error.h"
#include "platform/kernel/FileAttributes.h"
#include "platform/kernel/FileHandle.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/ReplacementFile.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

// 1 << 20 = 1048576 bytes: the size of the read buffer and the target of every Fill.
constexpr size_t kChunk = 1 << 20;
// The literal has a terminating NUL, so the array holds 4 bytes; only 3 of them are ever written.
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

// kShortWrite gets its own wording rather than SystemErrorText. A non-empty kept_copy names the
// file that still holds the previous content, and that name is appended to the detail.
[[noreturn]] void ThrowWriteError(int error, const std::string& kept_copy = {}) {
  std::u16string detail = error == kShortWrite ? u"the system accepted no more bytes" : SystemErrorText(error);
  if (!kept_copy.empty()) detail += u"; the previous content is kept in " + PathFromNative(kept_copy);
  throw Error(u"Stream write error", detail);
}

// Adapts ReplacementFile to the ByteSink interface so the transcoder's output lands in the
// replacement. It holds a reference, so the file must outlive the sink; in ConvertFile both are
// locals, with the file declared first.
class ReplacementSink : public ByteSink {
 public:
  explicit ReplacementSink(ReplacementFile& file) : file_(file) {}
  int Write(const char* data, size_t size) override { return file_.Write(data, size); }

 private:
  ReplacementFile& file_;
};

// Reads until the buffer holds `want` bytes or the file ends.
size_t Fill(FileHandle& in, unsigned char* buffer, size_t filled, size_t want, bool* eof,
            const std::u16string& full) {
  // Read may return fewer bytes than asked, so the loop keeps going. A return of 0 sets eof and
  // adds nothing, and a negative return throws. For example, with 100 bytes kept, the next read
  // asks for up to 1048476 bytes.
  while (!*eof && filled < want) {
    int error = 0;
    ssize_t n = in.Read(buffer + filled, want - filled, &error);
    if (n < 0) ThrowCannotRead(full, error);
    if (n == 0) *eof = true;
    filled += static_cast<size_t>(n);
  }
  return filled;
}

// The first matching test decides, so a hidden directory reports Directory and a read-only system
// file reports System.
SkipReason GateReason(uint32_t attributes) {
  if (attributes == INVALID_FILE_ATTRIBUTES) return SkipReason::Missing;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return SkipReason::Directory;
  if (attributes & FILE_ATTRIBUTE_SYSTEM) return SkipReason::System;
  if (attributes & FILE_ATTRIBUTE_HIDDEN) return SkipReason::Hidden;
  if (attributes & FILE_ATTRIBUTE_READONLY) return SkipReason::ReadOnly;
  return SkipReason::None;
}

}  // namespace

// None maps to an empty string. The return after the switch covers values outside the listed
// cases.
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
  }
  return "";
}

ConversionResult ConvertFile(std::u16string_view path, const ConversionOptions& options) {
  ConversionResult result;
  // Any reason other than None returns before the file is opened, with the outcome left at its
  // default.
  result.reason = GateReason(GetFileAttributes(path));
  if (result.reason != SkipReason::None) return result;

  const CodePage& ansi = options.code_page ? *options.code_page : AnsiCodePage();
  const std::u16string full = FullPathName(path);
  const std::string native = PathToNative(path);

  FileHandle in;
  if (int error = FileHandle::OpenForReading(native, &in)) {
    if (error == ENODEV) {  // swapped for a device or FIFO since the gate: still never touched
      result.reason = SkipReason::System;
      return result;
    }
    ThrowCannotOpen(full, error);
  }
  struct stat original;
  // fstat on the open descriptor, so the size and stat describe the file actually read. `original`
  // is later handed to replacement.Begin.
  if (fstat(in.fd(), &original) != 0) ThrowCannotOpen(full, errno);
  result.bytes_in = static_cast<uint64_t>(original.st_size);

  // A symbolic link stays a link: its target is what gets rewritten.
  std::string target = native;
  struct stat link_stat;
  // lstat looks at the path itself. realpath resolves the whole chain of links, and its malloc'd
  // result is released with free. Begin and Commit then act on the target, so the link stays a
  // link.
  if (lstat(native.c_str(), &link_stat) == 0 && S_ISLNK(link_stat.st_mode)) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(native.c_str(), nullptr), &std::free);
    if (!real) ThrowCannotOpen(full, errno);
    target = real.get();
  }

  // Allocated once per thread and reused by every call on that thread.
  thread_local std::vector<unsigned char> buffer(kChunk);
  unsigned char* buf = buffer.data();
  bool eof = false;
  size_t filled = Fill(in, buf, 0, kChunk, &eof, full);

  // Only the first chunk is checked. For example, FF FE gives UTF-16LE and skips 2 bytes, and EF
  // BB BF gives UTF-8 and skips 3. Anything else is read as ANSI from byte 0.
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
  ReplacementSink replacement_sink(replacement);
  ByteSink* sink = nullptr;
  // In a dry run the sink stays null: nothing is created or written, and the transcoder still
  // runs.
  if (!options.dry_run) {
    if (int error = replacement.Begin(target, original)) ThrowCannotCreate(full, error);
    sink = &replacement_sink;
  }
  // The mark is written only when converting to UTF-8 and the option allows it.
  const bool write_mark = options.direction == ConversionDirection::AnsiToUtf8 && options.write_mark;

  // One pass over the whole file; a second one only when --detect-utf8 finds UTF-8 without mark.
  auto run = [&](SourceEncoding as) -> std::unique_ptr<TextTranscoder> {
    if (sink && write_mark) {
      if (int error = sink->Write(kUtf8Mark, 3)) ThrowWriteError(error);
    }
    auto transcoder = std::make_unique<TextTranscoder>(as, options.direction, ansi, sink);
    size_t start = mark;
    for (;;) {
      // Feed's count is relative to `start`. For example, with mark 3 and a full 1048576-byte
      // buffer, a return of 1048570 gives consumed 1048573: the last 3 bytes move to the front and
      // Fill asks for 1048573 more.
      size_t consumed = start + transcoder->Feed(buf + start, filled - start, eof);
      if (transcoder->Failed()) break;
      std::memmove(buf, buf + consumed, filled - consumed);
      filled -= consumed;
      start = 0;
      // Stopping here means Feed has already been told eof, so nothing remains unread.
      if (eof) break;
      filled = Fill(in, buf, filled, kChunk, &eof, full);
    }
    if (!transcoder->Failed()) transcoder->Finish();
    return transcoder;
  };

  std::unique_ptr<TextTranscoder> transcoder = run(source);
  // Retried only for a file without a mark whose first pass succeeded and looked like UTF-8.
  // looks_like_utf8 is set even without detect_utf8, so the caller can warn.
  if (source == SourceEncoding::Ansi && !transcoder->Failed() && transcoder->LooksLikeUtf8()) {
    result.looks_like_utf8 = true;
    if (options.detect_utf8) {
      // Both the input and the replacement restart at 0. The buffer is refilled from 0 because it
      // holds the end of the file.
      if (lseek(in.fd(), 0, SEEK_SET) < 0) ThrowCannotRead(full, errno);
      if (sink) {
        if (int error = replacement.Rewind()) ThrowWriteError(error);
      }
      eof = false;
      filled = Fill(in, buf, 0, kChunk, &eof, full);
      source = SourceEncoding::Utf8;
      transcoder = run(source);
    }
  }
  result.source = source;
  result.replaced = transcoder->replaced();
  // Three bytes are added for the mark whenever write_mark holds.
  result.bytes_out = transcoder->bytes_written() + (write_mark ? 3 : 0);

  // Binary is checked before any sink error, so a binary file is reported as skipped even if a
  // write failed. Nothing is committed.
  if (transcoder->binary()) {
    result.reason = SkipReason::Binary;
    return result;  // the replacement is abandoned: no copy, no change
  }
  if (transcoder->sink_error()) ThrowWriteError(transcoder->sink_error());
  // Under strict, any replaced character leaves the file unchanged and reports Unmappable.
  if (options.strict && result.replaced > 0) {
    result.reason = SkipReason::Unmappable;
    return result;
  }
  // The input is closed before the commit.
  in.Close();
  if (!options.dry_run) {
    ReplacementFile::CommitOptions commit;
    commit.keep_times = options.keep_date;
    // The backup is named after the path as given, so for a link it sits beside the link and not
    // beside its target.
    if (options.backup) commit.backup_path = native + ".bak";
    ReplaceFailure failure = replacement.Commit(commit);
    // Any other stage value falls through and the file counts as converted.
    if (failure.stage == ReplaceFailure::Stage::Create) ThrowCannotCreate(full, failure.error);
    if (failure.stage == ReplaceFailure::Stage::Write) ThrowWriteError(failure.error, failure.kept_copy);
  }
  result.outcome = ConversionOutcome::Converted;
  return result;
}

}  // namespace wt
