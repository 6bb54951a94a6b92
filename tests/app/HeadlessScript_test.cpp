// The program itself in its headless script mode: the user is played by a script, message boxes
// and the folder picker included; exit status and failure messages name the line.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"
#include "support/Snapshots.h"

namespace wt {
namespace {

using testing::Exists;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Result of one run: `status` is the exit code, or -1 when the process did not exit normally.
// `err` is all of stderr. `first_line` is stderr up to and including its first newline.
struct Outcome {
  int status = -1;
  std::string err;
  std::string first_line;
};

// Every test gets a fresh TempDir. The script, config, stdout and stderr files all live in it, so
// each call to Run overwrites the previous run's script and output files.
class HeadlessScriptTest : public ::testing::Test {
 protected:
  // Runs `wendtext --headless --script` with the settings in the test's folder.
  // `env` goes before the command ("HOME=/x" runs the program with another home folder).
  Outcome Run(const std::string& script, const std::string& extra = "", const std::string& env = "") {
    // The script is rewritten on every call, so tests that loop over cases reuse the same path,
    // which Script() returns.
    WriteBytes(dir_ / "script.txt", script);
    // `env` is a shell prefix such as "HOME=/x", which sets the variable for this one command
    // only; when it is empty the leading space is harmless. Both output streams go to files so
    // that stderr can be compared line by line.
    std::string command = env + " " + std::string(WT_BINARY_DIR) + "/wendtext --headless --script " + (dir_ / "script.txt") +
                          " --config " + (dir_ / "config.ini") + " " + extra + " >" + (dir_ / "out.txt") + " 2>" +
                          (dir_ / "err.txt");
    // std::system returns a wait status, not the exit code. A run killed by a signal fails
    // WIFEXITED and is reported as -1, which matches no expected status.
    int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.err = ReadBytes(dir_ / "err.txt");
    // If stderr has no newline, find returns npos and npos + 1 wraps to 0, so `first_line` is
    // empty rather than the whole text.
    o.first_line = o.err.substr(0, o.err.find('\n') + 1);  // sanitizer reports may follow
    return o;
  }
  // Failure messages begin with this path, so tests build the expected first line as Script() plus
  // ":N: ...".
  std::string Script() const { return dir_ / "script.txt"; }

