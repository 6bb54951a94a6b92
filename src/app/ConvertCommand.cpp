/*
 * Implements the shell command "convert". The arguments are parsed into ConvertCommandOptions.
 * Each path that is not a folder becomes one job. Each folder is walked with TFileFinder, and
 * every file that passes the extension filter becomes a job, as do recovery notices and listing
 * errors. Jobs run on OrderedJobs with the chosen number of workers. Each job returns a Report
 * closure that calls the single Reporter, which keeps the counts, the per-file lines and the
 * progress line. The Reporter's failure count decides the exit status.
 */
#include "app/ConvertCommand.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <thread>

#include "convert/ConversionSession.h"
#include "convert/ExtensionAllowed.h"
#include "convert/FileFinder.h"
#include "convert/OrderedJobs.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Error.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

std::string Native(std::u16string_view path) { return PathToNative(path); }

// Appends the detail in parentheses when there is one, e.g. "Stream write error (the system
// accepted no more bytes)".
std::string ErrorText(const Error& e) {
  std::string text = Utf16ToUtf8(e.Message());
  if (!e.Detail().empty()) text += " (" + Utf16ToUtf8(e.Detail()) + ")";
  return text;
}

// The phrase is completed by "no equivalent in ...". Characters(1) gives "1 character has" and
// Characters(3) gives "3 characters have".
std::string Characters(size_t n) {
  return std::to_string(n) + (n == 1 ? " character has" : " characters have");
}

// Counts, per-file lines and the progress line; runs on the submitting thread only.
class Reporter {
 public:
  // Keeps references to the options and the code page; both must outlive the Reporter.
  // RunConvertCommand declares them before it.
  Reporter(const ConvertCommandOptions& options, CommandStreams streams, const CodePage& ansi)
      : options_(options), streams_(streams), ansi_(ansi) {}

  // Every output method clears the progress line first, so a per-file line never starts in the
  // middle of it.
  void Converted(const std::u16string& path, const ConversionResult& r) {
    ClearProgress();
    ++converted_;
    if (options_.verbosity >= 2) {
      streams_.out << (options_.conversion.dry_run ? "would convert: " : "converted: ") << Native(path);
      // The note appears only when detect_utf8 made ConvertFile read the file as UTF-8.
      if (r.looks_like_utf8 && options_.conversion.detect_utf8) streams_.out << " (read as UTF-8)";
      streams_.out << '\n';
    }
    Warnings(path, r);
  }

  void Skipped(const std::u16string& path, const ConversionResult& r) {
    ClearProgress();
    // Unmappable and Undecodable count as failed rather than skipped, so a strict run with such
    // files exits with 1.
    if (r.reason == SkipReason::Unmappable) {
      ++failed_;
      streams_.err << "failed: " << Native(path) << ": " << Characters(r.replaced) << " no equivalent in "
                   << ansi_.name() << "; left unchanged (--strict)\n";
      return;
    }
    if (r.reason == SkipReason::Undecodable) {
      ++failed_;
      streams_.err << "failed: " << Native(path) << ": " << Undecodable(r) << "; left unchanged (--strict)\n";
      return;
    }
    ++skipped_;
    // Binary and LinkOutside skips are shown at normal verbosity; the other reasons appear only
    // with -v.
    bool notable = r.reason == SkipReason::Binary || r.reason == SkipReason::LinkOutside;
    if (options_.verbosity >= 2 || (notable && options_.verbosity >= 1)) {
      streams_.out << "skipped: " << Native(path) << " (" << SkipReasonText(r.reason) << ")\n";
    }
  }

  void Failed(const std::u16string& path, const std::string& message) {
    ClearProgress();
    ++failed_;
    streams_.err << "failed: " << Native(path) << ": " << message << '\n';
  }

