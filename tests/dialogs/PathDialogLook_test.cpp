// The folder picker as the program shows it, with its own skin: the tree in the colours of the
// skin's edits, and the picture of the picker in docs/.

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "DialogTestSupport.h"
#include "dialogs/PathDialog.h"
#include "dialogs/SkinWatch.h"
#include "framework/Dialogs.h"
#include "platform/user/MessageBox.h"
#include "support/QueuedInput.h"
#include "skin/controls/Panel.h"
#include "framework/Color.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/TreeViewConstants.h"
#include "platform/user/SystemMetrics.h"
#include "skin/frame/FrameSkinning.h"
#include "support/Snapshots.h"

namespace wt::test {
namespace {

class PathDialogLook : public SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    InstallFrameSkinning();  // the picker gets its skinned frame, as in the program
    char pattern[] = "/tmp/wt-look-XXXXXX";
    root_ = mkdtemp(pattern);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
    SkinnedDialogTest::TearDown();
  }
  // The dialog with its frame and shadow as the screen shows them.
  void SavePicture(TForm* dialog, const char* name) {
    screen->Pump();
    RECT r;
    GetWindowRect(dialog->Handle(), &r);
    InflateRect(&r, 24, 24);
    const PixelBitmap& all = screen->Screen();
    r.left = std::max<int>(r.left, 0);
    r.top = std::max<int>(r.top, 0);
    r.right = std::min<int>(r.right, all.Width());
    r.bottom = std::min<int>(r.bottom, all.Height());
    PixelBitmap shot(r.right - r.left, r.bottom - r.top);
    for (int y = 0; y < shot.Height(); ++y)
      for (int x = 0; x < shot.Width(); ++x) shot.Row32(y)[x] = all.Row32(r.top + y)[r.left + x] | 0xFF000000u;
    EXPECT_EQ(SavePngFile(shot, SnapshotPath(name)), u"");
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
  // The size grip in the skin: the dialog behind it, not the plain face, and the skin's grip
  // image in its corner.
  const RECT client = dialog->ClientRect();
  const int grip = GetSystemMetrics(SM_CXVSCROLL);
  const COLORREF behind = PixelAt(dialog->Handle(), client.right - 2, client.bottom - grip + 1);
  EXPECT_NE(behind, RGB(240, 240, 240));
  POINT corner{client.right - grip, client.bottom - grip};
  ClientToScreen(dialog->Handle(), &corner);
  int drawn = 0;
  for (int y = 0; y < grip; ++y)
    for (int x = 0; x < grip; ++x) drawn += screen->PixelAt(corner.x + x, corner.y + y) != behind;
  EXPECT_GT(drawn, 6) << "the grip image's dots";
  SavePicture(dialog, "folder-picker.png");
}


// The in-place rename edit wears the skin too: its field in the colours of the skin's edits
// (those of the tree), its border from the "EDIT" section's frame, nothing of the plain edit.
// The picker's caption bar holds only its title, centred: no application icon at its left as
// the main window has.
TEST_F(PathDialogLook, TheCaptionIsCentredWithoutAnIcon) {
  auto* dialog = MakeForm<TPathDialogForm>(Application);
  dialog->Show();
  screen->Pump();
  RECT window, client;
  GetWindowRect(dialog->Handle(), &window);
  GetClientRect(dialog->Handle(), &client);
  POINT client_top{0, 0};
  ClientToScreen(dialog->Handle(), &client_top);
  // Light pixels of the caption bar, left of the title buttons: the title's letters (and an icon,
  // were there one).
  int left = INT_MAX, right = INT_MIN;
  for (int y = window.top + 4; y < client_top.y; ++y) {
    for (int x = window.left + 4; x < window.right - 60; ++x) {
      const COLORREF c = screen->PixelAt(x, y);
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) > 3 * 150) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_LE(left, right) << "no caption text drawn";
  const int centre = (window.left + window.right) / 2;
  EXPECT_GT(left - window.left, 60) << "something is drawn at the caption's left";
  // Centred in the bar's room left of the close button, so a little left of the window's middle.
  EXPECT_NEAR((left + right) / 2, centre, 30);
  dialog->Release();
}

TEST_F(PathDialogLook, TheRenameEditIsDressedInTheSkin) {
  std::filesystem::create_directories(root_ + "/me/Holidays");
  auto* dialog = MakeForm<TPathDialogForm>(Application);
  dialog->sShellTreeView1->SetRoot(PathFromNative(root_ + "/me"));
  dialog->Show();
  dialog->sShellTreeView1->SetPath(PathFromNative(root_ + "/me/Holidays"));
  dialog->sShellTreeView1->SetFocus();
  dialog->sShellTreeView1->EditSelected();
  screen->Pump();
  HWND tree = dialog->sShellTreeView1->Handle();
  auto edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  SendMessageW(edit, EM_SETSEL, 0, 0);  // no selection: the field shows its own colour
  screen->Pump();
  RECT r;
  GetWindowRect(edit, &r);
  const COLORREF field = RGB(0, 0, 0), text = static_cast<COLORREF>(9013657);  // the skin's edits
  const int midX = (r.left + r.right) / 2, midY = (r.top + r.bottom) / 2;
  EXPECT_EQ(screen->PixelAt(r.right - 4, midY), field);
  // The frame is the section's rose ring, the same all round, with rounded corners that show the
  // tree behind them; the plain edit's border would be the system's black window frame.
  const COLORREF ring = screen->PixelAt(midX, r.top);
  EXPECT_NE(ring, RGB(0, 0, 0));
  EXPECT_NE(ring, GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(screen->PixelAt(midX, r.bottom - 1), ring);
  EXPECT_EQ(screen->PixelAt(r.left, midY), ring);
  EXPECT_EQ(screen->PixelAt(r.right - 1, midY), ring);
  EXPECT_EQ(screen->PixelAt(r.left, r.top), field);
  // The name is written in the skin's edit text colour.
  bool textSeen = false;
  for (int x = r.left + 1; x < r.right - 1; ++x)
    for (int y = r.top + 1; y < r.bottom - 1; ++y) textSeen = textSeen || screen->PixelAt(x, y) == text;
  EXPECT_TRUE(textSeen);
  // Enter ends the edit from inside the dressed edit's own messages; a second edit is dressed
  // again.
  screen->Key(VK_RETURN, u'\r');
  screen->Pump();
  EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0);
  EXPECT_EQ(dialog->sShellTreeView1->Path(), PathFromNative(root_ + "/me/Holidays"));
  dialog->sShellTreeView1->EditSelected();
  edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  screen->Pump();
  GetWindowRect(edit, &r);
  EXPECT_EQ(screen->PixelAt(midX, r.top), ring);
  SavePicture(dialog, "folder-picker-rename.png");
  dialog->sShellTreeView1->EndEditing(true);
}

// The picker opened on a folder (the tree's window made and walked down before the dialog
// shows) shows its tree as when it opens on nothing.
TEST_F(PathDialogLook, ATreeWalkedBeforeTheDialogShowsIsShown) {
  std::filesystem::create_directories(root_ + "/me/Music");
  auto* dialog = MakeForm<TPathDialogForm>(Application);
  dialog->sShellTreeView1->SetRoot(PathFromNative(root_));
  dialog->sShellTreeView1->SetPath(PathFromNative(root_ + "/me/Music"));
  dialog->Show();
  screen->Pump();
  HWND tree = dialog->sShellTreeView1->Handle();
  EXPECT_TRUE(IsWindowVisible(tree));
  EXPECT_EQ(PixelAt(tree, 250, 250), RGB(0, 0, 0));  // the tree's own background
  EXPECT_EQ(dialog->sShellTreeView1->Path(), PathFromNative(root_ + "/me/Music"));
}

// The root-button strip in the skin: the strip on "BAR", its buttons flat on it at rest and on
// the "TOOLBUTTON" faces under the mouse, captions in the section's text colour.
TEST_F(PathDialogLook, TheRootStripAndItsButtonsWearTheSkin) {
  auto* dialog = MakeForm<TPathDialogForm>(Application);
  dialog->ShowRootButtons(true);
  dialog->Show();
  screen->MoveMouse(POINT{5, 5});
  screen->Pump();
  TsPanel* strip = dialog->sScrollBox1;
  EXPECT_EQ(strip->SkinData().SkinSection(), u"BAR");
  HWND h = strip->Handle();
  TControl* computer = strip->Controls(1);
  const int x0 = computer->Left(), y0 = computer->Top();
  // At rest the button is flat: the strip shows through where no icon or caption is.
  const COLORREF rest = PixelAt(h, x0 + 4, y0 + 4);
  EXPECT_NE(rest, RGB(171, 171, 171)) << "the skin's bar, not the plain workspace colour";
  computer->SetVisible(false);
  EXPECT_EQ(PixelAt(h, x0 + 4, y0 + 4), rest);
  computer->SetVisible(true);
  bool captionInSkinColour = false;
  for (int y = 44; y < 70; ++y)
    for (int x = 0; x < computer->Width(); ++x)
      captionInSkinColour = captionInSkinColour || PixelAt(h, x0 + x, y0 + y) == static_cast<COLORREF>(9013657);
  EXPECT_TRUE(captionInSkinColour);
  // Under the mouse: the section's hot face.
  const COLORREF restLower = PixelAt(h, x0 + 4, y0 + 20);
  POINT p{x0 + 4, y0 + 4};
  ClientToScreen(h, &p);
  screen->MoveMouse(p);
  screen->Pump();
  EXPECT_NE(PixelAt(h, x0 + 4, y0 + 20), restLower);
  SavePicture(dialog, "folder-picker-roots.png");
}

// A folder that cannot be made (the process file system takes no new folders, whoever asks) is
// said in the skin's message box; nothing is made and the tree stays where it was.
TEST_F(PathDialogLook, AFolderThatCannotBeCreatedIsSaidInASkinnedBox) {
  if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no process file system";
  UsePlatformMessageBoxes();  // as the program does: the watch dresses them
  struct Restore {
    ~Restore() { Application->SetMessageBoxHandler(nullptr); }
  } restore;
  auto* dialog = MakeForm<TPathDialogForm>(Application);
  dialog->sShellTreeView1->SetRoot(u"/proc");
  dialog->Show();
  screen->Pump();
  ASSERT_EQ(dialog->sShellTreeView1->Path(), u"/proc");
  std::u16string text;
  bool dressed = false;
  ModalScript script({
      [&] {
        HWND box = GetActiveWindow();
        dressed = ProviderOfWindow(box) != nullptr;
        text = GetWindowTextString(GetDlgItem(box, kMessageBoxTextId));
      },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  dialog->CreateClick(dialog);
  EXPECT_TRUE(dressed);
  EXPECT_EQ(text, u"Directory /proc/New folder1 can`t be created!");
  EXPECT_FALSE(std::filesystem::exists("/proc/New folder1"));
  EXPECT_EQ(dialog->sShellTreeView1->Path(), u"/proc");
  EXPECT_FALSE(dialog->sShellTreeView1->IsEditing());
}

}  // namespace
}  // namespace wt::test
