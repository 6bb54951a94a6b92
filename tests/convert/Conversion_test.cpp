/*
 * Runs ConvertFile on real files in a temporary directory and checks the bytes left behind. Each
 * test writes its input with WriteBytes, converts it with options from Options, then reads back
 * the file, its .bak and the directory listing. It covers the exact output for small inputs,
 * multi-megabyte inputs against ReferenceConvert, skip reasons, backups and the option flags, and
 * links and odd names. Failures are injected through ScopedFileFaults, checked as a forked
 * unprivileged user, or forced with a real full disk, and each must leave the original intact with
 * no stray files.
 */
#include "convert/Conversion.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "ReferenceConversion.h"
#include "platform/kernel/BackgroundCloser.h"
#include "platform/kernel/Error.h"
#include "platform/kernel/FileFaults.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

using namespace std::string_literals;
using testing::Exists;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

constexpr auto A2U = ConversionDirection::AnsiToUtf8;
constexpr auto U2A = ConversionDirection::Utf8ToAnsi;

// Fixes code page 1252 so every expected byte string is deterministic; backups stay off unless
// asked for.
ConversionOptions Options(ConversionDirection d, bool backup = false) {
  ConversionOptions o;
  o.direction = d;
  o.backup = backup;
  o.code_page = CodePage::Get(1252);
  return o;
}

// ConvertFile takes UTF-16 paths, so every native path goes through PathFromNative, including the
// name below that is not valid UTF-8.
std::u16string U(const std::string& native) { return PathFromNative(native); }

// Each case must report Converted. An empty U2A input stays empty, while "a" under A2U gains the
// mark and a closing CRLF. In "a\n\rb" the \n and the \r each count as a line end, giving an empty
// line between.
TEST(ConvertFile, BytesComeOutAsTheRulesPrescribe) {
  struct Case {
    std::string in;
    ConversionDirection d;
    std::string out;
  } cases[] = {
      {"", A2U, "\xEF\xBB\xBF"},
      {"", U2A, ""},
      {"\xEF\xBB\xBF", A2U, "\xEF\xBB\xBF"},
      {"\xEF\xBB\xBF", U2A, ""},
      {"a", A2U, "\xEF\xBB\xBF" "a\r\n"},
      {"a\nb", U2A, "a\r\nb\r\n"},
      {"a\rb", U2A, "a\r\nb\r\n"},
      {"a\n\rb", U2A, "a\r\n\r\nb\r\n"},
      {"\xEF\xBB\xBF" "x\r\ny\r\n", A2U, "\xEF\xBB\xBF" "x\r\ny\r\n"},
      {"\xC3\xA9", A2U, "\xEF\xBB\xBF\xC3\x83\xC2\xA9\r\n"},   // no mark: read as ANSI
      {"\xC3\xA9\n", U2A, "\xC3\xA9\r\n"},                    // ANSI to ANSI keeps the bytes
      {"\xEF\xBB\xBF\xE2\x82\xAC\xD0\x96", U2A, "\x80?\r\n"},  // euro sign and a Cyrillic letter
      {"\xFF\xFE" "a\0b\0c"s, A2U, "\xEF\xBB\xBF" "ab\r\n"},  // odd last byte dropped
      {"\xFE\xFF\0a\x20\xAC"s, A2U, "\xEF\xBB\xBF" "a\xE2\x82\xAC\r\n"},
      {"\xFF\xFE\x00\xD8" "a\0"s, A2U, "\xEF\xBB\xBF\xEF\xBF\xBD" "a\r\n"},  // unpaired surrogate
      {"\xEF\xBB\xBF\xFF" "a", A2U, "\xEF\xBB\xBF\xEF\xBF\xBD" "a\r\n"},   // malformed UTF-8
  };
  // All cases reuse f.txt; each WriteBytes replaces the previous case's output.
  TempDir dir;
  for (const auto& c : cases) {
    std::string path = dir / "f.txt";
    WriteBytes(path, c.in);
    ConversionResult r = ConvertFile(U(path), Options(c.d));
    EXPECT_EQ(r.outcome, ConversionOutcome::Converted);
    // The printed input names the failing case, since the outputs alone are hard to tell apart.
    EXPECT_EQ(ReadBytes(path), c.out) << ::testing::PrintToString(c.in);
  }
}

