// List boxes and drop-down combo boxes.

#include "ControlsTestSupport.h"

namespace wt::test {
namespace {

// Fixture for list boxes. Every list it makes has id 5, which matches the Notifications(5, ...)
// checks.
class ListTest : public ControlsTest {
 protected:
  // By default the list is sorted, notifies its parent and has a vertical scroll bar. It is 150 by
  // 120 at (10, 10).
  HWND MakeList(DWORD style = LBS_NOTIFY | LBS_SORT) {
    return Control(u"listbox", u"", style | WS_TABSTOP | WS_VSCROLL, 10, 10, 150, 120, 5, WS_EX_CLIENTEDGE);
  }
  std::u16string ItemText(HWND list, int i) {
    // The string is sized from LB_GETTEXTLEN before LB_GETTEXT fills it.
    std::u16string t(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), u'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
    return t;
  }
  void Add(HWND list, std::initializer_list<const char16_t*> items) {
    // Adds every string and then pumps once, so the list has handled pending messages before the
    // checks.
    for (const char16_t* s : items) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    screen->Pump();
  }
};

TEST_F(ListTest, SortedListKeepsItemsInOrderWithoutRegardToCase) {
  HWND list = MakeList();
  Add(list, {u"pear", u"Apple", u"banana"});
  // Sorting ignores case, so "Apple" comes first and "pear" last, whatever order they were added
  // in.
  EXPECT_EQ(ItemText(list, 0), u"Apple");
  EXPECT_EQ(ItemText(list, 1), u"banana");
  EXPECT_EQ(ItemText(list, 2), u"pear");
  // An index of -1 searches from the start. The exact match also ignores case, so "BANANA" finds
  // index 1.
  EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"BANANA")), 1);
}

TEST_F(ListTest, ClickAndKeysSelectAndNotify) {
  HWND list = MakeList();
  Add(list, {u"a", u"b", u"c", u"d"});
  RECT item{};
  SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  // The click lands 5 pixels in and 3 pixels down inside item 1's rectangle.
  screen->Click(At(list, item.left + 5, item.top + 3));
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(Notifications(5, LBN_SELCHANGE), 1);
  screen->Key(VK_DOWN);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
  screen->Key(VK_END);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
  screen->Key(VK_HOME);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
  // The click, Down, End and Home each changed the selection, one LBN_SELCHANGE apiece, which
  // makes four.
  EXPECT_EQ(Notifications(5, LBN_SELCHANGE), 4);
  screen->DoubleClick(At(list, item.left + 5, item.top + 3));
  EXPECT_EQ(Notifications(5, LBN_DBLCLK), 1);
}

TEST_F(ListTest, TypingFindsItemsByPrefix) {
  HWND list = MakeList();
  Add(list, {u"alpha", u"beta", u"bravo", u"charlie"});
  SetFocus(list);
  // Both letters arrive together and form one prefix, "br". That picks "bravo" at index 2 over
  // "beta".
  QueueText(u"br");
  screen->Pump();
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
  screen->Advance(1500);  // the typed prefix is forgotten after a pause
  QueueText(u"c");
  screen->Pump();
  // After the pause, "c" starts a fresh search and finds "charlie" at index 3.
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(ListTest, LongListScrollsToKeepTheSelectionInView) {
  // Without LBS_SORT, the items stay in the order they were added.
  HWND list = MakeList(LBS_NOTIFY);
  for (int i = 0; i < 40; ++i) {
    // The labels run from "item A" to "item Z", then start again at A for i = 26 to 39.
    std::u16string s = u"item " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
  }
  SetFocus(list);
  screen->Key(VK_END);
  int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  // End selected item 39, so the list scrolled down from the top.
  EXPECT_GT(top, 0);
  RECT last{};
  SendMessageW(list, LB_GETITEMRECT, 39, reinterpret_cast<LPARAM>(&last));
  RECT client;
  GetClientRect(list, &client);
  // The last item's rectangle ends inside the client area, so the item is fully shown.
  EXPECT_LE(last.bottom, client.bottom);
  screen->Wheel(CentreOf(list), WHEEL_DELTA);
  // One wheel notch up moves the top index back by three rows.
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), top - 3);
}

