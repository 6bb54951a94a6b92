/*
 * Drives the modal open-file dialog and the folder chooser with ModalScript. Its steps run while
 * the dialog is open, queue keystrokes or read controls, and finally end the dialog.
 * RunOpenFileDialog and RunFolderChooser return whether a choice was made and leave it in the
 * request. The fixture makes a file of a listed type and one of an unlisted type, a hidden file
 * and a subfolder, so the list's filtering can be checked. The Snapshot tests save images of the
 * dialogs to the docs path.
 */
#include "ShellTestSupport.h"
#include "platform/shell/FolderChooser.h"
#include "platform/shell/OpenFileDialog.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/DialogManager.h"

namespace wt::test {
namespace {

class OpenDialogTest : public ShellTest {
 protected:
  void SetUp() override {
    // The base SetUp must run first so that the root exists before files are made in it.
    ShellTest::SetUp();
    MakeFile("a.txt");
    MakeFile("b.png");
    MakeFile(".hidden.txt");
    MakeDir("sub");
    MakeFile("sub/deep.txt");
    MakeFile("sub/deep.png");
  }
  OpenFileRequest Request() {
    OpenFileRequest r;
    r.title = u"Open file to convert";
    // A single filter entry with text-like patterns, so .png files stay out of the list.
    r.filter = u"Supported Files|*.txt;*.html;*.htm;*.php;*.js;*.css;*.asp;*.aspx;*.xml;";
    r.initialDir = rootPath;
    return r;
  }
  // Reads each list item by first asking for its length and then filling a string of that size.
  static std::vector<std::u16string> ListNames(HWND dlg) {
    HWND list = GetDlgItem(dlg, kOpenDialogListId);
    std::vector<std::u16string> out;
    int n = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::u16string t(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), u'\0');
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
      out.push_back(t);
    }
    return out;
  }
};

