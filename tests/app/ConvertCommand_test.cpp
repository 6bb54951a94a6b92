/*
 * Tests RunConvertCommand end to end on real files in temporary folders, checking its exit status
 * (0 when all went well, 1 when a file failed, 2 for bad usage), the lines it prints to out and
 * err, and the bytes left on disk. Most cases go through Convert, which prefixes --codepage=1252
 * so results do not depend on the machine's code page. Tests that pick their own code page, or
 * none, call RunConvertCommand directly.
 */
#include "app/ConvertCommand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "ConvertCommandRun.h"
#include "platform/kernel/TempDir.h"

namespace wt {
namespace {

using testing::CommandRun;
using testing::Convert;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Each case is rejected before any file is touched. The exact wording is searched for in err, not
// compared whole, so the usage text around it may change.
TEST(ConvertCommand, BadUsageExitsWithTwoAndSaysWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {{{}, "no PATH given"},
               {{"--to", "latin1", "x"}, "--to takes utf8 or ansi"},
               {{"--jobs", "0", "x"}, "--jobs takes a number"},
               {{"--codepage", "nope", "x"}, "unknown code page 'nope'"},
               {{"--frobnicate", "x"}, "unknown option '--frobnicate'"},
               {{"--filter"}, "option --filter needs a value"}};
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RunConvertCommand(c.args, {out, err, false}), 2);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

// The folder holds one file for each way a walked file can be skipped: old.txt is a directory
// despite its name, bin.txt holds a NUL byte, ro.txt has mode 0444. image.png is left out because
// of the filter, and a.TXT shows that the extension match ignores case.
TEST(ConvertCommand, FoldersAreWalkedWithTheFilterAndReportedInWalkOrder) {
  TempDir dir;
  mkdir((dir / "sub").c_str(), 0755);
  mkdir((dir / "old.txt").c_str(), 0755);
  WriteBytes(dir / "b.txt", "b");
  WriteBytes(dir / "a.TXT", "a");
  WriteBytes(dir / "image.png", "png");
  WriteBytes(dir / "sub/c.htm", "c");
  WriteBytes(dir / "bin.txt", std::string("\0", 1));
  WriteBytes(dir / "ro.txt", "r");
  chmod((dir / "ro.txt").c_str(), 0444);
  // Running with one job and with three must give the same sorted report, so parallel work may not
  // reorder the output.
  for (const char* jobs : {"1", "3"}) {
    CommandRun r = Convert({"-v", "--dry-run", "--jobs", jobs, dir.path()});
    EXPECT_EQ(r.status, 0);
    const std::string d = dir.path() + "/";
    EXPECT_EQ(r.out, "would convert: " + d + "a.TXT\n"
                     "would convert: " + d + "b.txt\n"
                     "skipped: " + d + "bin.txt (binary)\n"
                     "skipped: " + d + "old.txt (directory)\n"
                     "skipped: " + d + "ro.txt (read-only)\n"
                     "would convert: " + d + "sub/c.htm\n"
                     "3 to convert, 3 skipped, 0 failed (dry run: nothing was written)\n");
  }
  // The dry runs above must have left b.txt as it was.
  EXPECT_EQ(ReadBytes(dir / "b.txt"), "b");
  // Without -v only the binary skip is printed, yet the summary still counts all three skips.
  // image.png is converted because it is named on the command line.
  CommandRun r = Convert({"--bak", dir.path(), dir / "image.png"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "skipped: " + dir / "bin.txt (binary)\n4 converted, 3 skipped, 0 failed\n");
  EXPECT_EQ(ReadBytes(dir / "image.png"), "\xEF\xBB\xBFpng\r\n");  // a named file whatever its extension
  EXPECT_EQ(ReadBytes(dir / "b.txt.bak"), "b");
}

TEST(ConvertCommand, FailuresAndLossWarningsAreReported) {
  TempDir dir;
  // A byte order mark followed by three two-byte UTF-8 characters that windows-1252 cannot hold.
  WriteBytes(dir / "c.txt", "\xEF\xBB\xBF\xD0\x96\xD0\x96\xD0\x96");
  WriteBytes(dir / "u.txt", "caf\xC3\xA9");
  // --strict turns the loss in c.txt into a failure. u.txt is read as windows-1252 and only warned
  // about, so it still counts as converted.
  CommandRun r = Convert({"--to", "ansi", "--strict", dir / "c.txt", dir / "missing.txt", dir / "u.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("failed: " + dir / "c.txt: 3 characters have no equivalent in windows-1252; left unchanged"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("failed: " + dir / "missing.txt: No such file or directory"), std::string::npos);
  EXPECT_NE(r.err.find(dir / "u.txt: read as windows-1252, but it is valid UTF-8 without a mark"), std::string::npos);
  EXPECT_EQ(r.out, "1 converted, 0 skipped, 2 failed\n");
  // Without --strict each unmappable character becomes '?', and a CRLF line end is added.
  r = Convert({"--to", "ansi", dir / "c.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find(dir / "c.txt: 3 characters have no equivalent in windows-1252"), std::string::npos);
  EXPECT_EQ(ReadBytes(dir / "c.txt"), "???\r\n");
  // -q drops the summary even when a path fails.
  r = Convert({"-q", dir / "nothing-here"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
}

TEST(ConvertCommand, OnlyAnsiCodePagesAreTaken) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "a");
  // Each of these is refused with exit 2, whether written as a number or as a name.
  for (const char* page : {"1200", "1201", "65000", "utf-16", "utf-32", "37", "54936"}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunConvertCommand({"--codepage", page, dir / "a.txt"}, {out, err, false}), 2) << page;
    EXPECT_NE(err.str().find("is not an ANSI code page"), std::string::npos) << page << ": " << err.str();
  }
  // --dry-run leaves a.txt untouched for every accepted page, which the final check confirms.
  for (const char* page : {"1252", "932", "936", "949", "950", "874", "20127", "65001"}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunConvertCommand({"--dry-run", "--codepage", page, dir / "a.txt"}, {out, err, false}), 0)
        << page << ": " << err.str();
  }
  EXPECT_EQ(ReadBytes(dir / "a.txt"), "a");
}

TEST(ConvertCommand, BytesThatCannotBeDecodedAreReportedAndStrictLeavesThemAlone) {
  struct Case {
    const char* codepage;
    std::string bytes;
    std::string warning;
  } cases[] = {
      {"20127", "caf\xE9\n", "1 character could not be decoded as windows-20127 and was replaced by U+FFFD"},
      {"932", "a\x81\x20z\n", "1 character could not be decoded as windows-932 and was replaced by U+FFFD"},
      {"65001", "caf\xE9 \xFF\n", "2 characters could not be decoded as windows-65001 and were replaced by U+FFFD"},
      {"1252", "\xEF\xBB\xBF" "caf\xE9\n", "1 character could not be decoded as UTF-8 and was replaced by U+FFFD"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh folder, because the second run rewrites the file.
    TempDir dir;
    WriteBytes(dir / "a.txt", c.bytes);
    std::ostringstream out, err;
    EXPECT_EQ(RunConvertCommand({"--strict", "--codepage", c.codepage, dir / "a.txt"}, {out, err, false}), 1);
    EXPECT_NE(err.str().find("failed: " + dir / "a.txt: " + c.warning + "; left unchanged (--strict)"),
              std::string::npos) << err.str();
    EXPECT_EQ(ReadBytes(dir / "a.txt"), c.bytes);
    std::ostringstream out2, err2;
    // Without --strict the same warning ends the line without "left unchanged", the status is 0
    // and the file is rewritten.
    EXPECT_EQ(RunConvertCommand({"--codepage", c.codepage, dir / "a.txt"}, {out2, err2, false}), 0);
    EXPECT_NE(err2.str().find(dir / "a.txt: " + c.warning + "\n"), std::string::npos) << err2.str();
    EXPECT_NE(ReadBytes(dir / "a.txt"), c.bytes);
  }
}

}  // namespace
}  // namespace wt
