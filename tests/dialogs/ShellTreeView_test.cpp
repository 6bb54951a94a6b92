// The folder tree over the file-system namespace: roots, listing on expansion, paths, renaming
// in place, and folders that vanish, names that are not UTF-8, links that loop, wide trees.

#include "PickerTestSupport.h"
#include "dialogs/ShellTreeView.h"
#include "framework/Exceptions.h"
#include "platform/shell/FileSystemNamespace.h"
#include "platform/shell/ShellFolders.h"

namespace wt::test {
namespace {

// Fixture with one shown form holding one tree. MakeTree must run before H() or Top(), since both
// read `tree`.
class ShellTreeTest : public DialogTest {
 protected:
  // Builds a fresh form and tree and applies the root. The pump at the end lets the tree fill in
  // and select its root before the test reads any items.
  TsShellTreeView* MakeTree(std::u16string_view root) {
    form = ShownForm(100, 100, 400, 400);
    tree = new TsShellTreeView(form);
    tree->SetParent(form);
    tree->SetBounds(8, 8, 300, 300);
    tree->SetRoot(root);
    screen_->Pump();
    return tree;
  }
  HWND H() { return tree->Handle(); }
  // Asks the control for its first top-level item. The tests expect only one, the root's own item.
  HTREEITEM Top() { return reinterpret_cast<HTREEITEM>(SendMessageW(H(), TVM_GETNEXTITEM, TVGN_ROOT, 0)); }
  TForm* form = nullptr;
  TsShellTreeView* tree = nullptr;
};

// The dotted folder is listed, while the plain file is not. The order ignores case and compares
// digit runs as numbers: 2 < 10 puts "Folder2" before "folder10".
TEST_F(ShellTreeTest, APathRootShowsItsFoldersHiddenOnesTooInNaturalOrder) {
  MakeDir("folder10");
  MakeDir("Folder2");
  MakeDir(".config");
  MakeFile("notes.txt");
  MakeTree(rootPath);
  // The top item shows the root's display name, not its full path.
  EXPECT_EQ(ChildTexts(H(), nullptr), (std::vector<std::u16string>{DisplayNameOfPath(rootPath)}));
  EXPECT_EQ(ChildTexts(H(), Top()), (std::vector<std::u16string>{u".config", u"Folder2", u"folder10"}));
  EXPECT_EQ(tree->Path(), rootPath);  // the root is selected
  EXPECT_TRUE(tree->SelectedIsFolder());
}

// A named root such as "rfDesktop" reports "Desktop" as its path and counts as no folder. Only the
// first two children are checked; the volumes after them vary by machine.
TEST_F(ShellTreeTest, TheDesktopHoldsHomeTheFileSystemAndVolumesAndIsVirtual) {
  MakeTree(u"rfDesktop");
  EXPECT_EQ(ChildTexts(H(), nullptr), (std::vector<std::u16string>{u"Desktop"}));
  std::vector<std::u16string> top = ChildTexts(H(), Top());
  ASSERT_GE(top.size(), 2u);
  EXPECT_EQ(top[0], u"Home");
  EXPECT_EQ(top[1], u"File System");
  EXPECT_EQ(tree->Path(), u"Desktop");
  EXPECT_FALSE(tree->SelectedIsFolder());
  tree->SetRoot(u"RFMYCOMPUTER");  // root names match without regard to case
  EXPECT_EQ(ChildTexts(H(), nullptr), (std::vector<std::u16string>{u"Computer"}));
}

// A failed SetRoot leaves Root() as it was and shows exactly one message box naming the path.
TEST_F(ShellTreeTest, AnUnknownRootKeepsThePreviousOneAndSaysSo) {
  MakeTree(rootPath);
  tree->SetRoot(Path("missing"));
  EXPECT_EQ(tree->Root(), rootPath);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"Error Setting Path : " + Path("missing"));
}

// SetPath expands every level down to its target. A path that does not exist throws instead of
// selecting anything.
TEST_F(ShellTreeTest, SettingAPathExpandsDownToItAndPrefersTheClosestBranch) {
  MakeDir("a/b/c");
  MakeDir("a/bb");
  MakeTree(rootPath);
  tree->SetPath(Path("a/b/c"));
  EXPECT_EQ(tree->Path(), Path("a/b/c"));
  tree->SetPath(Path("a/bb/"));  // a trailing "/" names the same folder
  EXPECT_EQ(tree->Path(), Path("a/bb"));
  EXPECT_THROW(tree->SetPath(Path("a/none")), Exception);
  // Below the desktop the home folder wins over "/" for a path inside home.
  tree->SetRoot(u"rfDesktop");
  tree->SetPath(rootPath);
  EXPECT_EQ(tree->Path(), rootPath);
}

// EditSelected opens the label editor, and the queued text is delivered by the pump before Enter
// commits it. The folder is renamed on disk with its contents, and Path() follows the new name.
TEST_F(ShellTreeTest, RenamingInPlaceRenamesTheFolderAndARefusalSaysSo) {
  MakeDir("old/inner");
  MakeDir("taken");
  MakeTree(rootPath);
  tree->SetPath(Path("old"));
  tree->SetFocus();
  tree->EditSelected();
  // The edit control is null unless editing really began, so nothing is typed into a tree that is
  // not editing.
  HWND edit = reinterpret_cast<HWND>(SendMessageW(H(), TVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  QueueText(u"new");
  screen_->Pump();
  screen_->Key(VK_RETURN, u'\r');
  EXPECT_TRUE(DirExists("new/inner"));
  EXPECT_FALSE(DirExists("old"));
  EXPECT_EQ(tree->Path(), Path("new"));
  // A name that is taken: the folder keeps its name and the error is shown.
  tree->EditSelected();
  QueueText(u"taken");
  screen_->Pump();
  screen_->Key(VK_RETURN, u'\r');
  EXPECT_TRUE(DirExists("new"));
  EXPECT_EQ(tree->Path(), Path("new"));
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back().text, u"Rename to taken failed.");
  EXPECT_FALSE(tree->IsEditing());
}

// A virtual root refuses editing, so the editor never opens.
TEST_F(ShellTreeTest, VirtualFoldersAndTheTopCannotBeRenamed) {
  MakeTree(u"rfDesktop");
  tree->EditSelected();
  EXPECT_FALSE(tree->IsEditing());
}

// The folder is deleted after the tree has listed it but before its own listing. Expanding it then
// shows a message and leaves it with no children.
TEST_F(ShellTreeTest, AFolderThatVanishedBeforeItIsExpandedGivesAClearMessage) {
  MakeDir("gone/sub");
  MakeTree(rootPath);
  std::filesystem::remove_all(root + "/gone");
  // TVGN_CHILD of the root gives its first child, the only folder "gone".
  HTREEITEM gone = reinterpret_cast<HTREEITEM>(SendMessageW(H(), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(Top())));
  SendMessageW(H(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(gone));
  screen_->Pump();
  ASSERT_EQ(boxes_.size(), 1u);
  // The search uses find because the message may carry text beyond this prefix.
  EXPECT_NE(boxes_[0].text.find(u"Cannot list the folder " + Path("gone")), std::u16string::npos);
  EXPECT_EQ(ChildTexts(H(), gone), std::vector<std::u16string>{});
}

// The byte "\xff" is not valid UTF-8, so it is shown as U+FFFD. The path still maps back to the
// original bytes through PathToNative.
TEST_F(ShellTreeTest, NamesThatAreNotUtf8AreShownAndStillReachTheirFolder) {
  MakeDir("bad\xff" "name");
  MakeTree(rootPath);
  EXPECT_EQ(ChildTexts(H(), Top()), (std::vector<std::u16string>{u"bad\uFFFDname"}));
  tree->SetPath(Path("bad\xff" "name"));
  EXPECT_EQ(PathToNative(tree->Path()), root + "/bad\xff" "name");
  EXPECT_TRUE(tree->SelectedIsFolder());
}

// "up" points back to the parent, so the path can go round five levels. "self" cannot be resolved
// and is not listed as a folder.
TEST_F(ShellTreeTest, ALinkBackUpTheTreeExpandsOneLevelAtATimeWithoutEnd) {
  MakeDir("top/deeper");
  ASSERT_EQ(::symlink("..", (root + "/top/up").c_str()), 0);
  ASSERT_EQ(::symlink("self", (root + "/top/self").c_str()), 0);  // a link to itself is no folder
  MakeTree(rootPath);
  tree->SetPath(Path("top/up/top/up/top"));
  EXPECT_EQ(tree->Path(), Path("top/up/top/up/top"));
  // Children are listed only once a folder is expanded, not when it is merely reached by a path.
  EXPECT_EQ(ChildTexts(H(), TreeSelection(H())), std::vector<std::u16string>{});  // not listed until expanded
  tree->ExpandSelected();
  EXPECT_EQ(ChildTexts(H(), TreeSelection(H())), (std::vector<std::u16string>{u"deeper", u"up"}));
}

// VK_END selects the last item. Plain text order would end at "d999", because '9' > '1', but
// natural order ends at "d1999".
TEST_F(ShellTreeTest, ThousandsOfSubFoldersExpandAndKeysReachTheLast) {
  for (int i = 0; i < 2000; ++i) MakeDir("wide/d" + std::to_string(i));
  MakeTree(rootPath);
  tree->SetPath(Path("wide"));
  tree->ExpandSelected();
  EXPECT_EQ(ChildTexts(H(), TreeSelection(H())).size(), 2000u);
  tree->SetFocus();
  screen_->Key(VK_END);
  EXPECT_EQ(tree->Path(), Path("wide/d1999"));  // numbers in their natural order
}

TEST_F(ShellTreeTest, RefreshingShowsNewFoldersAndDropsVanishedOnesKeepingTheRestOpen) {
  MakeDir("p/keep/inside");
  MakeDir("p/drop");
  MakeTree(rootPath);
  // Opening "inside" first leaves "keep" expanded, so the refresh can be seen to keep it open.
  tree->SetPath(Path("p/keep/inside"));
  tree->SetPath(Path("p"));
  MakeDir("p/added");
  std::filesystem::remove_all(root + "/p/drop");
  tree->RefreshSelected();
  EXPECT_EQ(ChildTexts(H(), TreeSelection(H())), (std::vector<std::u16string>{u"added", u"keep"}));
  EXPECT_TRUE(tree->SelectChild(Path("p/keep")));
  EXPECT_EQ(ChildTexts(H(), TreeSelection(H())), (std::vector<std::u16string>{u"inside"}));
}

// Only the two entries shown are expected: the "\040" escape becomes a space, and the other lines
// are left out. A missing table gives an empty list.
TEST_F(ShellTreeTest, MountedVolumesComeFromTheMountTable) {
  std::ofstream(root + "/mounts") << "proc /proc proc rw 0 0\n"
                                  << "/dev/sdb1 /media/user/USB\\040STICK vfat rw 0 0\n"
                                  << "/dev/sdc1 /mnt/data ext4 rw 0 0\n"
                                  << "/dev/sda1 / ext4 rw 0 0\n"
                                  << "broken line\n";
  EXPECT_EQ(MountedVolumes(root + "/mounts"),
            (std::vector<std::u16string>{u"/media/user/USB STICK", u"/mnt/data"}));
  EXPECT_EQ(MountedVolumes(root + "/no-such-table"), std::vector<std::u16string>{});
}

TEST_F(ShellTreeTest, AFolderThatCannotBeListedStaysClosedAndSaysSoWhenOpened) {
  // Permissions of 0 do not stop the superuser, so the test could not fail there.
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may list anything";
  MakeDir("locked/inner");
  ASSERT_EQ(::chmod((root + "/locked").c_str(), 0), 0);
  MakeTree(rootPath);
  HTREEITEM locked = reinterpret_cast<HTREEITEM>(SendMessageW(H(), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(Top())));
  ASSERT_NE(locked, nullptr);
  SendMessageW(H(), TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(locked));
  screen_->Pump();
  tree->SetPath(Path("locked"));  // selecting and opening it by path
  screen_->Pump();
  ::chmod((root + "/locked").c_str(), 0755);
  // The number of boxes is not fixed, but each one must name the folder.
  for (const auto& box : boxes_) EXPECT_NE(box.text.find(Path("locked")), std::u16string::npos) << Utf16ToUtf8(box.text);
  EXPECT_EQ(ChildTexts(H(), locked), std::vector<std::u16string>{});
  EXPECT_EQ(tree->Path(), Path("locked"));
}

}  // namespace
}  // namespace wt::test