  // What was found and done about the leftovers of killed runs.
  void Notices(const std::vector<std::u16string>& notices) {
    if (notices.empty()) return;
    ClearProgress();
    for (const auto& notice : notices) streams_.err << Utf16ToUtf8(notice) << '\n';
  }

  // Throttled to one update per 100 ms, and drawn only when the streams allow progress and the run
  // is not quiet.
  void Progress(const std::u16string& directory) {
    if (!streams_.progress || options_.verbosity == 0) return;
    auto now = std::chrono::steady_clock::now();
    if (now - last_progress_ < std::chrono::milliseconds(100)) return;
    last_progress_ = now;
    std::string dir = Native(directory);
    // Long folders keep their end. An 80-character folder becomes "..." plus its last 57
    // characters, which is 60 in all.
    if (dir.size() > 60) dir = "..." + dir.substr(dir.size() - 57);
    // "\r\033[K" returns to the line start and erases to its end, so each update overwrites the
    // last. The number counts the files reported so far.
    streams_.err << "\r\033[K" << (converted_ + skipped_ + failed_) << " files, in " << dir << std::flush;
    progress_shown_ = true;
  }

  void ClearProgress() {
    if (!progress_shown_) return;
    streams_.err << "\r\033[K" << std::flush;
    progress_shown_ = false;
  }

  // A quiet run prints no summary; failures were already written to err.
  void Summary() {
    ClearProgress();
    if (options_.verbosity == 0) return;
    streams_.out << converted_ << (options_.conversion.dry_run ? " to convert, " : " converted, ") << skipped_
                 << " skipped, " << failed_ << " failed";
    if (options_.conversion.dry_run) streams_.out << " (dry run: nothing was written)";
    streams_.out << '\n';
  }

  bool AnyFailed() const { return failed_ > 0; }

 private:
  // Called only for converted files; a quiet run suppresses these warnings.
  void Warnings(const std::u16string& path, const ConversionResult& r) {
    if (options_.verbosity == 0) return;
    if (r.undecodable > 0) streams_.err << Native(path) << ": " << Undecodable(r) << '\n';
    if (r.replaced > 0) {
      streams_.err << Native(path) << ": " << Characters(r.replaced) << " no equivalent in " << ansi_.name() << '\n';
    }
    if (r.looks_like_utf8 && !options_.conversion.detect_utf8) {
      streams_.err << Native(path) << ": read as " << ansi_.name()
                   << ", but it is valid UTF-8 without a mark (--detect-utf8 reads such files as UTF-8)\n";
    }
  }

  // "3 characters could not be decoded as windows-1252 and were replaced by U+FFFD"
  std::string Undecodable(const ConversionResult& r) const {
    // Both UTF-16 byte orders are named "UTF-16"; ANSI uses the code page's name.
    const char* as = r.source == SourceEncoding::Ansi  ? ansi_.name().c_str()
                     : r.source == SourceEncoding::Utf8 ? "UTF-8"
                                                        : "UTF-16";
    return std::to_string(r.undecodable) + (r.undecodable == 1 ? " character" : " characters") +
           " could not be decoded as " + as + " and " + (r.undecodable == 1 ? "was" : "were") +
           " replaced by U+FFFD";
  }

  const ConvertCommandOptions& options_;
  CommandStreams streams_;
  const CodePage& ansi_;
  size_t converted_ = 0, skipped_ = 0, failed_ = 0;
  bool progress_shown_ = false;
  std::chrono::steady_clock::time_point last_progress_{};
};

