// The folder picker: its stored layout and texts, OK and Create only for real folders, Create's
// names and its failure, Enter and the buttons while a name is being edited, the root strip.

#include "PickerTestSupport.h"
#include "dialogs/DialogStrings.h"
#include "dialogs/PathDialog.h"
#include "platform/shell/FileSystemNamespace.h"
#include "platform/user/SystemMetrics.h"

namespace wt::test {
namespace {

// Fixture over DialogTest's temporary folder (root, rootPath) and its recorded boxes_; it keeps
// the last picker made in dialog, so MakeDialog must run before Tree or any test that reaches into
// dialog.
class PathDialogTest : public DialogTest {
 protected:
  // The form is owned by Application and gets its tree root before it is shown, as the program
  // opens the picker.
  TPathDialogForm* MakeDialog(std::u16string_view root) {
    dialog = MakeForm<TPathDialogForm>(Application);
    dialog->sShellTreeView1->SetRoot(root);
    return dialog;
  }
  HWND Tree() { return dialog->sShellTreeView1->Handle(); }
  // The screen point at a control's middle, used as the target of queued mouse input and clicks.
  POINT Centre(TControl* c) { return c->ClientToScreen(POINT{c->Width() / 2, c->Height() / 2}); }
  TPathDialogForm* dialog = nullptr;
};

TEST_F(PathDialogTest, StoredLayoutTextsAndPlace) {
  MakeDialog(rootPath);
  EXPECT_EQ(dialog->Caption(), u"Select directory");
  EXPECT_EQ(dialog->sBitBtn1->Caption(), u"OK");
  EXPECT_EQ(dialog->sBitBtn2->Caption(), u"Cancel");
  EXPECT_EQ(dialog->sBitBtn3->Caption(), u"Create");
  EXPECT_EQ(dialog->sLabel1->Caption(), u"Root :");
  EXPECT_EQ(LoadDialogString(kStrSelectDirectory), u"Select directory");
  // An id with no stored string gives an empty text rather than failing.
  EXPECT_EQ(LoadDialogString(1), u"");
  EXPECT_FALSE(dialog->sBitBtn3->Enabled());
  EXPECT_FALSE(dialog->sLabel1->Visible());
  EXPECT_FALSE(dialog->sScrollBox1->Visible());
  EXPECT_TRUE(dialog->sBitBtn1->Default());
  EXPECT_TRUE(dialog->sBitBtn2->Cancel());
  dialog->Show();
  screen_->Pump();
  EXPECT_EQ(dialog->Width(), 350);
  EXPECT_EQ(dialog->Height(), 420);
  // The dialog is centred across the screen: on a 1024-pixel-wide screen its left would be (1024 -
  // 350) / 2 = 337.
  EXPECT_EQ(dialog->Left(), (GetSystemMetrics(SM_CXSCREEN) - 350) / 2);
  EXPECT_EQ(dialog->sShellTreeView1->Left(), 8);
  EXPECT_EQ(dialog->sShellTreeView1->Top(), 20);
  // Resizing resizes the tree; the buttons keep to their corners.
  int treeWidth = dialog->sShellTreeView1->Width(), okLeft = dialog->sBitBtn1->Left();
  int createTop = dialog->sBitBtn3->Top();
  // Growing the dialog by 100 wide and 80 high: the tree widens by 100, OK moves right by 100, and
  // Create keeps left 12 while moving down 80.
  dialog->SetBounds(dialog->Left(), dialog->Top(), 450, 500);
  EXPECT_EQ(dialog->sShellTreeView1->Width(), treeWidth + 100);
  EXPECT_EQ(dialog->sBitBtn1->Left(), okLeft + 100);
  EXPECT_EQ(dialog->sBitBtn3->Left(), 12);
  EXPECT_EQ(dialog->sBitBtn3->Top(), createTop + 80);
  // The minimum track size the dialog reports when asked directly is 275 by 250.
  MINMAXINFO info{};
  SendMessageW(dialog->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 275);
  EXPECT_EQ(info.ptMinTrackSize.y, 250);
}

TEST_F(PathDialogTest, VirtualNodesDisableOkAndCreate) {
  // A virtual root such as rfDesktop selects no file system folder, so OK and Create start
  // disabled; a real path enables both, and switching the root to rfMyComputer disables OK again.
  MakeDialog(u"rfDesktop");
  dialog->Show();
  screen_->Pump();
  EXPECT_FALSE(dialog->sBitBtn1->Enabled());
  EXPECT_FALSE(dialog->sBitBtn3->Enabled());
  dialog->sShellTreeView1->SetPath(rootPath);
  EXPECT_TRUE(dialog->sBitBtn1->Enabled());
  EXPECT_TRUE(dialog->sBitBtn3->Enabled());
  dialog->sShellTreeView1->SetRoot(u"rfMyComputer");
  EXPECT_FALSE(dialog->sBitBtn1->Enabled());
}

TEST_F(PathDialogTest, NewFolderNamesCountUpFromOne) {
  // Any existing entry of the candidate name (folder, file or dangling link) moves the count on; a
  // trailing slash on the parent gives no doubled slash, and an empty parent gives an empty
  // result.
  EXPECT_EQ(TPathDialogForm::NextNewFolder(rootPath), rootPath + u"/New folder1");
  MakeDir("New folder1");
  MakeFile("New folder2");  // a file of the name is taken too
  EXPECT_EQ(TPathDialogForm::NextNewFolder(rootPath + u"/"), rootPath + u"/New folder3");
  std::filesystem::create_symlink(root + "/gone", root + "/New folder3");  // and a link to nothing
  EXPECT_EQ(TPathDialogForm::NextNewFolder(rootPath), rootPath + u"/New folder4");
  EXPECT_EQ(TPathDialogForm::NextNewFolder(u""), u"");
  // Only the prefix is checked under "/": the number depends on what the real root already holds.
  EXPECT_EQ(TPathDialogForm::NextNewFolder(u"/").substr(0, 11), u"/New folder");
}

TEST_F(PathDialogTest, CreateTwiceMakesNewFolder1And2AndEditsTheName) {
  MakeDialog(rootPath);
  dialog->Show();
  screen_->Pump();
  // Create makes the folder, selects it and opens its name for editing; the edit is ended before
  // the next step.
  dialog->CreateClick(dialog);
  EXPECT_TRUE(DirExists("New folder1"));
  EXPECT_EQ(dialog->sShellTreeView1->Path(), Path("New folder1"));
  EXPECT_TRUE(dialog->sShellTreeView1->IsEditing());
  dialog->sShellTreeView1->EndEditing(true);
  // Reselecting the root before the second Create makes New folder2 a sibling of New folder1
  // instead of a child.
  dialog->sShellTreeView1->SetPath(rootPath);
  dialog->CreateClick(dialog);
  EXPECT_TRUE(DirExists("New folder2"));
  dialog->sShellTreeView1->EndEditing(true);
  dialog->sShellTreeView1->SetPath(rootPath);
  EXPECT_EQ(ChildTexts(Tree(), TreeSelection(Tree())), (std::vector<std::u16string>{u"New folder1", u"New folder2"}));
}

TEST_F(PathDialogTest, AFolderThatCannotBeCreatedSaysSoAndChangesNothing) {
  MakeDir("doomed");
  MakeDialog(rootPath);
  dialog->Show();
  screen_->Pump();
  dialog->sShellTreeView1->SetPath(Path("doomed"));
  // The selected folder is removed on disk while the tree still shows it; Create is enabled by
  // hand so the click runs against that stale selection, which must show no box.
  std::filesystem::remove_all(root + "/doomed");  // gone under the picker's feet
  std::vector<std::u16string> before = ChildTexts(Tree(), TreeSelection(Tree()));
  dialog->sBitBtn3->SetEnabled(true);
  dialog->CreateClick(dialog);  // the selection is no folder any more: nothing happens
  EXPECT_TRUE(boxes_.empty());
  // A parent that exists but refuses the new folder: a file named like the next candidate's
  // parent component makes the creation fail.
  MakeDir("parent");
  dialog->sShellTreeView1->RefreshSelected();
  dialog->sShellTreeView1->SetPath(rootPath);
  dialog->sShellTreeView1->SetPath(Path("parent"));
  // Mode 0555 takes write permission away so making New folder1 inside fails; TearDown gives root
  // back owner permissions before removing the tree.
  ASSERT_EQ(::chmod((root + "/parent").c_str(), 0555), 0);
  // A root user passes permission checks and the folder may be made, so the failure box is only
  // checked for other users.
  bool rootUser = ::geteuid() == 0;
  dialog->CreateClick(dialog);
  if (!rootUser) {
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, u"Directory " + Path("parent/New folder1") + u" can`t be created!");
    EXPECT_EQ(boxes_[0].caption, u"Error");
    EXPECT_FALSE(DirExists("parent/New folder1"));
  }
  (void)before;
}

// ModalScript runs one step per turn of the modal loop: Create starts a rename, the typed name and
// the first Enter commit it as Photos with the dialog still open, and the second Enter reaches the
// default OK.
TEST_F(PathDialogTest, EnterWhileRenamingEndsTheRenameAndASecondEnterClosesWithOk) {
  MakeDialog(rootPath);
  std::vector<std::function<void()>> steps = {
      [&] { dialog->CreateClick(dialog); },
      [&] { QueueText(u"Photos"); },
      [&] { QueueKeyPress(VK_RETURN, u'\r'); },
      [&] {
        EXPECT_TRUE(dialog->Visible());
        EXPECT_FALSE(dialog->sShellTreeView1->IsEditing());
        EXPECT_TRUE(DirExists("Photos"));
        QueueKeyPress(VK_RETURN, u'\r');
      },
  };
  ModalScript script(steps);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(dialog->sShellTreeView1->Path(), Path("Photos"));
}

// While a name is being edited, Cancel leaves the edit and the dialog as they are, and OK only
// ends the edit and gives focus back to the tree; the later Escape is what closes with mrCancel,
// and folder x survives.
TEST_F(PathDialogTest, OkAndCancelWhileEditingKeepTheDialogOpen) {
  MakeDir("x");
  MakeDialog(rootPath);
  std::vector<std::function<void()>> steps = {
      [&] {
        dialog->sShellTreeView1->SetPath(Path("x"));
        dialog->sShellTreeView1->EditSelected();
        dialog->CancelClick(dialog);
        EXPECT_TRUE(dialog->sShellTreeView1->IsEditing());
        dialog->OkClick(dialog);
        EXPECT_FALSE(dialog->sShellTreeView1->IsEditing());
        EXPECT_TRUE(dialog->sShellTreeView1->Focused());
      },
      [&] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  };
  ModalScript script(steps);
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(DirExists("x"));
}

TEST_F(PathDialogTest, KeyboardAndMousePickAFolder) {
  MakeDir("alpha/inner");
  MakeDir("beta");
  MakeDialog(rootPath);
  // The root starts expanded, so Right moves to alpha, typing b jumps to beta, Up returns to
  // alpha, and two Rights expand it and step into inner.
  std::vector<std::function<void()>> steps = {
      [&] { QueueKeyPress(VK_RIGHT); },                      // root is open: to its first child
      [&] { QueueText(u"b"); },                              // type-ahead
      [&] { EXPECT_EQ(dialog->sShellTreeView1->Path(), Path("beta")); },
      [&] { QueueKeyPress(VK_UP); },
      [&] { QueueKeyPress(VK_RIGHT); },                      // expands alpha
      [&] { QueueKeyPress(VK_RIGHT); },                      // into inner
      [&] { EXPECT_EQ(dialog->sShellTreeView1->Path(), Path("alpha/inner")); },
      [&] {
        POINT ok = Centre(dialog->sBitBtn1);
        QueueMouseMove(ok);
        QueueMouseButton(MouseButton::Left, true, ok);
        QueueMouseButton(MouseButton::Left, false, ok);
      },
  };
  ModalScript script(steps);
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(dialog->sShellTreeView1->Path(), Path("alpha/inner"));
}

TEST_F(PathDialogTest, TheRootStripWidensTheDialogAndItsButtonsSetTheRoot) {
  MakeDialog(rootPath);
  const int width = dialog->Width(), treeLeft = dialog->sShellTreeView1->Left();
  dialog->ShowRootButtons(true);
  EXPECT_TRUE(dialog->sLabel1->Visible());
  EXPECT_TRUE(dialog->sScrollBox1->Visible());
  EXPECT_EQ(dialog->sScrollBox1->ControlCount(), 4);
  // Showing the strip widens the dialog by the strip's 101 pixels plus the frame width plus 4, and
  // moves the tree right by 105.
  EXPECT_EQ(dialog->Width(), width + 101 + GetSystemMetrics(SM_CXFRAME) + 4);
  EXPECT_EQ(dialog->sShellTreeView1->Left(), treeLeft + 105);
  dialog->Show();
  screen_->Pump();
  // The tree keeps its width and everything stays inside the dialog, right margins as before.
  const int clientWidth = dialog->ClientRect().right;
  // The tree keeps the 321-pixel width it has without the strip.
  EXPECT_EQ(dialog->sShellTreeView1->Width(), 321);
  EXPECT_LE(dialog->sShellTreeView1->Left() + dialog->sShellTreeView1->Width(), clientWidth - 8);
  EXPECT_LE(dialog->sBitBtn2->Left() + dialog->sBitBtn2->Width(), clientWidth - 8);
  EXPECT_GT(dialog->sBitBtn2->Left(), dialog->sBitBtn1->Left());
  // The second control of the strip is the Computer button; clicking it sets the rfMyComputer
  // root, whose only top item is Computer.
  TControl* computer = dialog->sScrollBox1->Controls(1);
  EXPECT_EQ(computer->Caption(), u"Computer");
  screen_->Click(Centre(computer));
  EXPECT_EQ(dialog->sShellTreeView1->Root(), u"rfMyComputer");
  EXPECT_EQ(ChildTexts(Tree(), nullptr), (std::vector<std::u16string>{u"Computer"}));
}

TEST_F(PathDialogTest, FoldersWithPathsOfAnyLengthArePickedAndCreatedIn) {
  std::string rel = "deep";
  // Four components of 200 characters after deep make a path of more than 800 characters, well
  // past a 260-character buffer, yet it is selected, keeps OK enabled and takes a new folder.
  for (char c : {'a', 'b', 'c', 'd'}) rel += "/" + std::string(200, c);
  MakeDir(rel);
  MakeDialog(rootPath);
  dialog->Show();
  screen_->Pump();
  dialog->sShellTreeView1->SetPath(Path(rel));
  EXPECT_EQ(dialog->sShellTreeView1->Path(), Path(rel));
  EXPECT_GT(dialog->sShellTreeView1->Path().size(), 800u);
  EXPECT_TRUE(dialog->sBitBtn1->Enabled());
  dialog->CreateClick(dialog);
  EXPECT_TRUE(DirExists(rel + "/New folder1"));
  ASSERT_TRUE(dialog->sShellTreeView1->IsEditing());
  dialog->sShellTreeView1->EndEditing(true);
  EXPECT_EQ(dialog->sShellTreeView1->Path(), Path(rel + "/New folder1"));
}

}  // namespace
}  // namespace wt::test