// Typing a folder name and pressing Enter opens the folder instead of ending the dialog. The file
// name typed next returns its full path.
TEST_F(OpenDialogTest, TypingAFolderThenAFileReturnsItsPath) {
  std::vector<std::u16string> firstList, secondList;
  ModalScript script({
      [&] {
        // The first step runs once the dialog is active, so its title and first list can be read.
        HWND dlg = GetActiveWindow();
        EXPECT_EQ(GetWindowTextString(dlg), u"Open file to convert");
        firstList = ListNames(dlg);
      },
      [] { QueueText(u"sub"); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
      [&] { secondList = ListNames(GetActiveWindow()); },
      [] { QueueText(u"deep.txt"); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  OpenFileRequest r = Request();
  ASSERT_TRUE(RunOpenFileDialog(owner, &r));
  EXPECT_EQ(r.fileName, Path("sub/deep.txt"));
  // Folders first; files of other types and hidden files are not listed.
  EXPECT_EQ(firstList, (std::vector<std::u16string>{u"sub", u"a.txt"}));
  EXPECT_EQ(secondList, (std::vector<std::u16string>{u"deep.txt"}));
}

// Focus starts in the name field. Tab moves to the type combo, and two Shift+Tabs pass back
// through the name field to the list.
TEST_F(OpenDialogTest, ListKeyboardWalkIntoAFolderAndChooseAFile) {
  ModalScript script({
      [] { QueueKeyPress(VK_TAB, u'\t'); },              // file name -> type combo
      [] {
        // Shift+Tab back to the list through the name field.
        QueueKey(VK_SHIFT, true);
        QueueKeyPress(VK_TAB, u'\t');
        QueueKeyPress(VK_TAB, u'\t');
        QueueKey(VK_SHIFT, false);
      },
      [&] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), kOpenDialogListId); },
      [] { QueueKeyPress(VK_HOME); },                    // "sub"
      [] { QueueKeyPress(VK_RETURN, u'\r'); },           // opens it
      [] { QueueKeyPress(VK_HOME); },                    // "deep.txt"
      [] { QueueKeyPress(VK_RETURN, u'\r'); },           // chooses it
  });
  OpenFileRequest r = Request();
  ASSERT_TRUE(RunOpenFileDialog(owner, &r));
  EXPECT_EQ(r.fileName, Path("sub/deep.txt"));
}

// Clicking Up returns to the parent, which the path field shows. A full path is accepted even when
// its type is not in the filter.
TEST_F(OpenDialogTest, UpButtonAndAbsolutePathsMoveAround) {
  ModalScript script({
      [] { QueueText(u"sub"); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
      [&] { SendMessageW(GetDlgItem(GetActiveWindow(), kOpenDialogUpId), BM_CLICK, 0, 0); },
      [&] { EXPECT_EQ(GetDlgItemTextString(GetActiveWindow(), kOpenDialogPathId), rootPath); },
      [&] { QueueText(Path("sub/deep.png")); },  // any file can be typed, whatever its type
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  OpenFileRequest r = Request();
  ASSERT_TRUE(RunOpenFileDialog(owner, &r));
  EXPECT_EQ(r.fileName, Path("sub/deep.png"));
}

// A missing file brings up a message box. Enter closes it and returns to the dialog, and Escape
// then cancels.
TEST_F(OpenDialogTest, MissingFileIsRefusedWithAMessageAndCancelReturnsNothing) {
  bool sawMessage = false;
  ModalScript script({
      [] { QueueText(u"nothere.txt"); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
      [&] {
        HWND box = GetActiveWindow();
        // The message text is read from the box's static control by its id.
        sawMessage = GetDlgItemTextString(box, 0xFFFF).find(u"File not found.") != std::u16string::npos;
        QueueKeyPress(VK_RETURN, u'\r');
      },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  OpenFileRequest r = Request();
  EXPECT_FALSE(RunOpenFileDialog(owner, &r));
  EXPECT_TRUE(sawMessage);
  // The owner must be enabled again once the modal dialog ends.
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// One Shift+Tab from the name field reaches the list, and End selects the last item. The chosen
// path keeps the raw Latin-1 byte.
TEST_F(OpenDialogTest, FileWhoseNameIsNotUtf8CanBeChosenFromTheList) {
  std::string raw = "caf\xe9.txt";  // Latin-1 bytes, not UTF-8
  MakeFile(raw);
  ModalScript script({
      [] { QueueKey(VK_SHIFT, true); QueueKeyPress(VK_TAB, u'\t'); QueueKey(VK_SHIFT, false); },  // the list
      [] { QueueKeyPress(VK_END); },  // "a.txt", "caf?.txt": the last
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  OpenFileRequest r = Request();
  ASSERT_TRUE(RunOpenFileDialog(owner, &r));
  EXPECT_EQ(PathToNative(r.fileName), root + "/" + raw);
}

TEST_F(OpenDialogTest, Snapshot) {
  ModalScript script({
      [&] { EXPECT_EQ(screen->SaveWindowPng(GetActiveWindow(), DocsPath("controls-open-dialog.png")), u""); },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  OpenFileRequest r = Request();
  // A preset fileName fills the name field for the picture, and the cancelled result is ignored.
  r.fileName = u"a.txt";
  RunOpenFileDialog(owner, &r);
}

class FolderChooserTest : public ShellTest {};

// Only folders are listed, and "one" sorts before "zed", so Home selects it. A double-click
// notification opens it. Selecting a folder updates the path field, and Enter returns the selected
// folder.
TEST_F(FolderChooserTest, WalkDownAndUpThenChooseTheSelectedFolder) {
  MakeDir("one");
  MakeDir("one/two");
  MakeDir("zed");
  MakeFile("one/file.txt");
  ModalScript script({
      [] { QueueKeyPress(VK_HOME); },                                   // "one"
      [&] { SendMessageW(GetActiveWindow(), WM_COMMAND, MAKEWPARAM(kFolderChooserListId, LBN_DBLCLK), 0); },
      [&] { EXPECT_EQ(GetDlgItemTextString(GetActiveWindow(), kFolderChooserPathId), Path("one")); },
      [] { QueueKeyPress(VK_HOME); },                                   // "two" (files are not listed)
      [&] { EXPECT_EQ(GetDlgItemTextString(GetActiveWindow(), kFolderChooserPathId), Path("one/two")); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  FolderRequest r;
  r.folder = rootPath;
  ASSERT_TRUE(RunFolderChooser(owner, &r));
  EXPECT_EQ(r.folder, Path("one/two"));
}

TEST_F(FolderChooserTest, CancelKeepsTheFolderAndSnapshot) {
  MakeDir("Documents");
  MakeDir("Music");
  MakeDir("Projects");
  ModalScript script({
      [] { QueueKeyPress(VK_DOWN); },
      [&] { EXPECT_EQ(screen->SaveWindowPng(GetActiveWindow(), DocsPath("controls-folder-chooser.png")), u""); },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  FolderRequest r;
  r.folder = rootPath;
  // Escape returns false and leaves r.folder unchanged, even though Down had changed the
  // selection.
  EXPECT_FALSE(RunFolderChooser(owner, &r));
  EXPECT_EQ(r.folder, rootPath);
}

}  // namespace
}  // namespace wt::test