// The outer lambda runs ConvertFile on a worker and returns a Report closure that the Reporter
// receives later. Options and reporter are captured by reference and must outlive the jobs; the
// shared scope keeps itself alive. Exceptions become Failed reports, so the job itself does not
// throw.
OrderedJobs::Job ConversionJob(std::u16string path, const ConversionOptions& options, Reporter& reporter,
                               std::shared_ptr<const ConversionScope> scope) {
  return [path = std::move(path), &options, &reporter, scope = std::move(scope)]() -> OrderedJobs::Report {
    // Only walk scopes set walk_root, so an empty one marks a path given on the command line.
    const bool named_by_user = scope->walk_root.empty();
    try {
      ConversionResult r = ConvertFile(path, options, *scope);
      // The result is captured by value, because `r` ends when the job returns.
      return [&reporter, path, r, named_by_user] {
        reporter.Notices(r.notices);
        if (r.outcome == ConversionOutcome::Converted) {
          reporter.Converted(path, r);
        } else if (r.reason == SkipReason::Missing && (named_by_user || r.error != ENOENT)) {
          // A walk's file that vanished meanwhile is no failure; one that cannot be reached is.
          reporter.Failed(path, Utf16ToUtf8(SystemErrorText(r.error)));
        } else if (r.reason == SkipReason::Busy) {
          // Busy is reported as a failure using its reason text.
          reporter.Failed(path, SkipReasonText(r.reason));
        } else {
          reporter.Skipped(path, r);
        }
      };
    } catch (const Error& e) {
      return [&reporter, path, text = ErrorText(e)] { reporter.Failed(path, text); };
    } catch (const std::exception& e) {
      return [&reporter, path, text = std::string(e.what())] { reporter.Failed(path, text); };
    }
  };
}

// Accepts 1 to 4 digits with no sign or spaces, so the value is at most 9999 and cannot overflow.
// "0" and "0000" fail the value < 1 test.
bool ParseJobs(const std::string& text, unsigned* jobs) {
  if (text.empty() || text.size() > 4) return false;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1) return false;
  *jobs = value;
  return true;
}

}  // namespace

void PrintConvertUsage(std::ostream& out) {
  out << "Usage: wendtext convert [OPTIONS] PATH...\n"
         "Re-encodes text files in place. A PATH that is a file is converted whatever its extension;\n"
         "a folder is walked with its sub-folders and every file whose extension is in the filter\n"
         "is converted. Every line end becomes CR LF.\n"
         "\n"
         "  --to utf8|ansi     target encoding (default utf8: \"Ansi to Utf-8\")\n"
         "  --bak              keep each file's previous bytes as NAME.bak\n"
         "  --filter LIST      extensions to convert in folders\n"
         "                     (default \".txt;.html;.htm;.php;.js;.css;.asp;.aspx;.xml;.tpl;\")\n"
         "  --codepage CP      the ANSI code page, by number or name (default from WENDTEXT_CODEPAGE\n"
         "                     or the locale)\n"
         "  --detect-utf8      read files without a mark as UTF-8 when they are valid UTF-8\n"
         "  --no-mark          write UTF-8 without the mark EF BB BF\n"
         "  --strict           leave files untouched whose characters the code page cannot hold,\n"
         "                     or that hold bytes that cannot be decoded (counted as failed)\n"
         "  --keep-date        keep each file's modification time\n"
         "  --dry-run          decide and report, write nothing\n"
         "  --jobs N           convert N files at a time (default: the number of cores)\n"
         "  -q, --quiet        report failures only\n"
         "  -v, --verbose      one line per file: converted, skipped and why, failed and why\n"
         "  --help, --version\n"
         "\n"
         "Exit status: 0 when every file went well, 1 when any file failed, 2 for bad usage.\n";
}