TEST(ConvertFile, FilesLargerThanOneChunkMatchTheModel) {
  TempDir dir;
  std::string text;
  const char* pieces[] = {"line \xE9", "\r\n", "\n", "\r", "\x80", "\xC3\xA9", "\n\r"};
  // Index (i*7 + i/3) % 7 reduces to (i/3) % 7, so each piece repeats three times in turn: i=0..2
  // give "line \xE9", i=3..5 give "\r\n", and so on, until the text passes 1 MiB + 4099 bytes.
  for (int i = 0; text.size() < (1 << 20) + 4099; ++i) text += pieces[(i * 7 + i / 3) % 7];
  const CodePage& cp = *CodePage::Get(1252);
  // Both directions, with and without a leading mark: four conversions, each checked against the
  // model.
  for (auto d : {A2U, U2A}) {
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
      WriteBytes(dir / "big.txt", mark + text);
      ConvertFile(U(dir / "big.txt"), Options(d));
      EXPECT_EQ(ReadBytes(dir / "big.txt"), testing::ReferenceConvert(mark + text, d, cp).bytes);
    }
  }
}

// One entry per skip reason: mode 0444, a leading dot, a fifo, a directory and a name that does
// not exist.
TEST(ConvertFile, EntriesThatMustNotBeTouchedAreSkippedWithoutACopy) {
  TempDir dir;
  WriteBytes(dir / "ro.txt", "a\n");
  chmod((dir / "ro.txt").c_str(), 0444);
  WriteBytes(dir / ".hidden.txt", "a\n");
  mkfifo((dir / "fifo.txt").c_str(), 0666);
  mkdir((dir / "old.txt").c_str(), 0755);
  struct Case {
    std::string name;
    SkipReason reason;
  } cases[] = {{"ro.txt", SkipReason::ReadOnly}, {".hidden.txt", SkipReason::Hidden},
               {"fifo.txt", SkipReason::System}, {"old.txt", SkipReason::Directory},
               {"gone.txt", SkipReason::Missing}};
  for (const auto& c : cases) {
    ConversionResult r = ConvertFile(U(dir / c.name), Options(A2U, true));
    EXPECT_EQ(r.outcome, ConversionOutcome::Skipped) << c.name;
    EXPECT_EQ(r.reason, c.reason) << c.name;
    // Backup is on, yet a skipped entry must not get a .bak.
    EXPECT_FALSE(Exists(dir / (c.name + ".bak"))) << c.name;
  }
  EXPECT_EQ(ReadBytes(dir / "ro.txt"), "a\n");
  // A device is reported as System, like the fifo.
  EXPECT_EQ(ConvertFile(u"/dev/null", Options(A2U)).reason, SkipReason::System);
}

TEST(ConvertFile, TextHoldingNulIsLeftUntouchedAsBinary) {
  TempDir dir;
  const std::string bytes = std::string("text\0more\n", 10);
  WriteBytes(dir / "bin.txt", bytes);
  ConversionResult r = ConvertFile(U(dir / "bin.txt"), Options(A2U, true));
  // A NUL byte in 8-bit text makes the file binary; it is left as is and gets no backup.
  EXPECT_EQ(r.reason, SkipReason::Binary);
  EXPECT_EQ(ReadBytes(dir / "bin.txt"), bytes);
  EXPECT_FALSE(Exists(dir / "bin.txt.bak"));
  // UTF-16 text is not binary for its zero bytes, only for a NUL character.
  WriteBytes(dir / "w.txt", std::string("\xFF\xFEz\0", 4));
  EXPECT_EQ(ConvertFile(U(dir / "w.txt"), Options(A2U)).outcome, ConversionOutcome::Converted);
}

// The backup must take the old content, mode 0640 and the fixed modification time, replacing the
// earlier .bak. The converted file keeps the mode but gets a fresh time.
TEST(ConvertFile, BackupReplacesAnOldOneAndKeepsModeAndTime) {
  TempDir dir;
  WriteBytes(dir / "notes.txt", "old\n");
  chmod((dir / "notes.txt").c_str(), 0640);
  struct timespec times[2] = {{1234567890, 0}, {1234567890, 0}};
  utimensat(AT_FDCWD, (dir / "notes.txt").c_str(), times, 0);
  WriteBytes(dir / "notes.txt.bak", "previous backup");
  ConvertFile(U(dir / "notes.txt"), Options(A2U, true));
  EXPECT_EQ(ReadBytes(dir / "notes.txt.bak"), "old\n");
  struct stat bak, now;
  stat((dir / "notes.txt.bak").c_str(), &bak);
  stat((dir / "notes.txt").c_str(), &now);
  EXPECT_EQ(bak.st_mode & 07777, 0640u);
  EXPECT_EQ(bak.st_mtim.tv_sec, 1234567890);
  EXPECT_EQ(now.st_mode & 07777, 0640u);  // the converted file keeps its permissions
  EXPECT_NE(now.st_mtim.tv_sec, 1234567890);
}

