#pragma once
// Converting one text file in place between the ANSI code page and UTF-8.
//
// The source encoding comes from the byte-order mark alone (FF FE, FE FF, EF BB BF; anything else
// is ANSI); the direction chooses only the target. Every line end becomes CR LF and the text
// ends with CR LF. "Ansi to Utf-8" always writes the mark EF BB BF (unless told not to), "Utf-8
// to Ansi" never writes one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/ConversionDirection.h"
#include "convert/TextTranscoder.h"

namespace wt {

class CodePage;
class ConversionSession;

struct ConversionOptions {
  ConversionDirection direction = ConversionDirection::AnsiToUtf8;
  bool backup = false;                // keep the old bytes as NAME.bak
  const CodePage* code_page = nullptr;  // "ANSI"; null: the system's choice (AnsiCodePage())
  bool write_mark = true;             // AnsiToUtf8: start the file with EF BB BF
  bool detect_utf8 = false;           // read a file without mark as UTF-8 when it is valid UTF-8
  bool strict = false;                // leave files untouched whose characters ANSI cannot hold, or
                                      // that hold bytes that cannot be decoded
  bool keep_date = false;             // keep the modification time
  bool dry_run = false;               // decide everything, write nothing
};

enum class ConversionOutcome { Converted, Skipped };

enum class SkipReason {
  None,
  Missing,     // vanished, or its attributes cannot be read
  Directory,
  System,      // device, FIFO, socket
  Hidden,
  ReadOnly,
  Binary,      // the text holds a NUL character: almost surely not a text file
  Unmappable,  // strict mode: characters would have been replaced
  Undecodable,  // strict mode: bytes of the file could not be decoded
  Busy,        // another run is converting the file right now (it holds the file's lock)
  SameFile,    // this run has already met the file under another name
  LinkOutside,  // in a folder walk: a link to a file outside the walked folder
};

// Where a conversion stands in its run.
struct ConversionScope {
  // The run (shared by its files and workers); none: the file is a run of its own.
  ConversionSession* session = nullptr;
  // In a folder walk: the walked folder, as a native path with links resolved (realpath). A
  // symbolic link is then followed only to a file inside it. Empty: the file was named.
  std::string walk_root;
};

struct ConversionResult {
  ConversionOutcome outcome = ConversionOutcome::Skipped;
  SkipReason reason = SkipReason::None;
  SourceEncoding source = SourceEncoding::Ansi;  // as read (after --detect-utf8)
  size_t replaced = 0;           // characters written as best fit or "?"
  size_t undecodable = 0;        // characters of the file that could not be decoded (now U+FFFD)
  bool looks_like_utf8 = false;  // read as ANSI, but valid UTF-8 with non-ASCII bytes
  uint64_t bytes_in = 0;
  uint64_t bytes_out = 0;
  int error = 0;  // Missing: why the file could not be reached (ENOENT, ELOOP, ENAMETOOLONG, ...)
  // Messages about the folder's leftovers of killed runs, found and dealt with on the way (an
  // interrupted in-place rewrite undone, ...).
  std::vector<std::u16string> notices;
};

// Converts one file. Files that must not be touched (missing, read-only, hidden, system,
// directory), binary files, files another run is converting (busy), files this run met before
// and, in a walk, links that lead outside the folder are skipped without a copy or a change.
// The file is locked while it is converted (see FileHandle::TryLock). Before the first file of a
// folder, the leftovers of killed runs there are cleaned up (see StaleFiles.h). Failures after
// that raise wt::Error with the texts the user sees:
//   "Cannot open file "%s". %s"     the file cannot be opened
//   "Cannot read file "%s". %s"     a read fails after the file was opened
//   "Cannot create file "%s". %s"   the new content cannot be put in place, or the backup
//                                   (then %s is the backup's name) cannot be made
//   "Stream write error"            writing stopped part-way (full disk, ...)
//   "File "%s" changed while converting and was left as it was"
//   "Cannot carry over the extended attribute "%s" of file "%s". %s"
// In every failure the file keeps its previous content.
ConversionResult ConvertFile(std::u16string_view path, const ConversionOptions& options,
                             const ConversionScope& scope = {});

// Cleans up what killed runs left in `folder` (once per run): for a walk that meets their work
// files in a folder where it may convert nothing. Returns what it found and did, as ConvertFile's
// notices.
std::vector<std::u16string> RecoverFolder(std::u16string_view folder, ConversionSession* session);

// Short English words for a skip reason ("read-only", "binary", ...).
const char* SkipReasonText(SkipReason reason);

}  // namespace wt
