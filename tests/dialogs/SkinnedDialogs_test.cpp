// The platform's message boxes and open-file dialog in the skin: the look in snapshots, the
// keyboard and the mouse unchanged.

#include <filesystem>
#include <fstream>

#include "DialogTestSupport.h"
#include "dialogs/AcProvider.h"
#include "dialogs/SkinMessageBox.h"
#include "platform/shell/OpenFileDialog.h"
#include "platform/user/MessageBox.h"
#include "skin/frame/SectionColors.h"

namespace wt::test {
namespace {

class SkinnedDialogLookTest : public SkinnedDialogTest {
 protected:
  void SetUp() override {
    screen_options.width = 640;
    screen_options.height = 480;
    SkinnedDialogTest::SetUp();
  }
};

TEST_F(SkinnedDialogLookTest, SnapshotsOfEveryMessageBoxKind) {
  struct Shot {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* file;
    const char16_t* text;
  };
  const Shot shots[] = {
      {mtError, {mbOK}, "skin-msgbox-error.png", u"Unable to write to /home/user/wendtext/config.ini."},
      {mtWarning, {mbYes, mbNo, mbCancel}, "skin-msgbox-warning.png", u"The file has changed. Convert it anyway?"},
      {mtInformation, {mbOK}, "skin-msgbox-information.png", u"Please select the folder first."},
      {mtConfirmation, {mbYes, mbNo}, "skin-msgbox-confirmation.png", u"Convert every file of the folder?"},
  };
  SectionColors dialog = ReadSectionColors(manager, u"DIALOG");
  for (const Shot& s : shots) {
    COLORREF strip = 0;
    ModalScript script({
        [&] {
          HWND box = GetActiveWindow();
          RECT c;
          GetClientRect(box, &c);
          strip = PixelAt(box, 3, c.bottom - 3);
          EXPECT_EQ(screen->SaveWindowPng(box, SnapshotPath(s.file)), u"");
        },
        [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
        [] { QueueKeyPress(VK_RETURN, u'\r'); },  // boxes without a way out take Enter
    });
    sMessageDlg(s.text, s.type, s.buttons);
    EXPECT_EQ(strip, dialog.color) << s.file;
  }
}

TEST_F(SkinnedDialogLookTest, DressedBoxAnswersKeysAndClicksAsBefore) {
  {
    ModalScript script({[] { QueueKeyPress(VK_TAB, u'\t'); }, [] { QueueKeyPress(VK_RETURN, u'\r'); }});
    EXPECT_EQ(sMessageDlg(u"Sure?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}), IDNO) << "Tab moves on, Enter presses";
  }
  {
    ModalScript script({[] { QueueKey(VK_MENU, true); QueueText(u"y"); QueueKey(VK_MENU, false); }});
    EXPECT_EQ(sMessageDlg(u"Sure?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}), IDYES) << "Alt+mnemonic";
  }
  {
    ModalScript script({[] { QueueKeyPress(VK_ESCAPE, 0x1B); }});
    EXPECT_EQ(sMessageDlg(u"Go on?", mtWarning, TMsgDlgButtons{mbOK, mbCancel}), IDCANCEL) << "Escape";
  }
  {
    ModalScript script({[] { QueueClick(CentreOf(GetDlgItem(GetActiveWindow(), IDCANCEL))); }});
    EXPECT_EQ(sMessageDlg(u"Go on?", mtWarning, TMsgDlgButtons{mbOK, mbCancel}), IDCANCEL) << "a click";
  }
}

TEST_F(SkinnedDialogLookTest, OpenFileDialogIsDressedAndSnapshot) {
  namespace fs = std::filesystem;
  // A fixed place, so the snapshot shows the same path on every run; runs that meet there write
  // the same files, and it is left for the next run.
  fs::path root = fs::temp_directory_path() / "wendtext-open-dialog-sample";
  fs::create_directories(root / "drafts");
  for (const char* name : {"notes.txt", "index.html", "style.css"}) std::ofstream(root / name) << "x";
  std::string native = root.string() + "/";
  std::u16string folder(native.begin(), native.end());
  OpenFileRequest r;
  r.title = u"Open file to convert";
  r.filter = u"Supported Files|*.txt;*.html;*.htm;*.php;*.js;*.css;*.asp;*.aspx;*.xml;";
  r.initialDir = folder;
  size_t dressed = 0;
  ModalScript script({
      [&] {
        HWND dlg = GetActiveWindow();
        TacProvider* p = ProviderOfWindow(dlg);
        ASSERT_NE(p, nullptr);
        dressed = p->ChildAdapters().size();
        EXPECT_EQ(screen->SaveWindowPng(dlg, SnapshotPath("skin-open-dialog.png")), u"");
      },
      [] { QueueText(u"notes.txt"); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  ASSERT_TRUE(RunOpenFileDialog(nullptr, &r));
  EXPECT_GE(dressed, 10u) << "labels, edits, buttons, list and combo box";
  EXPECT_EQ(r.fileName, folder + u"notes.txt");
}

}  // namespace
}  // namespace wt::test