TEST(ConvertFile, KeepDateNoMarkAndDryRun) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "x\n");
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  utimensat(AT_FDCWD, (dir / "a.txt").c_str(), times, 0);
  ConversionOptions o = Options(A2U);
  // keep_date keeps the old time; with write_mark off the output starts with no mark, so "x\n"
  // becomes "x\r\n".
  o.keep_date = true;
  o.write_mark = false;
  ConvertFile(U(dir / "a.txt"), o);
  struct stat st;
  stat((dir / "a.txt").c_str(), &st);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "x\r\n");

  WriteBytes(dir / "b.txt", "y\n");
  o = Options(A2U, true);
  // A dry run still reports Converted, but the file stays as it was and no .bak appears.
  o.dry_run = true;
  EXPECT_EQ(ConvertFile(U(dir / "b.txt"), o).outcome, ConversionOutcome::Converted);
  EXPECT_EQ(ReadBytes(dir / "b.txt"), "y\n");
  EXPECT_FALSE(Exists(dir / "b.txt.bak"));
}

TEST(ConvertFile, StrictAndDetectUtf8GuardAgainstLoss) {
  TempDir dir;
  const std::string cyrillic = "\xEF\xBB\xBF\xD0\x96 and \xC4\x80\n";
  WriteBytes(dir / "c.txt", cyrillic);
  ConversionOptions strict = Options(U2A);
  strict.strict = true;
  // Two characters have no place in the code page. With strict on, the file is skipped as
  // Unmappable and both are counted.
  ConversionResult r = ConvertFile(U(dir / "c.txt"), strict);
  EXPECT_EQ(r.reason, SkipReason::Unmappable);
  EXPECT_EQ(r.replaced, 2u);
  EXPECT_EQ(ReadBytes(dir / "c.txt"), cyrillic);
  // Without strict, the same two replacements are counted and the file is rewritten.
  r = ConvertFile(U(dir / "c.txt"), Options(U2A));
  EXPECT_EQ(r.replaced, 2u);
  EXPECT_EQ(ReadBytes(dir / "c.txt"), "? and A\r\n");

  WriteBytes(dir / "u.txt", "caf\xC3\xA9\n");
  r = ConvertFile(U(dir / "u.txt"), Options(A2U));
  EXPECT_TRUE(r.looks_like_utf8);
  // Rewritten because the A2U call above converted it.
  WriteBytes(dir / "u.txt", "caf\xC3\xA9\n");
  ConversionOptions detect = Options(U2A);
  detect.detect_utf8 = true;
  // detect_utf8 reads the bytes as UTF-8 even under U2A, so the result is written in the code
  // page.
  r = ConvertFile(U(dir / "u.txt"), detect);
  EXPECT_EQ(r.source, SourceEncoding::Utf8);
  EXPECT_EQ(ReadBytes(dir / "u.txt"), "caf\xE9\r\n");
}

TEST(ConvertFile, LinksStayLinksAndOddNamesWork) {
  TempDir dir;
  mkdir((dir / "real").c_str(), 0755);
  WriteBytes(dir / "real/t.txt", "a\n");
  symlink("real/t.txt", (dir / "link.txt").c_str());
  // Converting through a symlink rewrites the target and leaves the link a link.
  ConvertFile(U(dir / "link.txt"), Options(U2A));
  struct stat st;
  lstat((dir / "link.txt").c_str(), &st);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadBytes(dir / "real/t.txt"), "a\r\n");

  WriteBytes(dir / "bad\xFF name.txt", "z");
  ConvertFile(U(dir / "bad\xFF name.txt"), Options(U2A));
  EXPECT_EQ(ReadBytes(dir / "bad\xFF name.txt"), "z\r\n");
}

// Only Error is caught; other exceptions pass through to the test.
std::string ErrorMessage(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return Utf16ToUtf8(e.Message());
  }
  return "(no error)";
}

