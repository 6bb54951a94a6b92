// The main window's jobs on the headless screen: folder walks, drops, the direction switch,
// errors, nested handlers, and the settings kept between runs.

#include <sys/stat.h>

#include <algorithm>

#include "MainWindowTestSupport.h"
#include "convert/IniFile.h"
#include "platform/kernel/FileFaults.h"
#include "skin/data/SkinManager.h"

namespace wt {
namespace {

using testing::Exists;
using testing::ReadBytes;
using testing::WriteBytes;

const std::string kPlain = "x\n";
const std::string kAsUtf8 = "\xEF\xBB\xBFx\r\n";  // "Ansi to Utf-8": mark and CR LF
const std::string kAsAnsi = "x\r\n";              // "Utf-8 to Ansi": no mark

TEST_F(MainWindowTest, ShowsTheLayoutWithTheDefaultsOfAFirstStart) {
  EXPECT_EQ(form_->Caption(), u"Wendtext Converter");
  EXPECT_EQ(form_->ClientWidth(), 395);
  EXPECT_EQ(form_->ClientHeight(), 96);
  struct Expected {
    TControl* control;
    RECT bounds;
    std::u16string text;
  } table[] = {
      {form_->slabel1, {8, 8, 36, 21}, u"Filter:"},
      {form_->Filter, {42, 5, 386, 26}, u".txt;.html;.htm;.php;.js;.css;.asp;.aspx;.xml;.tpl;"},
      {form_->btnSpecific, {8, 30, 83, 71}, u"Convert Specific File"},
      {form_->sDirectoryEdit, {89, 40, 297, 61}, u""},
      {form_->btnConvert, {303, 38, 386, 63}, u"Start Convert"},
      {form_->lblProgress, {8, 77, 209, 90}, u"---"},
      {form_->chka2u, {214, 76, 296, 93}, u"Ansi to Utf-8"},
      {form_->chkBak, {302, 75, 386, 94}, u"Create .bak"},
  };
  for (const auto& e : table) {
    SCOPED_TRACE(Utf16ToUtf8(e.control->Name()));
    EXPECT_EQ(e.control->Parent(), form_->bg);
    RECT r = e.control->BoundsRect();
    EXPECT_EQ(std::vector<long>({r.left, r.top, r.right, r.bottom}),
              std::vector<long>({e.bounds.left, e.bounds.top, e.bounds.right, e.bounds.bottom}));
    EXPECT_EQ(e.control->Text(), e.text);
  }
  EXPECT_TRUE(form_->chka2u->Checked());
  EXPECT_TRUE(form_->chkBak->Checked());
  std::vector<TWinControl*> tabs = form_->bg->TabOrderList();
  std::vector<std::u16string> names;
  for (TWinControl* c : tabs) {
    if (c->Parent() == form_->bg && c->TabStop()) names.push_back(c->Name());
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"btnConvert", u"btnSpecific", u"sDirectoryEdit", u"chkBak", u"chka2u", u"Filter"}));
  EXPECT_EQ(form_->sDirectoryEdit->TabOrder(), 2);
  // A first start puts the window's bottom-right corner at the centre of the screen.
  EXPECT_EQ(form_->Left() + form_->Width(), 1920 / 2);
  EXPECT_EQ(form_->Top() + form_->Height(), 1080 / 2);
}

TEST_F(MainWindowTest, StartWithoutAFolderAsksForOneAndChangesNothing) {
  Click(form_->btnConvert);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"Please select the folder first.");
  EXPECT_EQ(boxes_[0].caption, u"Wendtext");
  EXPECT_EQ(form_->lblProgress->Caption(), u"---");
  EXPECT_TRUE(form_->btnConvert->Enabled());
}

