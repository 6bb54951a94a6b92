// The selection of dressed edits, list boxes and tree views is painted in the skin's selection colours; without the skin it keeps the platform's highlight.

#include <gtest/gtest.h>

#include <memory>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/gdi/SysColors.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/Input.h"
#include "platform/user/Timer.h"
#include "platform/user/TreeViewConstants.h"
#include "platform/user/User.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/AdapterFactory.h"
#include "skin/frame/MainWnd.h"
#include "support/Snapshots.h"

namespace wt {
namespace {

// Fixture for the selection tests: a shown form under the program's own skin, into which each test
// puts one child control, dresses it with an adapter and counts the screen pixels of each
// highlight colour.
class SelectionColorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<HeadlessScreen>();
    InstallFrameworkSkinHost();
    Application->Initialize();
    manager = new TsSkinManager(Application);
    ASSERT_TRUE(AddInternalSkin(*manager));
    manager->SetSkinName(kInternalSkinName);
    form = MakeForm<TForm>(Application);
    form->SetBounds(100, 100, 320, 220);
    form->Show();
    // Pumping lets the form be shown and painted before the tests create children on it.
    screen->Pump();
  }
  void TearDown() override {
    // The adapter is dropped first, while the form and the dressed child window still exist.
    adapter.reset();
    Application->DestroyComponents();
    screen.reset();
    EXPECT_EQ(NextTimerDue(), kNoDeadline);
  }
  HWND Child(const char16_t* cls, DWORD style) {
    // Each child sits at (10, 10) in the form's client area, 200 x 120, with a border plus the
    // given style.
    return CreateWindowExW(0, cls, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, 200, 120, form->Handle(),
                           nullptr, nullptr, nullptr);
  }
  void Dress(HWND h, TacAdapterKind kind, std::u16string_view section) {
    // A later call replaces the held adapter, so the fixture keeps only one dressed window at a
    // time.
    adapter = MakeWindowAdapter(kind, h, section, manager);
    ASSERT_NE(adapter, nullptr);
    InvalidateRect(h, nullptr, TRUE);
  }
  // How many pixels of the window show the colour.
  int Count(HWND h, COLORREF color) {
    // Focus comes first so the control paints its selection in its focused state.
    SetFocus(h);
    InvalidateRect(h, nullptr, TRUE);
    screen->Pump();
    RECT r;
    // The window rectangle is in screen coordinates, as PixelAt takes them, so a 200 x 120 child
    // scans 24000 pixels, border included.
    GetWindowRect(h, &r);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += screen->PixelAt(x, y) == color ? 1 : 0;
    return n;
  }
  void ExpectSkinSelection(HWND h) {
    const COLORREF skin = manager->HighlightColor(false), system = GetSysColor(COLOR_HIGHLIGHT);
    // Equal colours would make the two counts indistinguishable, so the test stops there.
    ASSERT_NE(skin, system);
    EXPECT_GT(Count(h, skin), 40);
    EXPECT_EQ(Count(h, system), 0);
    manager->SetActive(false);  // the skin goes: the platform's highlight again
    EXPECT_GT(Count(h, system), 40);
    EXPECT_EQ(Count(h, skin), 0);
  }

  std::unique_ptr<HeadlessScreen> screen;
  TsSkinManager* manager = nullptr;
  TForm* form = nullptr;
  std::unique_ptr<TacMainWnd> adapter;
};

TEST_F(SelectionColorsTest, DressedEditSelectsInTheSkinsColours) {
  HWND edit = Child(u"EDIT", 0);
  SetWindowTextW(edit, u"Selected words");
  // Start 0 and end -1 select the whole text.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  Dress(edit, TacAdapterKind::EditWnd, u"EDIT");
  ExpectSkinSelection(edit);
}

TEST_F(SelectionColorsTest, DressedListBoxSelectsInTheSkinsColours) {
  HWND list = Child(u"LISTBOX", 0);
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"first"));
  SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"second"));
  // Index 1 selects "second".
  SendMessageW(list, LB_SETCURSEL, 1, 0);
  Dress(list, TacAdapterKind::EditWnd, u"EDIT");
  ExpectSkinSelection(list);
}

TEST_F(SelectionColorsTest, DressedTreeViewSelectsInTheSkinsColours) {
  HWND tree = Child(u"SysTreeView32", TVS_HASBUTTONS | TVS_SHOWSELALWAYS);
  TVINSERTSTRUCTW insert;
  insert.hParent = TVI_ROOT;
  insert.item.mask = TVIF_TEXT;
  std::u16string text = u"A folder with a long name";
  // pszText points into `text`, which stays alive until the insert message has returned.
  insert.item.pszText = text.data();
  // TVM_INSERTITEMW returns the new item's handle, which TVM_SELECTITEM takes back as its LPARAM.
  auto item = reinterpret_cast<LPARAM>(
      reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert))));
  // TVGN_CARET makes the item the selected one; TVS_SHOWSELALWAYS keeps it drawn as selected.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, item);
  Dress(tree, TacAdapterKind::TreeViewWnd, u"EDIT");
  ExpectSkinSelection(tree);
}

}  // namespace
}  // namespace wt