TEST(ConvertFile, WriteFaultsReportStreamWriteErrorAndLoseNothing) {
  TempDir dir;
  const std::string original(300000, 'x');
  WriteBytes(dir / "a.txt", original);
  // Six runs: the fault comes after 0, 5 or 200000 written bytes, as ENOSPC or as a short write
  // (error 0), and each must throw.
  for (int64_t budget : {0, 5, 200000}) {
    for (int error : {ENOSPC, 0}) {  // a full disk, and a write the system cut short
      FileFaults faults;
      faults.write_budget = budget;
      faults.write_error = error;
      ScopedFileFaults scope(faults);
      EXPECT_EQ(ErrorMessage([&] { ConvertFile(U(dir / "a.txt"), Options(A2U, true)); }), "Stream write error");
    }
  }
  EXPECT_EQ(ReadBytes(dir / "a.txt"), original);
  int entries = 0;
  // A .bak may exist since backup is on; any other entry besides a.txt would be a leftover
  // temporary.
  for (auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.path().filename() != "a.txt.bak";
  EXPECT_EQ(entries, 1);  // no temporary file left behind
}

// Files above the chunk size go through the writer thread: the same faults, the same results.
TEST(ConvertFile, LargeFilesKeepTheirContentThroughWriteAndReadFaults) {
  TempDir dir;
  std::string original;
  while (original.size() < (3 << 20)) original += "some text \xE9 with a line end\n";
  WriteBytes(dir / "a.txt", original);
  // Each 28-byte line becomes 30 bytes, and the mark is added, so even a budget of 3 MiB + 5000
  // stops inside the roughly 3.37 MiB output.
  for (int64_t budget : {0, 5, 1 << 20, (3 << 20) + 5000}) {
    for (int error : {ENOSPC, 0}) {
      FileFaults faults;
      faults.write_budget = budget;
      faults.write_error = error;
      ScopedFileFaults scope(faults);
      EXPECT_EQ(ErrorMessage([&] { ConvertFile(U(dir / "a.txt"), Options(A2U)); }), "Stream write error") << budget;
    }
  }
  {
    FileFaults faults;
    // The read fails past the first mebibyte, once conversion is well under way.
    faults.read_budget = (1 << 20) + 100;
    ScopedFileFaults scope(faults);
    EXPECT_EQ(ErrorMessage([&] { ConvertFile(U(dir / "a.txt"), Options(A2U)); }),
              "Cannot read file \"" + dir / "a.txt" + "\". Input/output error");
  }
  EXPECT_EQ(ReadBytes(dir / "a.txt"), original);
  int entries = 0;
  // Backup is off here, so only a.txt may remain.
  for (auto it = std::filesystem::directory_iterator(dir.path()); it != std::filesystem::directory_iterator(); ++it) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST(ConvertFile, LargeFilesDetectedAsUtf8AreConvertedAgainFromTheStart) {
  TempDir dir;
  std::string text;
  while (text.size() < (2 << 20) + 77) text += "caf\xC3\xA9 \xE2\x82\xAC\r";
  WriteBytes(dir / "u.txt", text);
  ConversionOptions detect = Options(A2U);
  detect.detect_utf8 = true;
  ConversionResult r = ConvertFile(U(dir / "u.txt"), detect);
  EXPECT_EQ(r.source, SourceEncoding::Utf8);
  // The model is given a mark so it reads the text as UTF-8 from the first byte; any part first
  // converted as ANSI would then differ.
  const std::string want = testing::ReferenceConvert("\xEF\xBB\xBF" + text, A2U, *CodePage::Get(1252)).bytes;
  EXPECT_EQ(r.bytes_out, want.size());
  // EXPECT_TRUE keeps a failure from printing two multi-megabyte strings.
  EXPECT_TRUE(ReadBytes(dir / "u.txt") == want);
}

TEST(ConvertFile, TheReplacementKeepsOwnerGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give files away";
  TempDir dir;
  WriteBytes(dir / "o.txt", "x\n");
  ASSERT_EQ(chown((dir / "o.txt").c_str(), 1234, 5678), 0);
  // 02640 includes the setgid bit, which the replacement must keep along with owner and group.
  ASSERT_EQ(chmod((dir / "o.txt").c_str(), 02640), 0);
  ConvertFile(U(dir / "o.txt"), Options(U2A));
  struct stat st;
  ASSERT_EQ(stat((dir / "o.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(st.st_mode & 07777, 02640u);
  EXPECT_EQ(ReadBytes(dir / "o.txt"), "x\r\n");
}

TEST(ConvertFile, OpenAndCreateFailuresNameTheFileAndTheReason) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "keep");
  {
    FileFaults faults;
    faults.open_read_error = EACCES;
    ScopedFileFaults scope(faults);
    // Refused opens for reading, refused creation of the replacement, and a read that fails after
    // 2 bytes. Each message names the path and the system's reason, and the file keeps "keep".
    EXPECT_EQ(ErrorMessage([&] { ConvertFile(U(dir / "a.txt"), Options(A2U)); }),
              "Cannot open file \"" + dir / "a.txt" + "\". Permission denied");
  }
  {
    FileFaults faults;
    faults.create_error = EACCES;
    ScopedFileFaults scope(faults);
    EXPECT_EQ(ErrorMessage([&] { ConvertFile(U(dir / "a.txt"), Options(A2U)); }),
              "Cannot create file \"" + dir / "a.txt" + "\". Permission denied");
  }
  {
    FileFaults faults;
    faults.read_budget = 2;
    ScopedFileFaults scope(faults);
    EXPECT_EQ(ErrorMessage([&] { ConvertFile(U(dir / "a.txt"), Options(A2U)); }),
              "Cannot read file \"" + dir / "a.txt" + "\". Input/output error");
  }
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "keep");
}

// Runs `f` in a child process that has dropped root's rights (when the tests run as root), so
// permission checks happen for real. Returns what `f` returned, or "(crashed)".
std::string AsUnprivilegedUser(const std::function<std::string()>& f) {
  int fds[2];
  // The child sends its result string back through this pipe.
  if (pipe(fds) != 0) return "(no pipe)";
  BackgroundCloser::SetEnabled(false);  // no closer thread may be inside the allocator at the fork
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The switch happens only when running as root; a failed switch exits with 3, which reads as
    // "(crashed)".
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string result = f();
    (void)!write(fds[1], result.data(), result.size());
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[512];
  // Reads until EOF, which comes once the child exits and its write end closes.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "(crashed)";
}

TEST(ConvertFile, PermissionDeniedForRealAsAnOrdinaryUser) {
  TempDir dir;
  // The unprivileged child must be able to reach and write into the directory.
  chmod(dir.path().c_str(), 0777);
  // Writable but not readable: the gate lets it through and the open is refused.
  WriteBytes(dir / "secret.txt", "s");
  // Mode 0222 is write-only, so opening for reading is refused.
  chmod((dir / "secret.txt").c_str(), 0222);
  std::string got = AsUnprivilegedUser([&] {
    return ErrorMessage([&] { ConvertFile(U(dir / "secret.txt"), Options(A2U)); });
  });
  EXPECT_EQ(got, "Cannot open file \"" + dir / "secret.txt" + "\". Permission denied");
  // Made readable again so the parent can check the content is untouched.
  chmod((dir / "secret.txt").c_str(), 0644);
  EXPECT_EQ(ReadBytes(dir / "secret.txt"), "s");

  // A folder that refuses new files: a writable file in it is still converted, in place.
  mkdir((dir / "locked").c_str(), 0755);
  WriteBytes(dir / "locked/open.txt", "o\n");
  chmod((dir / "locked/open.txt").c_str(), 0666);
  // The folder is locked only after the file exists, so the conversion cannot create a new entry
  // and must rewrite in place.
  chmod((dir / "locked").c_str(), 0555);
  got = AsUnprivilegedUser([&] {
    return ErrorMessage([&] { ConvertFile(U(dir / "locked/open.txt"), Options(U2A)); });
  });
  EXPECT_EQ(got, "(no error)");
  EXPECT_EQ(ReadBytes(dir / "locked/open.txt"), "o\r\n");
}

TEST(ConvertFile, ARealFullDiskKeepsTheFile) {
  TempDir dir;
  std::string mnt = dir / "small";
  mkdir(mnt.c_str(), 0755);
  // Mounting needs privilege; elsewhere the test skips.
  if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here; the injected faults above cover a full disk";
  }
  // The converted output is one 40005-byte line with its mark and CRLF. Alongside the 40000-byte
  // original that is 80005 bytes, more than the 64 KiB mount holds.
  const std::string original(40000, 'a');
  WriteBytes(mnt + "/big.txt", original);
  EXPECT_EQ(ErrorMessage([&] { ConvertFile(U(mnt + "/big.txt"), Options(A2U)); }), "Stream write error");
  EXPECT_EQ(ReadBytes(mnt + "/big.txt"), original);
  // A detached unmount frees the mount point even if something still holds it, before TempDir
  // removes the directory.
  umount2(mnt.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace wt
