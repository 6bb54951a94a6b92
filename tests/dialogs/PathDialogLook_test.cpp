// The folder picker as the program shows it, with its own skin: the tree in the colours of the
// skin's edits, and the picture of the picker in docs/.

#include <filesystem>
#include <unistd.h>

#include "DialogTestSupport.h"
#include "dialogs/PathDialog.h"
#include "framework/Color.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/TreeViewConstants.h"
#include "support/Snapshots.h"

namespace wt::test {
namespace {

class PathDialogLook : public SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    char pattern[] = "/tmp/wt-look-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    SkinnedDialogTest::TearDown();
  }
  std::string root_;
};

TEST_F(PathDialogLook, TheTreeWearsTheSkinsEditColoursAndThePictureIsTaken) {
  for (const char* dir : {"me/Documents", "me/Music", "me/Pictures/Holidays", "me/Projects/wendtext"})
    std::filesystem::create_directories(root_ + "/" + dir);
  auto* dialog = MakeForm<TPathDialogForm>(Application);
  dialog->sShellTreeView1->SetRoot(PathFromNative(root_ + "/me"));
  dialog->Show();
  dialog->sShellTreeView1->SetPath(PathFromNative(root_ + "/me/Projects/wendtext"));
  dialog->sShellTreeView1->SetFocus();
  screen->Pump();
  HWND tree = dialog->sShellTreeView1->Handle();
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETBKCOLOR, 0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(tree, TVM_GETTEXTCOLOR, 0, 0)), static_cast<COLORREF>(9013657));
  EXPECT_EQ(PixelAt(tree, 250, 250), RGB(0, 0, 0));  // below the last row: the tree's background
  PixelBitmap shot = screen->CaptureWindow(dialog->Handle());
  ASSERT_FALSE(shot.Empty());
  EXPECT_EQ(SavePngFile(shot, SnapshotPath("folder-picker.png")), u"");
}

}  // namespace
}  // namespace wt::test
