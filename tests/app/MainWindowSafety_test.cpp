// The window converts through the same code as the command line, so it gains the same safety:
// no conversion without the backup the user asked for, one conversion per file in a job, links
// followed only inside a walked folder, and the next job undoes what a killed one left.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "MainWindowTestSupport.h"
#include "convert/Conversion.h"
#include "platform/kernel/BackgroundCloser.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/FileFaults.h"

namespace wt {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

const std::string kPlain = "x\n";
const std::string kAsUtf8 = "\xEF\xBB\xBFx\r\n";

TEST_F(MainWindowTest, ABackupThatCannotBeMadeIsAnErrorAndTheFileStaysAsItWas) {
  const std::string name = std::string(248, 'n') + ".txt";  // its ".bak" name is too long
  WriteBytes(dir_ / name, kPlain);
  ASSERT_TRUE(form_->chkBak->Checked());
  ASSERT_TRUE(Drop({Path(name)}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find(u"Cannot create file \"" + Path(name) + u".bak\". File name too long"),
            std::u16string::npos)
      << Utf16ToUtf8(boxes_[0].text);
  EXPECT_EQ(boxes_[0].flags & 0xF0, 0x10u);  // the error icon, as for every conversion error
  EXPECT_EQ(ReadBytes(dir_ / name), kPlain);
  ExpectIdleAfterJob();
}

TEST_F(MainWindowTest, AWalkConvertsAFileOnceAndFollowsLinksOnlyInsideTheFolder) {
  mkdir((dir_ / "walk").c_str(), 0755);
  WriteBytes(dir_ / "walk/a.txt", "caf\xE9\n");
  ASSERT_EQ(link((dir_ / "walk/a.txt").c_str(), (dir_ / "walk/b.txt").c_str()), 0);
  WriteBytes(dir_ / "outside.txt", kPlain);
  ASSERT_EQ(symlink((dir_ / "outside.txt").c_str(), (dir_ / "walk/notes.txt").c_str()), 0);
  ChooseFolder(dir_ / "walk");
  Click(form_->chkBak);
  Click(form_->btnConvert);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadBytes(dir_ / "walk/a.txt"), "\xEF\xBB\xBF" "caf\xC3\xA9\r\n");
  EXPECT_EQ(ReadBytes(dir_ / "outside.txt"), kPlain);
  ExpectIdleAfterJob();
}

TEST_F(MainWindowTest, TheNextJobUndoesWhatAKilledRunLeftAndSaysSo) {
  mkdir((dir_ / "linked").c_str(), 0755);
  WriteBytes(dir_ / "linked/a.txt", kPlain);
  ASSERT_EQ(link((dir_ / "linked/a.txt").c_str(), (dir_ / "linked/b.txt").c_str()), 0);
  BackgroundCloser::SetEnabled(false);  // no closer thread may be inside the allocator at the fork
  pid_t child = fork();
  if (child == 0) {
    FileFaults faults;
    faults.write_budget = static_cast<int64_t>(kAsUtf8.size() + kPlain.size() + 2);  // mid-overwrite
    faults.kill_when_spent = true;
    ScopedFileFaults scoped(faults);
    ConversionOptions options;
    options.code_page = CodePage::Get(1252);
    ConvertFile(Path("linked/a.txt"), options);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_NE(ReadBytes(dir_ / "linked/a.txt"), kPlain);  // half written
  Click(form_->chkBak);
  ASSERT_TRUE(Drop({Path("linked/b.txt")}));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find(u"has been undone"), std::u16string::npos) << Utf16ToUtf8(boxes_[0].text);
  EXPECT_EQ(ReadBytes(dir_ / "linked/a.txt"), kAsUtf8);  // undone, then converted once
  EXPECT_EQ(ReadBytes(dir_ / "linked/b.txt"), kAsUtf8);
  ExpectIdleAfterJob();
}

}  // namespace
}  // namespace wt
