// Popup menus and hints of a skinned program take the skin's look and keep every behaviour.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DialogTestSupport.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/HintWindow.h"
#include "platform/user/Menu.h"
#include "skin/frame/MnuWnd.h"
#include "skin/frame/SectionColors.h"

namespace wt::test {
namespace {

// Fixture whose owner dialog is dressed by the skin, so that menus and hints are opened over a
// skinned form. The screen options are filled in before the base SetUp so that it can use them,
// and the owner is destroyed in TearDown before the base tears the screen down.
class SkinnedPopupTest : public SkinnedDialogTest {
 protected:
  void SetUp() override {
    screen_options.width = 460;
    screen_options.height = 260;
    SkinnedDialogTest::SetUp();
    // The owner is a dialog the watch dresses, as the program's forms are skinned.
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    t.title = u"Wendtext";
    t.x = 20;
    t.y = 20;
    t.cx = 400;
    t.cy = 200;
    // The handler returns FALSE for every message, so the dialog handles nothing itself and the
    // default dialog handling applies.
    owner = CreateDialogWithHandler(t, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; });
    // The owner's creation messages are processed here, before any test tracks a menu over it.
    screen->Pump();
  }
  void TearDown() override {
    DestroyWindow(owner);
    SkinnedDialogTest::TearDown();
  }
  // Builds the menu the tests walk: Open (1), a grayed Disabled (2), a separator, a checked
  // Checked (3) and More, a submenu holding Inner one (31) and Inner two (32). The mnemonics are
  // O, D, C and M. The caller destroys the returned menu.
  static HMENU Sample() {
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 31, u"Inner &one");
    AppendMenuW(sub, MF_STRING, 32, u"Inner &two");
    HMENU m = CreatePopupMenu();
    AppendMenuW(m, MF_STRING, 1, u"&Open\tCtrl+O");
    AppendMenuW(m, MF_STRING | MF_GRAYED, 2, u"&Disabled");
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m, MF_STRING | MF_CHECKED, 3, u"&Checked");
    // For MF_POPUP the submenu handle is passed in place of a command id.
    AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"&More");
    return m;
  }
  // The screen colour at a point of the open menu window, counted from its top-right corner.
  COLORREF MenuPixel(int from_right, int y) {
    HWND w = FindWindowW(u"#32768", nullptr);
    EXPECT_NE(w, nullptr);
    RECT r{};
    GetClientRect(w, &r);
    // With no menu window the EXPECT above records the failure and 0 is returned instead of
    // reading a pixel.
    return w ? PixelAt(w, r.right - from_right, y) : 0;
  }
  HWND owner = nullptr;
};

// The script's steps run in order while TrackPopupMenuEx is modal. Trace: the unselected colour is
// sampled first, DOWN selects Open and the colour is sampled again, three more DOWNs reach More,
// RIGHT opens the submenu on Inner one, DOWN moves to Inner two, and RETURN chooses it, so 32
// comes back.
TEST_F(SkinnedPopupTest, MenuIsDrawnFromTheSkinAndStillWorksByKeyboard) {
  // Without a MAINMENU section the colour checks below would prove nothing.
  ASSERT_TRUE(ReadSectionColors(manager, u"MAINMENU").found());
  HMENU m = Sample();
  bool dressed = false;
  COLORREF back = 0, selected = 0;
  ModalScript script({
      [&] {
        HWND w = FindWindowW(u"#32768", nullptr);
        ASSERT_NE(w, nullptr);
        TacMainWnd* adapter = TacMainWnd::AdapterOf(w);
        dressed = adapter != nullptr && adapter->Kind() == TacAdapterKind::MnuWnd;
        back = MenuPixel(8, 6);  // right of the longest label, first row
      },
      [] { QueueKeyPress(VK_DOWN); },  // Open
      [&] { selected = MenuPixel(8, 6); },
      [] { QueueKeyPress(VK_DOWN); },   // Disabled
      [] { QueueKeyPress(VK_DOWN); },   // Checked (past the separator)
      [] { QueueKeyPress(VK_DOWN); },   // More
      [] { QueueKeyPress(VK_RIGHT); },  // Inner one
      [] { QueueKeyPress(VK_DOWN); },   // Inner two
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  POINT at = At(owner, 20, 20);
  // TPM_RETURNCMD makes the call return the chosen command id, or 0 when the menu closes with
  // nothing chosen.
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, owner, nullptr), 32);
  EXPECT_TRUE(dressed);
  EXPECT_NE(back, RGB(242, 242, 242)) << "the skin's MAINMENU, not the platform's menu";
  EXPECT_NE(selected, back) << "the selected item has the skin's selection look";
  // The menu windows are gone and so are their adapters.
  EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr);
  DestroyMenu(m);
}

// Three separate tracks of the same menu. Typing "d" names the grayed Disabled item, which cannot
// be chosen, so the menu stays open and "c" then chooses Checked (3). Escape closes it with 0.
TEST_F(SkinnedPopupTest, MnemonicsAndDisabledItemsBehaveAsBefore) {
  HMENU m = Sample();
  POINT at = At(owner, 20, 20);
  {
    ModalScript script({[] { QueueText(u"d"); }, [] { QueueText(u"c"); }});
    EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, owner, nullptr), 3);
  }
  {
    ModalScript script({[] { QueueKeyPress(VK_ESCAPE, 0x1B); }});
    EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, owner, nullptr), 0);
  }
  {
    // A click on the first row chooses it.
    ModalScript script({[&] { QueueClick(POINT{at.x + 40, at.y + 4 + 11}); }});
    EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, owner, nullptr), 1);
  }
  DestroyMenu(m);
}