TEST_F(MainWindowTest, AFolderWalkConvertsOnlyListedFilesAndEndsIdle) {
  mkdir((dir_ / "tree").c_str(), 0755);
  mkdir((dir_ / "tree/sub").c_str(), 0755);
  mkdir((dir_ / "tree/.git").c_str(), 0755);
  WriteBytes(dir_ / "tree/a.txt", kPlain);
  WriteBytes(dir_ / "tree/sub/b.HTML", kPlain);
  WriteBytes(dir_ / "tree/sub/c.md", kPlain);
  WriteBytes(dir_ / "tree/.git/d.txt", kPlain);
  ChooseFolder(dir_ / "tree");
  EXPECT_EQ(form_->sDirectoryEdit->Text(), PathFromNative(dir_ / "tree"));
  Click(form_->btnConvert);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadBytes(dir_ / "tree/a.txt"), kAsUtf8);
  EXPECT_EQ(ReadBytes(dir_ / "tree/a.txt.bak"), kPlain);
  EXPECT_EQ(ReadBytes(dir_ / "tree/sub/b.HTML"), kAsUtf8);
  EXPECT_EQ(ReadBytes(dir_ / "tree/sub/c.md"), kPlain);      // not listed
  EXPECT_EQ(ReadBytes(dir_ / "tree/.git/d.txt"), kPlain);    // folders starting with "." are not entered
  ExpectIdleAfterJob();
}

TEST_F(MainWindowTest, FoldersAndFilesWithLongPathsAreWalkedAndDroppedWhole) {
  // Four levels of 200-character names: the folder's path is past 800 characters.
  std::string folder = dir_ / "deep";
  mkdir(folder.c_str(), 0755);
  for (char c : {'a', 'b', 'c', 'd'}) {
    folder += "/" + std::string(200, c);
    mkdir(folder.c_str(), 0755);
  }
  ASSERT_GT(folder.size(), 800u);
  WriteBytes(folder + "/walked.txt", kPlain);
  WriteBytes(folder + "/dropped.txt", kPlain);
  ChooseFolder(folder);
  EXPECT_EQ(form_->sDirectoryEdit->Text(), PathFromNative(folder));
  // The field shows the start and the end of the path around "...".
  const std::u16string shown = form_->sDirectoryEdit->ShownText();
  EXPECT_NE(shown.find(u"..."), std::u16string::npos) << Utf16ToUtf8(shown);
  EXPECT_EQ(shown.back(), u'd');
  Click(form_->btnConvert);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadBytes(folder + "/walked.txt"), kAsUtf8);
  ExpectIdleAfterJob();
  ASSERT_TRUE(Drop({PathFromNative(folder + "/dropped.txt")}));
  EXPECT_EQ(ReadBytes(folder + "/dropped.txt"), kAsUtf8);
}

TEST_F(MainWindowTest, TheDirectionAndBackupBoxesApplyToTheNextFile) {
  Click(form_->chka2u);
  EXPECT_FALSE(form_->chka2u->Checked());
  EXPECT_EQ(form_->chka2u->Caption(), u"Utf-8 to Ansi");
  Click(form_->chkBak);
  WriteBytes(dir_ / "one.txt", "\xEF\xBB\xBFx\n");
  ASSERT_TRUE(Drop({Path("one.txt")}));
  EXPECT_EQ(ReadBytes(dir_ / "one.txt"), kAsAnsi);
  EXPECT_FALSE(Exists(dir_ / "one.txt.bak"));
  Click(form_->chka2u);
  EXPECT_EQ(form_->chka2u->Caption(), u"Ansi to Utf-8");
}

TEST_F(MainWindowTest, DropsConvertListedFilesAndWalkEverythingElse) {
  WriteBytes(dir_ / "page.htm", kPlain);
  WriteBytes(dir_ / "image.png", kPlain);
  mkdir((dir_ / "old.txt").c_str(), 0755);
  WriteBytes(dir_ / "old.txt/inner.txt", kPlain);
  mkdir((dir_ / "plain").c_str(), 0755);
  WriteBytes(dir_ / "plain/inside.xml", kPlain);
  ASSERT_TRUE(Drop({Path("page.htm"), Path("image.png"), Path("old.txt"), Path("plain")}));
  EXPECT_EQ(ReadBytes(dir_ / "page.htm"), kAsUtf8);
  EXPECT_EQ(ReadBytes(dir_ / "image.png"), kPlain);         // walked as a folder: lists nothing
  EXPECT_EQ(ReadBytes(dir_ / "old.txt/inner.txt"), kPlain);  // a listed folder is skipped, not walked
  EXPECT_EQ(ReadBytes(dir_ / "plain/inside.xml"), kAsUtf8);  // a folder without extension is walked
  EXPECT_TRUE(boxes_.empty());
  ExpectIdleAfterJob();
}