  TempDir dir_;
};

// Width and height of a PNG file from its header.
std::pair<int, int> PngSize(const std::string& bytes) {
  // A valid PNG needs at least the 8-byte signature plus 16 bytes of the IHDR chunk. Bytes 1 to 3
  // of the signature read "PNG". Anything else yields {0, 0}, which fails the size checks below.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  // Reads a big-endian 32-bit value. The casts to unsigned char keep bytes of 0x80 and above from
  // sign-extending.
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  // Width sits at offset 16 and height at 20: 8 signature bytes, a 4-byte chunk length and the
  // 4-byte "IHDR" type come first.
  return {be32(16), be32(20)};
}

// HOME points at the test folder, so the picker's home entry is this folder. Only the listed
// extensions are converted: .txt and .css gain the UTF-8 mark and CR LF, while .png stays as
// written.
TEST_F(HeadlessScriptTest, AFolderPickedInThePickerIsConvertedAndTheWindowEndsIdle) {
  mkdir((dir_ / "tree").c_str(), 0755);
  mkdir((dir_ / "tree/sub").c_str(), 0755);
  WriteBytes(dir_ / "tree/a.txt", "a\n");
  WriteBytes(dir_ / "tree/sub/b.css", "b\n");
  WriteBytes(dir_ / "tree/sub/c.png", "c\n");
  Outcome o = Run("# the folder button at the right end of the folder field\n"
                  "click 286 50\n"
                  "expect-text PathDialogForm \"Select directory\"\n"
                  "# the picker opens on the desktop: down to home (the test's folder), open it, type-ahead\n"
                  "key DOWN\n"
                  "key RIGHT\n"
                  "type tree\n"
                  "expect-text sShellTreeView1 " + (dir_ / "tree") + "\n"
                  "key RETURN\n"
                  "expect-text sDirectoryEdit " + (dir_ / "tree") + "\n"
                  "click 340 50\n"
                  "expect-text lblProgress Done\n"
                  "expect-text sDirectoryEdit \"\"\n"
                  "expect-enabled btnConvert yes\n"
                  "expect-enabled btnSpecific yes\n"
                  "snapshot " + (dir_ / "window.png") + "\n",
                  "", "HOME=" + dir_.path());
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(ReadBytes(dir_ / "tree/a.txt"), "\xEF\xBB\xBF" "a\r\n");
  EXPECT_EQ(ReadBytes(dir_ / "tree/sub/b.css"), "\xEF\xBB\xBF" "b\r\n");
  EXPECT_EQ(ReadBytes(dir_ / "tree/sub/c.png"), "c\n");
  // The snapshot must exceed the 395 x 96 client area, since it includes the frame.
  auto [w, h] = PngSize(ReadBytes(dir_ / "window.png"));
  EXPECT_GT(w, 395);
  EXPECT_GT(h, 96);
}

// The placeholder "New folder1" is renamed in place by typing. The second picker is cancelled with
// Escape after moving the selection, and the field must keep "Photos".
TEST_F(HeadlessScriptTest, ThePickerCreatesAndNamesAFolderAndCancelKeepsTheField) {
  mkdir((dir_ / "base").c_str(), 0755);
  Outcome o = Run("click 286 50\n"
                  "key DOWN\n"
                  "key RIGHT\n"
                  "type base\n"
                  "# Create is the third stop after the tree; it names the new folder at once\n"
                  "key TAB\n"
                  "key TAB\n"
                  "key TAB\n"
                  "key SPACE\n"
                  "expect-text sShellTreeView1 " + (dir_ / "base/New folder1") + "\n"
                  "type Photos\n"
                  "key RETURN\n"
                  "expect-text sShellTreeView1 " + (dir_ / "base/Photos") + "\n"
                  "expect-text PathDialogForm \"Select directory\"\n"
                  "key RETURN\n"
                  "expect-text sDirectoryEdit " + (dir_ / "base/Photos") + "\n"
                  "click 286 50\n"
                  "key UP\n"
                  "key ESCAPE\n"
                  "expect-text sDirectoryEdit " + (dir_ / "base/Photos") + "\n",
                  "", "HOME=" + dir_.path());
  ASSERT_EQ(o.status, 0) << o.err;
  struct stat st {};
  EXPECT_EQ(stat((dir_ / "base/Photos").c_str(), &st), 0);
  // The rename must leave no second folder behind under the placeholder name.
  EXPECT_NE(stat((dir_ / "base/New folder1").c_str(), &st), 0);
}

// After RETURN answers the box, an empty MessageBox text means no box is open.
TEST_F(HeadlessScriptTest, MessageBoxesAreShownAndAnsweredByTheScript) {
  Outcome o = Run("click 340 50\n"
                  "expect-text MessageBox Please select the folder first.\n"
                  "expect-text MessageBoxTitle Wendtext\n"
                  "key RETURN\n"
                  "expect-text MessageBox \"\"\n"
                  "expect-text lblProgress ---\n");
  EXPECT_EQ(o.status, 0) << o.err;
}

// The click at (250, 84) unchecks the direction box, so drops convert "Utf-8 to Ansi". The drop
// holds a file, a folder whose name ends in a listed extension, and a path that does not exist.
// Only one.txt changes: its mark is dropped and its line end becomes CR LF.
TEST_F(HeadlessScriptTest, DropsAndTheDirectionSwitch) {
  WriteBytes(dir_ / "one.txt", "\xEF\xBB\xBFx\n");
  mkdir((dir_ / "old.txt").c_str(), 0755);
  WriteBytes(dir_ / "old.txt/in.txt", "y\n");
  Outcome o = Run("click 250 84\n"
                  "expect-text chka2u Utf-8 to Ansi\n"
                  "expect-checked chka2u no\n"
                  "drop " + (dir_ / "one.txt") + " " + (dir_ / "old.txt") + " " + (dir_ / "image.png") + "\n"
                  "expect-text lblProgress Done\n"
                  "expect-enabled btnConvert yes\n");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(ReadBytes(dir_ / "one.txt"), "x\r\n");
  EXPECT_EQ(ReadBytes(dir_ / "old.txt/in.txt"), "y\n");
}

// On a 1000 x 700 screen, a first start puts the window's bottom-right corner at the centre (500,
// 350). So Top = 350 - h and Left = 500 - w.
TEST_F(HeadlessScriptTest, CloseWritesTheFiveKeysAndAFirstStartSitsLeftAboveTheCentre) {
  Outcome o = Run("snapshot " + (dir_ / "window.png") + "\nclose\n", "--screen 1000x700");
  ASSERT_EQ(o.status, 0) << o.err;
  // The snapshot holds the window in its skinned frame: 1 + 1 pixels wider and 1 + 4 taller
  // than the window, and the 11, 10, 11, 12 shadow band around that.
  auto [fw, fh] = PngSize(ReadBytes(dir_ / "window.png"));
  // Worked example: a 419-pixel-wide snapshot gives w = 419 - 2 - 22 = 395. The 22 pixels are the
  // 11 + 11 shadow sideways or the 10 + 12 shadow vertically.
  const int w = fw - 2 - 22, h = fh - 5 - 22;
  EXPECT_EQ(ReadBytes(dir_ / "config.ini"), "[General]\nTop=" + std::to_string(350 - h) +
                                                "\nLeft=" + std::to_string(500 - w) +
                                                "\nFilter=.txt;.html;.htm;.php;.js;.css;.asp;.aspx;.xml;.tpl;\n"
                                                "A2U=1\nBak=1\n");
}

// The picture of the window in the README (`make docs` writes it into docs/): a first start.
TEST_F(HeadlessScriptTest, SnapshotOfTheMainWindowForTheDocs) {
  // SnapshotPath yields UTF-16, converted for the UTF-8 script. The path is quoted in case it
  // contains spaces.
  const std::string path = Utf16ToUtf8(test::SnapshotPath("main-window.png"));
  Outcome o = Run("snapshot \"" + path + "\"\n");
  ASSERT_EQ(o.status, 0) << o.err;
  auto [w, h] = PngSize(ReadBytes(path));
  EXPECT_GT(w, 395);
  EXPECT_GT(h, 96);
}

// A click happens only when both the press and the release land on the button. Each half-click
// elsewhere must leave no box open.
TEST_F(HeadlessScriptTest, PressAndReleaseAreSeparateAndOnlyAPressOnTheButtonClicksIt) {
  Outcome o = Run("press 340 50\n"
                  "release 10 10\n"  // released elsewhere: no click
                  "expect-text MessageBox \"\"\n"
                  "press 10 10\n"
                  "release 340 50\n"  // pressed elsewhere: no click either
                  "expect-text MessageBox \"\"\n"
                  "press 340 50\n"
                  "release 340 50\n"
                  "expect-text MessageBox \"Please select the folder first.\"\n"
                  "key RETURN\n"
                  "expect-pixel 200 28 2D2525\n");  // the panel, in the skin's colour
  EXPECT_EQ(o.status, 0) << o.err;
}

// The skinned frame as a user meets it, written into docs/ by `make docs`: the window placed at
// (40, 40) on a small screen; the close button lies at screen (410, 36)-(437, 53).
TEST_F(HeadlessScriptTest, SkinnedFrameSnapshotsForTheDocs) {
  // The preset places the window at (40, 40). The point (423, 44) then lies inside the close
  // button's (410, 36)-(437, 53). The waits let each look finish fading before its snapshot.
  WriteBytes(dir_ / "config.ini", "[General]\nLeft=40\nTop=40\n");
  auto shot = [](const char* name) { return "snapshot-screen \"" + Utf16ToUtf8(test::SnapshotPath(name)) + "\"\n"; };
  Outcome o = Run(shot("frame-active.png") +
                      "screen-move 423 44\nwait 300\n" + shot("frame-close-hot.png") +
                      "screen-move 300 300\nwait 400\n"
                      "key alt+space\n"
                      "expect-menu \"[Restore]|Move|[Size]|-|Close\"\n" +
                      shot("frame-system-menu.png") +
                      "key ESCAPE\n",
                  "--screen 520x240");
  ASSERT_EQ(o.status, 0) << o.err;
  // snapshot-screen captures the whole 520 x 240 headless screen, not just the window.
  for (const char* name : {"frame-active.png", "frame-close-hot.png", "frame-system-menu.png"}) {
    auto [w, h] = PngSize(ReadBytes(Utf16ToUtf8(test::SnapshotPath(name))));
    EXPECT_EQ(w, 520) << name;
    EXPECT_EQ(h, 240) << name;
  }
}

TEST_F(HeadlessScriptTest, FailuresNameTheLine) {
  struct Case {
    std::string script;
    int status;
    std::string message;
  } cases[] = {
      {"expect-text lblProgress ---\n\nexpect-text lblProgress Done\n", 1,
       ":3: expect-text: lblProgress: expected \"Done\", found \"---\"\n"},
      {"# comment\njump 1 2\n", 2, ":2: unknown command 'jump'\n"},
      {"click 1\n", 2, ":1: click needs two whole numbers: X Y\n"},
      {"expect-text nothing x\n", 1, ":1: expect-text: no control named nothing\n"},
      {"key hyper+q\n", 2, ":1: key: unknown key name 'hyper+q'\n"},
      {"expect-pixel 395 5 000000\n", 1, ":1: expect-pixel: (395,5) is outside the client area (395x96)\n"},
      {"expect-pixel 0 -1 000000\n", 1, ":1: expect-pixel: (0,-1) is outside the client area (395x96)\n"},
      {"click 395 50\n", 1, ":1: click: (395,50) is outside the client area (395x96)\n"},
      {"move 10 -1\n", 1, ":1: move: (10,-1) is outside the client area (395x96)\n"},
      {"dblclick 0 96\n", 1, ":1: dblclick: (0,96) is outside the client area (395x96)\n"},
      {"press 400 10\n", 1, ":1: press: (400,10) is outside the client area (395x96)\n"},
      {"expect-menu Move\n", 1, ":1: expect-menu: no menu is open\n"},
      {"close\nexpect-text lblProgress ---\n", 1, ":2: expect-text: the main window has closed; this line cannot run\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Outcome o = Run(c.script);
    EXPECT_EQ(o.status, c.status);
    // Only the first line is compared, since sanitizer reports may follow it.
    EXPECT_EQ(o.first_line, Script() + c.message);
  }
  // A --screen value that is not WIDTHxHEIGHT is rejected with status 2.
  EXPECT_EQ(Run("", "--screen big").status, 2);
  EXPECT_FALSE(Exists(dir_ / "nothing"));
}

TEST_F(HeadlessScriptTest, ABadLineAnywhereStopsTheScriptBeforeItsFirstLineRuns) {
  WriteBytes(dir_ / "a.txt", "x\n");
  for (const std::string& bad : {std::string("key nosuchkey"), std::string("wait soon"), std::string("frobnicate")}) {
    SCOPED_TRACE(bad);
    Outcome o = Run("drop " + (dir_ / "a.txt") + "\nwait 100\n" + bad + "\nclose\n");
    EXPECT_EQ(o.status, 2);
    // rfind(prefix, 0) == 0 tests whether first_line starts with the script path and ":3: ".
    EXPECT_EQ(o.first_line.rfind(Script() + ":3: ", 0), 0u) << o.first_line;
    EXPECT_EQ(ReadBytes(dir_ / "a.txt"), "x\n");  // nothing was converted
    EXPECT_FALSE(Exists(dir_ / "config.ini"));    // nor closed
  }
}

}  // namespace
}  // namespace wt