TEST_F(SkinnedPopupTest, MenusStayPlainWhenPopupsAreNotSkinned) {
  manager->SkinnedPopups = false;
  HMENU m = Sample();
  // Starts at the opposite of the expected value, so the test also fails if the script never runs.
  bool dressed = true;
  COLORREF back = 0;
  ModalScript script({
      [&] {
        dressed = TacMainWnd::AdapterOf(FindWindowW(u"#32768", nullptr)) != nullptr;
        back = MenuPixel(8, 6);
      },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  POINT at = At(owner, 20, 20);
  // Escape closes the menu, so the result is not checked.
  TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, owner, nullptr);
  EXPECT_FALSE(dressed);
  EXPECT_EQ(back, RGB(242, 242, 242)) << "the platform's own menu colour";
  DestroyMenu(m);
}

TEST_F(SkinnedPopupTest, HintsTakeTheHintSection) {
  SectionColors hint = ReadSectionColors(manager, u"HINT");
  ASSERT_TRUE(hint.found());
  HWND h = ShowHint(u"Folder to convert", POINT{300, 300});
  ASSERT_NE(h, nullptr);
  EXPECT_NE(TacMainWnd::AdapterOf(h), nullptr);
  // The point 2,2 lies inside the hint window and must carry the HINT section's colour.
  EXPECT_EQ(PixelAt(h, 2, 2), hint.color);
  // The hint is hidden before its window is destroyed.
  HideHint();
  DestroyWindow(h);
}

// The program's own skin as a skin folder whose menu and hint sections are renamed away.
void WriteSkinWithoutMenusAndHints(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  // Only the regular files at the top level of the skin folder are copied; subfolders are left
  // out. Options.dat is then read in binary mode so its bytes survive unchanged apart from the
  // renames.
  const fs::path source = fs::path(WT_SOURCE_DIR) / "skins" / "dadidu";
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(source))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename());
  std::ifstream in(source / "Options.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string options = text.str();
  // Only the first occurrence of each header is renamed.
  for (const std::string name : {"[MAINMENU]", "[MENUITEM]", "[HINT]"}) {
    const size_t at = options.find(name);
    // substr(1) drops the opening bracket, so "[MAINMENU]" becomes "[UNUSEDMAINMENU]" and the
    // section is no longer found under its name.
    if (at != std::string::npos) options.replace(at, name.size(), "[UNUSED" + name.substr(1));
  }
  // The temporary stream truncates the copied Options.dat and writes the edited text in its place.
  std::ofstream(folder / "Options.dat", std::ios::binary | std::ios::trunc) << options;
}

// A skin without "MAINMENU" / "MENUITEM" / "HINT": menus and hints keep the platform's look and
// still work; the dressed owner dialog is unharmed.
TEST_F(SkinnedPopupTest, ASkinWithoutMenuAndHintSectionsLeavesThemPlain) {
  testing::TempDir dir;
  WriteSkinWithoutMenusAndHints(std::filesystem::path(dir.path()) / "Thin");
  // The directory is set before the name, since the name is looked up in that directory.
  manager->SetSkinDirectory(PathFromNative(dir.path()));
  manager->SetSkinName(u"Thin");
  ASSERT_EQ(manager->SkinName(), u"Thin");
  ASSERT_TRUE(manager->Active());
  // A negative index means the section is absent, so these asserts check that the renames took
  // effect.
  ASSERT_LT(manager->GetSkinIndex(u"MAINMENU"), 0);
  ASSERT_LT(manager->GetSkinIndex(u"HINT"), 0);
  HMENU m = Sample();
  bool dressed = true;
  COLORREF back = 0;
  ModalScript script({
      [&] {
        dressed = TacMainWnd::AdapterOf(FindWindowW(u"#32768", nullptr)) != nullptr;
        back = MenuPixel(8, 6);
      },
      [] { QueueKeyPress(VK_DOWN); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  POINT at = At(owner, 20, 20);
  // DOWN selects Open and RETURN chooses it, so 1 comes back even though the menu is not skinned.
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, owner, nullptr), 1);
  EXPECT_FALSE(dressed);
  EXPECT_EQ(back, RGB(242, 242, 242)) << "the platform's own menu colour";
  DestroyMenu(m);
  HWND h = ShowHint(u"Folder to convert", POINT{300, 300});
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(TacMainWnd::AdapterOf(h), nullptr);
  // The unskinned hint falls back to the system tooltip background colour.
  EXPECT_EQ(PixelAt(h, 2, 2), GetSysColor(COLOR_INFOBK));
  HideHint();
  DestroyWindow(h);
  // The skin change must leave the dressed owner dialog in place.
  EXPECT_TRUE(IsWindow(owner));
}

// Four DOWNs reach More and RIGHT opens its submenu. The screen is pumped so both menus are
// painted before the PNG is saved. The first Escape closes the submenu and the second closes the
// menu.
TEST_F(SkinnedPopupTest, SnapshotOfASkinnedPopupMenu) {
  HMENU m = Sample();
  ModalScript script({
      [] { QueueKeyPress(VK_DOWN); },
      [] { QueueKeyPress(VK_DOWN); },
      [] { QueueKeyPress(VK_DOWN); },
      [] { QueueKeyPress(VK_DOWN); },
      [] { QueueKeyPress(VK_RIGHT); },
      [&] {
        screen->Pump();
        EXPECT_EQ(screen->SaveScreenPng(SnapshotPath("skin-popup-menu.png")), u"");
      },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  POINT at = At(owner, 20, 20);
  TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, owner, nullptr);
  DestroyMenu(m);
}

}  // namespace
}  // namespace wt::test