TEST_F(MainWindowTest, AFileThatCannotBeReadEndsTheWalkWithItsErrorAndLeavesTheBusyState) {
  mkdir((dir_ / "tree").c_str(), 0755);
  WriteBytes(dir_ / "tree/a.txt", kPlain);
  WriteBytes(dir_ / "tree/b.txt", kPlain);
  WriteBytes(dir_ / "tree/c.txt", kPlain);
  Click(form_->chkBak);  // no copies: the fault below counts the converter's own reads only
  ChooseFolder(dir_ / "tree");
  FileFaults faults;
  faults.read_budget = static_cast<int64_t>(kPlain.size());  // a.txt reads, b.txt fails
  ScopedFileFaults scoped(faults);
  Click(form_->btnConvert);
  ASSERT_EQ(boxes_.size(), 1u);
  // The converter's own words ("Cannot read file "...". Input/output error"), about b.txt.
  EXPECT_NE(boxes_[0].text.find(u"\"" + Path("tree/b.txt") + u"\""), std::u16string::npos)
      << Utf16ToUtf8(boxes_[0].text);
  EXPECT_EQ(boxes_[0].caption, u"Wendtext");
  EXPECT_EQ(boxes_[0].flags & 0xF0, 0x10u);  // the error icon
  EXPECT_EQ(ReadBytes(dir_ / "tree/a.txt"), kAsUtf8);
  EXPECT_EQ(ReadBytes(dir_ / "tree/b.txt"), kPlain);
  EXPECT_EQ(ReadBytes(dir_ / "tree/c.txt"), kPlain);  // the rest of the walk is abandoned
  ExpectIdleAfterJob();
}

// A drop handled while a walk pumps messages runs nested: its walk is complete before the outer
// walk goes on, and the outer walk, whose root was changed, ends with OnEnd alone.
TEST_F(MainWindowTest, ADropDuringAWalkRunsNestedInsideIt) {
  mkdir((dir_ / "outer").c_str(), 0755);
  mkdir((dir_ / "inner").c_str(), 0755);
  WriteBytes(dir_ / "outer/a.txt", kPlain);
  WriteBytes(dir_ / "outer/b.txt", kPlain);
  WriteBytes(dir_ / "inner/c.txt", kPlain);
  ChooseFolder(dir_ / "outer");
  std::vector<std::u16string> seen;
  TFileFoundEvent convert = form_->FileFinder->OnFileFound;
  form_->FileFinder->OnFileFound = [&](TFileFinder* f, const std::u16string& d, TSearchRec rec, bool& stop) {
    seen.push_back(d.substr(Path("").size()) + rec.Name);
    convert(f, d, rec, stop);
  };
  QueueClick(form_->btnConvert);
  QueueFileDrop(Centre(form_), {Path("inner")});
  screen_->Pump();
  std::vector<std::u16string> expected = {u"outer/.", u"inner/.", u"inner/..", u"inner/c.txt",
                                          u"outer/..", u"outer/a.txt", u"outer/b.txt"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(ReadBytes(dir_ / "outer/b.txt"), kAsUtf8);
  EXPECT_EQ(ReadBytes(dir_ / "inner/c.txt"), kAsUtf8);
  ExpectIdleAfterJob();
}

TEST_F(MainWindowTest, ClosingDuringAWalkStopsItWritesTheSettingsAndEndsTheProgram) {
  mkdir((dir_ / "tree").c_str(), 0755);
  WriteBytes(dir_ / "tree/a.txt", kPlain);
  ChooseFolder(dir_ / "tree");
  QueueClick(form_->btnConvert);
  QueueCloseRequest(form_->Handle());
  screen_->Pump();
  EXPECT_EQ(ReadBytes(dir_ / "tree/a.txt"), kPlain);  // stopped before its entry
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(form_->lblProgress->Caption(), u"Done");
  TIniFile ini(Settings());
  EXPECT_EQ(ini.ReadString(u"General", u"Filter", u"?"), form_->Filter->Text());
}

TEST_F(MainWindowTest, ClosingWritesTheFiveKeysAndTheNextStartReadsThem) {
  form_->SetBounds(123, 45, form_->Width(), form_->Height());
  form_->Filter->SetText(u".txt;.md;");
  Click(form_->chka2u);
  form_->Close();
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ReadBytes(dir_ / "config.ini"),
            "[General]\nTop=45\nLeft=123\nFilter=.txt;.md;\nA2U=0\nBak=1\n");
  Stop();
  Start();
  EXPECT_EQ(form_->Top(), 45);
  EXPECT_EQ(form_->Left(), 123);
  EXPECT_EQ(form_->Filter->Text(), u".txt;.md;");
  EXPECT_FALSE(form_->chka2u->Checked());
  EXPECT_EQ(form_->chka2u->Caption(), u"Utf-8 to Ansi");
  EXPECT_TRUE(form_->chkBak->Checked());
}