// Defaults come first: the built-in filter, and the core count for jobs, or 1 when
// hardware_concurrency reports 0. An empty argument, "-" alone, anything not starting with '-',
// and everything after "--" are paths. Only the long form "--name=value" carries an inline value;
// other options take the next argument.
bool ParseConvertArguments(const std::vector<std::string>& args, ConvertCommandOptions* o, std::string* error) {
  o->filter = std::u16string(kDefaultFilter);
  unsigned cores = std::thread::hardware_concurrency();
  o->jobs = cores ? cores : 1;
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options_done || a.empty() || a[0] != '-' || a == "-") {
      o->paths.push_back(PathFromNative(a));
      continue;
    }
    std::string name = a, value;
    bool has_value = false;
    if (a.rfind("--", 0) == 0) {
      if (size_t eq = a.find('='); eq != std::string::npos) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        has_value = true;
      }
    }
    // Takes the inline value, or the next argument. Advancing `i` keeps that argument from being
    // read again as a path or option.
    auto take_value = [&]() -> bool {
      if (has_value) return true;
      if (i + 1 >= args.size()) {
        *error = "option " + name + " needs a value";
        return false;
      }
      value = args[++i];
      return true;
    };
    if (name == "--") {
      options_done = true;
    } else if (name == "--to") {
      if (!take_value()) return false;
      if (value == "utf8" || value == "utf-8") {
        o->conversion.direction = ConversionDirection::AnsiToUtf8;
      } else if (value == "ansi") {
        o->conversion.direction = ConversionDirection::Utf8ToAnsi;
      } else {
        *error = "--to takes utf8 or ansi, not '" + value + "'";
        return false;
      }
    } else if (name == "--bak") {
      o->conversion.backup = true;
    } else if (name == "--filter") {
      if (!take_value()) return false;
      o->filter = Utf8ToUtf16(value);
    } else if (name == "--codepage") {
      if (!take_value()) return false;
      o->conversion.code_page = CodePage::Find(value);
      if (!o->conversion.code_page) {
        *error = "unknown code page '" + value + "'";
        return false;
      }
      if (!o->conversion.code_page->ansi_capable()) {
        *error = "code page '" + value + "' (" + o->conversion.code_page->name() +
                 ") is not an ANSI code page: only code pages of one or two bytes a character that keep ASCII"
                 " as it is (such as windows-1252 or windows-932), and UTF-8, can be converted";
        return false;
      }
    } else if (name == "--dry-run") {
      o->conversion.dry_run = true;
    } else if (name == "--jobs" || name == "-j") {
      if (!take_value()) return false;
      if (!ParseJobs(value, &o->jobs)) {
        *error = "--jobs takes a number from 1 to 9999, not '" + value + "'";
        return false;
      }
    } else if (name == "--strict") {
      o->conversion.strict = true;
    } else if (name == "--detect-utf8") {
      o->conversion.detect_utf8 = true;
    } else if (name == "--no-mark") {
      o->conversion.write_mark = false;
    } else if (name == "--keep-date") {
      o->conversion.keep_date = true;
    } else if (name == "-q" || name == "--quiet") {
      o->verbosity = 0;
    } else if (name == "-v" || name == "--verbose") {
      o->verbosity = 2;
    } else if (name == "--help" || name == "-h") {
      o->help = true;
    } else if (name == "--version") {
      o->version = true;
    } else {
      *error = "unknown option '" + a + "'";
      return false;
    }
    // These options were already applied above; a value given with "=" still makes the whole parse
    // fail. A short -q or -v never has an inline value.
    if (has_value && (name == "--bak" || name == "--dry-run" || name == "--strict" || name == "--detect-utf8" ||
                      name == "--no-mark" || name == "--keep-date" || name == "--quiet" || name == "--verbose")) {
      *error = "option " + name + " takes no value";
      return false;
    }
  }
  // --help or --version alone needs no path.
  if (!o->help && !o->version && o->paths.empty()) {
    *error = "no PATH given";
    return false;
  }
  return true;
}