TEST_F(ListTest, OwnerDrawnListAsksForHeightAndDrawsWithItemData) {
  std::vector<ULONG_PTR> drawn;
  // The form answers WM_MEASUREITEM with a height of 20 and records the item data of each
  // WM_DRAWITEM. It returns false for every other message.
  log.SetHandler(form, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
    if (m == WM_MEASUREITEM) {
      reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 20;
      *r = TRUE;
      return true;
    }
    if (m == WM_DRAWITEM) {
      drawn.push_back(reinterpret_cast<DRAWITEMSTRUCT*>(l)->itemData);
      *r = TRUE;
      return true;
    }
    return false;
  });
  HWND list = MakeList(LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
  int i = static_cast<int>(SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"folder")));
  // The data is set before the pump, so the drawing the pump triggers already sees 77.
  SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(i), 77);
  screen->Pump();
  // The height the form gave in WM_MEASUREITEM becomes the item height.
  EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 20);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), 77u);
}

// Fixture for a drop-down list combo with id 6. It holds three entries, with the first one chosen.
class ComboTest : public ControlsTest {
 protected:
  HWND MakeCombo() {
    HWND c = Control(u"combobox", u"", CBS_DROPDOWNLIST | WS_TABSTOP, 10, 10, 200, 21, 6);
    // Without CBS_SORT, the entries keep this order, at indices 0, 1 and 2.
    for (const char16_t* s : {u"Supported Files", u"Text Files", u"All Files"})
      SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessageW(c, CB_SETCURSEL, 0, 0);
    screen->Pump();
    return c;
  }
};

TEST_F(ComboTest, ArrowsChangeTheChoiceWhileClosed) {
  HWND c = MakeCombo();
  SetFocus(c);
  screen->Key(VK_DOWN);
  EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(GetWindowTextString(c), u"Text Files");
  // The change made from the keyboard notifies exactly once.
  EXPECT_EQ(Notifications(6, CBN_SELCHANGE), 1);
}

TEST_F(ComboTest, ClickDropsTheListAndAClickOnAnItemChoosesIt) {
  HWND c = MakeCombo();
  screen->Click(CentreOf(c));
  ASSERT_TRUE(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(Notifications(6, CBN_DROPDOWN), 1);
  RECT list{};
  SendMessageW(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
  int itemHeight = static_cast<int>(SendMessageW(c, CB_GETITEMHEIGHT, 0, 0));
  // Aims at the middle of the third row (index 2): the list's top plus 1, plus two item heights,
  // plus half an item. With 16-pixel items that is top + 41.
  POINT third{list.left + 20, list.top + 1 + itemHeight * 2 + itemHeight / 2};
  screen->MoveMouse(third);
  screen->Click(third);
  EXPECT_FALSE(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(Notifications(6, CBN_SELENDOK), 1);
  // Choosing from the list sends one CBN_SELENDOK and one CBN_SELCHANGE.
  EXPECT_EQ(Notifications(6, CBN_SELCHANGE), 1);
}

TEST_F(ComboTest, EscapeAndClickingElsewhereCancel) {
  HWND c = MakeCombo();
  SetFocus(c);
  // F4 opens the list from the keyboard.
  screen->Key(VK_F4);
  ASSERT_TRUE(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0));
  screen->Key(VK_DOWN);
  screen->Key(VK_ESCAPE);
  EXPECT_FALSE(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0));
  // Escape discards the move that Down made in the open list, so the choice stays at 0.
  EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(Notifications(6, CBN_SELENDCANCEL), 1);

  screen->Click(CentreOf(c));
  ASSERT_TRUE(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0));
  // The point (400, 300) in the form lies well right of and below the combo, which spans x = 10 to
  // 210.
  screen->Click(At(form, 400, 300));
  EXPECT_FALSE(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 0);
}

TEST_F(ComboTest, EnterChoosesTheItemMovedToInTheOpenList) {
  HWND c = MakeCombo();
  SetFocus(c);
  // Alt+Down also opens the list.
  QueueChord(VK_MENU, VK_DOWN);
  screen->Pump();
  ASSERT_TRUE(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0));
  screen->Key(VK_DOWN);
  screen->Key(VK_DOWN);
  screen->Key(VK_RETURN, u'\r');
  EXPECT_FALSE(SendMessageW(c, CB_GETDROPPEDSTATE, 0, 0));
  // Two Downs from 0 reach index 2, and Enter keeps it.
  EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), 2);
}

}  // namespace
}  // namespace wt::test