TEST_F(MainWindowTest, StoredValuesInOtherNotationsAndBadValues) {
  Stop();
  WriteBytes(dir_ / "config.ini", "[General]\nTop=0x20\nLeft=abc\nFilter=\nA2U=2\nBak=0\n");
  Start();
  EXPECT_EQ(form_->Top(), 32);
  EXPECT_EQ(form_->Left(), 1920 / 2 - form_->Width());
  EXPECT_EQ(form_->Filter->Text(), u"");
  EXPECT_TRUE(form_->chka2u->Checked());
  EXPECT_FALSE(form_->chkBak->Checked());
}

TEST_F(MainWindowTest, ASavedPositionOffEveryScreenComesBackIntoTheWorkArea) {
  // The headless screen: 1920 x 1080, its work area leaves 40 pixels for a taskbar at the bottom.
  const int w = form_->Width(), h = form_->Height();
  struct Case {
    int top, left;
    int expectedTop, expectedLeft;
  } cases[] = {
      {5000, -3000, 1040 - h, 0},        // a monitor below and left of this one was unplugged
      {-900, 2500, 0, 1920 - w},         // above and right
      {300, 1920, 300, 1920 - w},        // just beyond the right edge
      {-50, 1800, -50, 1800},            // partly on screen: kept
      {1079, -w + 1, 1079, -w + 1},      // one pixel on screen: kept
      {200, 300, 200, 300},              // on screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + ", " + std::to_string(c.left));
    Stop();
    WriteBytes(dir_ / "config.ini",
               "[General]\nTop=" + std::to_string(c.top) + "\nLeft=" + std::to_string(c.left) + "\n");
    Start();
    EXPECT_EQ(form_->Top(), c.expectedTop);
    EXPECT_EQ(form_->Left(), c.expectedLeft);
  }
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenKeepsTheWindowOpen) {
  mkdir((dir_ / "config.ini").c_str(), 0755);  // refused even to root
  QueueCloseRequest(form_->Handle());
  screen_->Pump();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"Unable to write to " + Settings() + u".");
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(form_->Visible());
}

TEST_F(MainWindowTest, TheSkinManagerHoldsTheProgramsOwnSkin) {
  ASSERT_NE(form_->sSkinManager, nullptr);
  EXPECT_EQ(form_->sSkinManager->SkinName(), u"Dadidu (internal)");
  EXPECT_TRUE(form_->sSkinManager->ExtendedBorders());
  EXPECT_TRUE(form_->sSkinManager->Active());
  EXPECT_EQ(form_->sSkinManager->LastLoadError(), u"");
  EXPECT_NE(form_->sSkinManager->SkinInfo(), u"N/A");
}

TEST_F(MainWindowTest, ControlsThatGoAreForgottenByTheFinder) {
  form_->lblProgress->Free();
  EXPECT_EQ(form_->FileFinder->SStatusLabel(), nullptr);
}

}  // namespace
}  // namespace wt