// Bad usage prints the parser's message and a hint, and returns 2.
int RunConvertCommand(const std::vector<std::string>& args, CommandStreams streams) {
  ConvertCommandOptions options;
  std::string error;
  if (!ParseConvertArguments(args, &options, &error)) {
    streams.err << "wendtext convert: " << error << "\nTry 'wendtext convert --help'.\n";
    return 2;
  }
  if (options.help) {
    PrintConvertUsage(streams.out);
    return 0;
  }
  if (options.version) {
    streams.out << "wendtext " WT_VERSION "\n";
    return 0;
  }
  // The resolved code page is written back, so every job and the Reporter use the same one.
  const CodePage& ansi = options.conversion.code_page ? *options.conversion.code_page : AnsiCodePage();
  options.conversion.code_page = &ansi;

  Reporter reporter(options, streams, ansi);
  ConversionSession session;
  // One scope is shared by all paths named on the command line; its walk_root stays empty.
  auto named_scope = std::make_shared<ConversionScope>();
  named_scope->session = &session;
  OrderedJobs jobs(options.jobs);
  for (const std::u16string& path : options.paths) {
    struct stat st;
    std::string native = PathToNative(path);
    // stat follows links, so a link to a folder is walked. A path that cannot be stat'ed is
    // submitted as a file and ConvertFile reports it.
    bool is_folder = stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (!is_folder) {
      jobs.Submit(ConversionJob(path, options.conversion, reporter, named_scope));
      continue;
    }
    // Links met in the walk are followed only to files inside the folder.
    auto walk_scope = std::make_shared<ConversionScope>();
    walk_scope->session = &session;
    // The walk root is the resolved real path when realpath succeeds, else the path as given.
    std::unique_ptr<char, decltype(&std::free)> real(realpath(native.c_str(), nullptr), &std::free);
    walk_scope->walk_root = real ? real.get() : native;
    TFileFinder finder;
    finder.SetFileAttr(511);
    finder.SetSubFolders(true);
    finder.SetProcessMessages(true);
    finder.SetFilename(u"*.*");
    finder.SetFuzzySearch(true);
    finder.SetIgnoreCase(true);
    // The root gets a trailing '/', and directories from the finder are joined directly to names
    // when a job is submitted.
    finder.SetRoot(path.ends_with(u"/") ? path : path + u"/");
    std::u16string current;
    finder.OnFileFound = [&](TFileFinder*, const std::u16string& directory, TSearchRec rec, bool&) {
      current = directory;
      // Runs only when files are written. RecoverFolder runs right here on the walking thread; its
      // notices go through a job, so they print in walk order. The work file itself is never
      // converted.
      if (rec.Name.starts_with(u".wendtext-") && !options.conversion.dry_run) {
        // Work files of a run: leftovers of a killed one are dealt with even where nothing else is converted.
        std::vector<std::u16string> notices = RecoverFolder(directory, &session);
        jobs.Submit([&reporter, notices = std::move(notices)]() -> OrderedJobs::Report {
          return [&reporter, notices] { reporter.Notices(notices); };
        });
        return;
      }
      // The extension filter applies only to files found in a walk; named files are always
      // submitted.
      if (ExtensionAllowed(rec.Name, options.filter)) {
        jobs.Submit(ConversionJob(directory + rec.Name, options.conversion, reporter, walk_scope));
      }
    };
    finder.ListingFailed = [&](const std::u16string& directory, int error) {
      // Reported in walk order: after the reports of the files submitted before.
      jobs.Submit([&reporter, directory, error]() -> OrderedJobs::Report {
        // The trailing '/' is dropped from the name, except for the root "/" itself.
        std::u16string folder = directory.size() > 1 && directory.ends_with(u"/") ? directory.substr(0, directory.size() - 1) : directory;
        return [&reporter, folder, error] { reporter.Failed(folder, Utf16ToUtf8(SystemErrorText(error))); };
      });
    };
    // Called during the walk: it hands finished reports to the Reporter and redraws progress for
    // the current folder.
    finder.MessagePump = [&] {
      jobs.ReportReady();
      if (!current.empty()) reporter.Progress(current);
    };
    finder.Start();
  }
  // The summary and exit status follow Finish, so they count every job submitted, listing failures
  // included.
  jobs.Finish();
  reporter.Summary();
  return reporter.AnyFailed() ? 1 : 0;
}

}  // namespace wt
