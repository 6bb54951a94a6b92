// The tree view: items and their relations, expansion filled on demand, selection by mouse and
// keyboard with the parent's veto, type-ahead, label editing in place, scrolling, images, and
// handles that no longer exist.

#include "ControlsTestSupport.h"
#include "platform/gdi/Icon.h"
#include "platform/user/TreeViewConstants.h"

namespace wt::test {
namespace {

// The virtual-key code of F2, which starts editing the selected label.
constexpr UINT kF2 = 0x71;

// What the parent heard, copied out of the notification records.
struct Heard {
  UINT code;
  // From NMTREEVIEW. It holds how a selection changed (TVC_BYMOUSE, TVC_BYKEYBOARD) or which
  // expand action was taken. It stays 0 for other codes.
  UINT action;
  HTREEITEM oldItem;
  HTREEITEM newItem;
  std::u16string text;
  // Whether the label-edit record carried text at all. False means pszText was null, which is how
  // a cancelled edit looks; an empty new label would give true with empty text.
  bool textGiven;
};

// Fixture for tree views. It records every WM_NOTIFY the form gets and lets each test decide the
// answer.
class TreeTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // Copies the fields of each notification into heard. When answer is set it supplies the return
    // value, otherwise the return is 0. TRUE vetoes a selection change, an expansion or the start
    // of an edit, and accepts a finished edit.
    log.SetHandler(form, [this](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
      if (m != WM_NOTIFY) return false;
      auto* hdr = reinterpret_cast<NMHDR*>(l);
      Heard h{hdr->code, 0, nullptr, nullptr, u"", false};
      // Only these codes come with an NMTREEVIEW, so only they are read as one.
      if (hdr->code == TVN_SELCHANGINGW || hdr->code == TVN_SELCHANGEDW || hdr->code == TVN_ITEMEXPANDINGW ||
          hdr->code == TVN_ITEMEXPANDEDW || hdr->code == TVN_DELETEITEMW) {
        auto* nm = reinterpret_cast<NMTREEVIEWW*>(l);
        h.action = nm->action;
        h.oldItem = nm->itemOld.hItem;
        h.newItem = nm->itemNew.hItem;
      }
      // Both label-edit codes carry NMTVDISPINFOW. The text is copied only when its pointer is not
      // null.
      if (hdr->code == TVN_BEGINLABELEDITW || hdr->code == TVN_ENDLABELEDITW) {
        auto* di = reinterpret_cast<NMTVDISPINFOW*>(l);
        h.newItem = di->item.hItem;
        h.textGiven = di->item.pszText != nullptr;
        if (di->item.pszText) h.text = di->item.pszText;
      }
      heard.push_back(h);
      *r = answer ? answer(h) : 0;
      // onExpanding runs after the answer is chosen, even when the answer is a veto, while the
      // tree is still inside the notification. Adding children there is how the tests fill an item
      // on demand.
      if (hdr->code == TVN_ITEMEXPANDINGW && onExpanding) onExpanding(h.newItem);
      return true;
    });
  }
  // The default style shows buttons and root lines, allows label editing and keeps the selection
  // shown without the focus. The tree's id is 7.
  HWND MakeTree(DWORD style = TVS_HASBUTTONS | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS) {
    return Control(WC_TREEVIEWW, u"", style | WS_TABSTOP, 10, 10, 200, 150, 7, WS_EX_CLIENTEDGE);
  }
  // Inserts an item with its text, a child count and, as lParam, the text's length. It returns
  // null when the tree refuses the insert.
  HTREEITEM Add(HWND tree, HTREEITEM parent, const char16_t* text, HTREEITEM after = TVI_LAST, int children = 0) {
    TVINSERTSTRUCTW in;
    in.hParent = parent;
    in.hInsertAfter = after;
    in.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_PARAM;
    std::u16string t(text);
    in.item.pszText = t.data();
    in.item.cChildren = children;
    // For example, "child" gives 5 and "ccc" gives 3. The lParam check and the sort-by-length test
    // rely on this.
    in.item.lParam = static_cast<LPARAM>(t.size());
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
  }
  std::u16string Text(HWND tree, HTREEITEM item) {
    char16_t buffer[64] = {};
    TVITEMW it;
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = buffer;
    it.cchTextMax = 64;
    if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return u"<none>";
    return buffer;
  }
  // Relations such as TVGN_ROOT, TVGN_CARET and TVGN_FIRSTVISIBLE need no item, hence the null
  // default.
  HTREEITEM Next(HWND tree, UINT relation, HTREEITEM item = nullptr) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
  }
  HTREEITEM Selected(HWND tree) { return Next(tree, TVGN_CARET); }
  bool Expanded(HWND tree, HTREEITEM item) {
    // TVM_GETITEMSTATE takes the state mask in lParam, and the result is tested for the expanded
    // bit only.
    return (SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
  }
  RECT LabelRect(HWND tree, HTREEITEM item) {
    RECT r{};
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    // Expects success, so a test fails here if it asks for an item that is hidden or gone.
    EXPECT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&r)));
    return r;
  }
  POINT OnLabel(HWND tree, HTREEITEM item) {
    RECT r = LabelRect(tree, item);
    // Four pixels into the label, halfway down the row.
    return At(tree, r.left + 4, (r.top + r.bottom) / 2);
  }
  int CountHeard(UINT code) const {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.code == code; }));
  }
  const Heard* Last(UINT code) const {
    // Searches from the newest record, so it returns the latest matching notification, or null
    // when there is none.
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }
  // Every notification since the last clear, oldest first.
  std::vector<Heard> heard;
  std::function<LRESULT(const Heard&)> answer;
  std::function<void(HTREEITEM)> onExpanding;
};

TEST_F(TreeTest, ItemsKeepTheirPlaceTextAndRelations) {
  HWND tree = MakeTree();
  HTREEITEM a = Add(tree, TVI_ROOT, u"alpha");
  HTREEITEM c = Add(tree, TVI_ROOT, u"charlie");
  // Inserting after alpha puts "bravo" between alpha and charlie.
  HTREEITEM b = Add(tree, TVI_ROOT, u"bravo", a);  // after alpha
  HTREEITEM first = Add(tree, TVI_ROOT, u"zero", TVI_FIRST);
  HTREEITEM child = Add(tree, b, u"child");
  HTREEITEM sorted = Add(tree, TVI_ROOT, u"Beta", TVI_SORT);
  ASSERT_TRUE(a && b && c && child && first && sorted);
  // Six items in all: five at the root and one child.
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 6);
  EXPECT_EQ(Next(tree, TVGN_PARENT, child), b);
  EXPECT_EQ(Next(tree, TVGN_CHILD, b), child);
  EXPECT_EQ(Next(tree, TVGN_PREVIOUS, c), b);
  // A root item has no parent item.
  EXPECT_EQ(Next(tree, TVGN_PARENT, a), nullptr);
  TVITEMW it;
  it.mask = TVIF_PARAM;
  it.hItem = child;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  // Add set lParam to the text length, and "child" has 5 characters.
  EXPECT_EQ(it.lParam, 5);
}

TEST_F(TreeTest, InsertionOrderFollowsTheRequestedPlace) {
  HWND tree = MakeTree();
  HTREEITEM a = Add(tree, TVI_ROOT, u"alpha");
  Add(tree, TVI_ROOT, u"charlie");
  Add(tree, TVI_ROOT, u"bravo", a);
  Add(tree, TVI_ROOT, u"Beta", TVI_SORT);  // sorted among the rest without regard to case
  Add(tree, TVI_ROOT, u"zero", TVI_FIRST);
  std::vector<std::u16string> top;
  for (HTREEITEM i = Next(tree, TVGN_ROOT); i; i = Next(tree, TVGN_NEXT, i)) top.push_back(Text(tree, i));
  // "zero" was put first. TVI_SORT placed "Beta" after "alpha" and before "bravo", because case is
  // ignored and 'e' sorts before 'r'.
  EXPECT_EQ(top, (std::vector<std::u16string>{u"zero", u"alpha", u"Beta", u"bravo", u"charlie"}));
}

TEST_F(TreeTest, StaleAndMadeUpHandlesAreRefused) {
  HWND tree = MakeTree();
  HTREEITEM a = Add(tree, TVI_ROOT, u"alpha");
  HTREEITEM kid = Add(tree, a, u"kid");
  // Deleting a also deletes kid.
  EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
  EXPECT_EQ(Text(tree, a), u"<none>");
  EXPECT_EQ(Text(tree, kid), u"<none>");
  // A second delete of the same handle is refused.
  EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
  EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(kid)));
  auto bogus = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(0x1234));
  // An invented handle as the parent makes the insert fail.
  EXPECT_EQ(Add(tree, bogus, u"orphan"), nullptr);
  EXPECT_EQ(Add(tree, TVI_ROOT, u"x", kid), nullptr);  // after an item that is gone
  EXPECT_FALSE(SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(bogus)));
  // None of the refused calls added an item.
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
}

TEST_F(TreeTest, DeletingTellsTheParentAboutEveryItemAndMovesTheSelection) {
  HWND tree = MakeTree();
  HTREEITEM a = Add(tree, TVI_ROOT, u"a");
  HTREEITEM b = Add(tree, TVI_ROOT, u"b");
  Add(tree, b, u"b1");
  Add(tree, b, u"b2");
  HTREEITEM c = Add(tree, TVI_ROOT, u"c");
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
  heard.clear();
  SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(b));
  // Three records: one for b and one for each of its two children.
  EXPECT_EQ(CountHeard(TVN_DELETEITEMW), 3);
  EXPECT_EQ(Selected(tree), c);  // the next sibling
  SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(c));
  EXPECT_EQ(Selected(tree), a);  // else the previous one
  // TVI_ROOT deletes every item, which leaves nothing selected.
  SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ(Selected(tree), nullptr);
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
}

TEST_F(TreeTest, DestroyingTheWindowTellsTheParentAboutEveryItem) {
  HWND tree = MakeTree();
  HTREEITEM a = Add(tree, TVI_ROOT, u"a");
  Add(tree, a, u"a1");
  heard.clear();
  DestroyWindow(tree);
  // Both the root item and its child are reported when the window is destroyed.
  EXPECT_EQ(CountHeard(TVN_DELETEITEMW), 2);
}

TEST_F(TreeTest, ExpandingAsksTheParentWhichMayFillOrVeto) {
  HWND tree = MakeTree();
  // A cChildren of 1 gives folder a button even though no child exists yet. onExpanding adds the
  // child.
  HTREEITEM folder = Add(tree, TVI_ROOT, u"folder", TVI_LAST, 1);
  HTREEITEM empty = Add(tree, TVI_ROOT, u"empty", TVI_LAST, 0);
  onExpanding = [&](HTREEITEM item) {
    // Adds a child only when there is none yet, so expanding again makes no duplicate.
    if (Next(tree, TVGN_CHILD, item) == nullptr) Add(tree, item, u"filled on demand");
  };
  EXPECT_TRUE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folder)));
  EXPECT_TRUE(Expanded(tree, folder));
  EXPECT_EQ(Text(tree, Next(tree, TVGN_CHILD, folder)), u"filled on demand");
  EXPECT_EQ(Last(TVN_ITEMEXPANDEDW)->action, TVE_EXPAND);
  // With cChildren 0 and no actual children, the expand is refused.
  EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(empty)));  // nothing to show
  // Collapsing while a child is selected moves the selection up.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(Next(tree, TVGN_CHILD, folder)));
  SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(folder));
  EXPECT_FALSE(Expanded(tree, folder));
  // Collapsing hides the selected child, so the selection moves up to folder.
  EXPECT_EQ(Selected(tree), folder);
  // A veto keeps it closed.
  answer = [](const Heard& h) -> LRESULT { return h.code == TVN_ITEMEXPANDINGW ? TRUE : 0; };
  // The hook still runs under the veto but adds nothing, because folder already has a child.
  EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folder)));
  EXPECT_FALSE(Expanded(tree, folder));
  // Collapse-reset drops the children so the next expansion fills again.
  answer = nullptr;
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folder));
  SendMessageW(tree, TVM_EXPAND, TVE_COLLAPSE | TVE_COLLAPSERESET, reinterpret_cast<LPARAM>(folder));
  // The reset removed the child, so the hook adds one again on the next expand.
  EXPECT_EQ(Next(tree, TVGN_CHILD, folder), nullptr);
}

TEST_F(TreeTest, MouseSelectsTogglesAndTheParentCanVetoASelection) {
  HWND tree = MakeTree();
  HTREEITEM folder = Add(tree, TVI_ROOT, u"folder");
  HTREEITEM inner = Add(tree, folder, u"inner");
  HTREEITEM other = Add(tree, TVI_ROOT, u"other");
  // The button sits in the column left of the label.
  RECT label = LabelRect(tree, folder);
  // Ten pixels left of the label, halfway down the row, hits folder's button, which expands it.
  screen->Click(At(tree, label.left - 10, (label.top + label.bottom) / 2));
  EXPECT_TRUE(Expanded(tree, folder));
  screen->Click(OnLabel(tree, inner));
  EXPECT_EQ(Selected(tree), inner);
  EXPECT_EQ(Last(TVN_SELCHANGEDW)->action, TVC_BYMOUSE);
  EXPECT_EQ(Last(TVN_SELCHANGEDW)->newItem, inner);
  // At least one NM_CLICK each for the button click and the label click.
  EXPECT_GE(CountHeard(NM_CLICK), 2);
  answer = [](const Heard& h) -> LRESULT { return h.code == TVN_SELCHANGINGW ? TRUE : 0; };
  screen->Click(OnLabel(tree, other));
  // The veto answer to TVN_SELCHANGING keeps inner selected.
  EXPECT_EQ(Selected(tree), inner);
  answer = nullptr;
  // Lets time pass so the double click below is not joined with the clicks before it.
  screen->Advance(1000);
  screen->DoubleClick(OnLabel(tree, folder));
  // The double click toggles folder, which was expanded, to closed and also selects it.
  EXPECT_FALSE(Expanded(tree, folder));
  EXPECT_EQ(CountHeard(NM_DBLCLK), 1);
  EXPECT_EQ(Selected(tree), folder);
}

TEST_F(TreeTest, KeysWalkExpandAndCollapse) {
  HWND tree = MakeTree();
  HTREEITEM a = Add(tree, TVI_ROOT, u"a");
  HTREEITEM a1 = Add(tree, a, u"a1");
  HTREEITEM b = Add(tree, TVI_ROOT, u"b");
  SetFocus(tree);
  struct Step {
    UINT key;
    HTREEITEM selected;
    bool aExpanded;
  };
  // Each row gives the key pressed, the item selected after it and whether a is expanded. In the
  // VK_UP row that follows VK_END, Up from b lands on a1, the last shown item above b.
  const Step steps[] = {
      {VK_DOWN, a, false},   // nothing selected: the first item
      {VK_DOWN, b, false},   //
      {VK_UP, a, false},     //
      {VK_RIGHT, a, true},   // expands
      {VK_RIGHT, a1, true},  // then steps in
      {VK_LEFT, a, true},    // a child goes to its parent
      {VK_LEFT, a, false},   // an expanded item collapses
      {VK_END, b, false},    //
      {VK_HOME, a, false},   //
      {0x6B, a, true},       // numeric plus expands
      {VK_END, b, true},     //
      {VK_UP, a1, true},     //
      {VK_BACK, a, true},    // Backspace goes to the parent
      {0x6D, a, false},      // numeric minus collapses
  };
  // A failing row is reported with its key code.
  for (const Step& step : steps) {
    screen->Key(step.key);
    EXPECT_EQ(Selected(tree), step.selected) << "key " << step.key;
    EXPECT_EQ(Expanded(tree, a), step.aExpanded) << "key " << step.key;
  }
  // Selection changes made from keys report TVC_BYKEYBOARD.
  EXPECT_EQ(Last(TVN_SELCHANGEDW)->action, TVC_BYKEYBOARD);
  screen->Key(VK_RETURN);
  EXPECT_EQ(CountHeard(NM_RETURN), 1);
  EXPECT_EQ(SendMessageW(tree, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);  // Enter stays the dialog's
}

TEST_F(TreeTest, TypingFindsShownItemsByPrefix) {
  HWND tree = MakeTree();
  HTREEITEM home = Add(tree, TVI_ROOT, u"home");
  HTREEITEM hidden = Add(tree, home, u"hidden inside");  // not shown: home is collapsed
  HTREEITEM media = Add(tree, TVI_ROOT, u"media");
  HTREEITEM mnt = Add(tree, TVI_ROOT, u"mnt");
  HTREEITEM hello = Add(tree, TVI_ROOT, u"Hello");
  SetFocus(tree);
  // "mn" arrives as one prefix, and only "mnt" matches it.
  QueueText(u"mn");
  screen->Pump();
  EXPECT_EQ(Selected(tree), mnt);
  // The pause clears the typed prefix, so the next letter starts a new search.
  screen->Advance(1500);
  QueueText(u"m");
  screen->Pump();
  EXPECT_EQ(Selected(tree), media);  // after mnt, wrapping round
  screen->Advance(1500);
  QueueText(u"h");
  screen->Pump();
  // The match ignores case, so "h" finds "Hello".
  EXPECT_EQ(Selected(tree), hello);
  QueueText(u"h");  // the same letter again steps on
  screen->Pump();
  EXPECT_EQ(Selected(tree), home);
  // hidden is never chosen, because its parent home is collapsed.
  EXPECT_NE(Selected(tree), hidden);
}

TEST_F(TreeTest, EnterEndsALabelEditAndTheParentDecides) {
  HWND tree = MakeTree();
  HTREEITEM item = Add(tree, TVI_ROOT, u"New folder");
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  SetFocus(tree);
  // Accepts any finished edit, so the typed text becomes the label.
  answer = [](const Heard& h) -> LRESULT { return h.code == TVN_ENDLABELEDITW ? TRUE : 0; };
  screen->Key(kF2);
  // The tree reports an edit control only while a label is being edited.
  HWND edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(GetWindowTextString(edit), u"New folder");
  EXPECT_EQ(CountHeard(TVN_BEGINLABELEDITW), 1);
  EXPECT_NE(SendMessageW(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);  // Enter is the edit's
  QueueText(u"Photos");  // replaces the selected text
  screen->Pump();
  screen->Key(VK_RETURN, u'\r');
  // After Enter, the tree reports no edit and the edit's window is gone.
  EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0);
  EXPECT_FALSE(IsWindow(edit));
  ASSERT_NE(Last(TVN_ENDLABELEDITW), nullptr);
  EXPECT_TRUE(Last(TVN_ENDLABELEDITW)->textGiven);
  EXPECT_EQ(Last(TVN_ENDLABELEDITW)->text, u"Photos");
  EXPECT_EQ(Text(tree, item), u"Photos");
  // The focus returns to the tree once the edit ends.
  EXPECT_EQ(GetFocus(), tree);
  // Refused by the parent: the old text stays.
  answer = nullptr;
  // With answer cleared, the end-edit notification returns 0, which refuses the new text.
  SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
  QueueText(u"Refused");
  screen->Pump();
  screen->Key(VK_RETURN, u'\r');
  EXPECT_EQ(Text(tree, item), u"Photos");
}

TEST_F(TreeTest, EscapeAndVetoesCancelTheEdit) {
  HWND tree = MakeTree();
  HTREEITEM item = Add(tree, TVI_ROOT, u"keep");
  SetFocus(tree);
  answer = [](const Heard& h) -> LRESULT { return h.code == TVN_ENDLABELEDITW ? TRUE : 0; };
  SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item));
  QueueText(u"gone");
  screen->Pump();
  screen->Key(VK_ESCAPE, 0x1B);
  // Escape ends the edit with no text, even though the answer would accept it, so the label stays
  // "keep".
  EXPECT_FALSE(Last(TVN_ENDLABELEDITW)->textGiven);
  EXPECT_EQ(Text(tree, item), u"keep");
  answer = [](const Heard& h) -> LRESULT { return h.code == TVN_BEGINLABELEDITW ? TRUE : 0; };
  // A veto of TVN_BEGINLABELEDIT makes TVM_EDITLABEL return null, and no edit is left behind.
  EXPECT_EQ(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)), 0);
  EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0);
}

// The parent hears TVN_BEGINLABELEDIT with the edit already made (hidden), so it can reach it
// there; a veto destroys it. A procedure the parent puts on top of it stays in the chain.
TEST_F(TreeTest, TheEditExistsWhileTheParentDecidesOnBeginningAndCanBeSubclassed) {
  HWND tree = MakeTree();
  HTREEITEM item = Add(tree, TVI_ROOT, u"label");
  SetFocus(tree);
  // These are static because the + turns the capture-less lambda into a plain function pointer,
  // which cannot reach local variables. seen is reset because statics keep their value between
  // runs of the test.
  static WNDPROC previous = nullptr;
  static int seen = 0;
  seen = 0;
  HWND during = nullptr;
  bool visible = true;
  std::u16string text;
  bool veto = true;
  answer = [&](const Heard& h) -> LRESULT {
    if (h.code == TVN_ENDLABELEDITW) return TRUE;
    if (h.code != TVN_BEGINLABELEDITW) return 0;
    // The edit's handle is fetched inside the begin notification itself.
    during = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
    // Vetoing when there is no edit leaves during null, so the ASSERT below fails.
    if (!during) return TRUE;
    visible = IsWindowVisible(during);
    text = GetWindowTextString(during);
    // Only the accepted run puts its procedure on top, saving the edit's own procedure to forward
    // to.
    if (!veto)
      previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
          during, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND e, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            if (m == WM_KEYDOWN) ++seen;
            // Every message is forwarded, so the edit still handles it as before.
            return CallWindowProcW(previous, e, m, w, l);
          })));
    return veto ? TRUE : FALSE;
  };
  // In the vetoed run, TVM_EDITLABEL returns null.
  EXPECT_EQ(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)), 0);
  ASSERT_NE(during, nullptr);
  EXPECT_FALSE(visible);
  EXPECT_EQ(text, u"label");
  // The veto destroyed the hidden edit.
  EXPECT_FALSE(IsWindow(during));
  EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0);
  veto = false;
  auto edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)));
  ASSERT_NE(edit, nullptr);
  // The second begin notification overwrote during, so this checks that TVM_EDITLABEL returns the
  // same edit the parent saw.
  EXPECT_EQ(edit, during);
  EXPECT_TRUE(IsWindowVisible(edit));
  QueueText(u"renamed");
  screen->Pump();
  screen->Key(VK_RETURN, u'\r');
  EXPECT_GE(seen, 1);  // the keys passed the parent's procedure, and Enter still ended the edit
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(Text(tree, item), u"renamed");
}

TEST_F(TreeTest, ASecondClickOnTheSelectedLabelEditsIt) {
  HWND tree = MakeTree();
  HTREEITEM item = Add(tree, TVI_ROOT, u"name");
  // The first click only selects the item.
  screen->Click(OnLabel(tree, item));
  screen->Advance(1000);
  screen->Click(OnLabel(tree, item));
  EXPECT_EQ(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0), 0);  // not before the double-click time
  screen->Advance(1000);
  // After a further second, the edit has started without any more input.
  HWND edit = reinterpret_cast<HWND>(SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0));
  ASSERT_NE(edit, nullptr);
  // Clicking elsewhere in the tree accepts the edit.
  answer = [](const Heard& h) -> LRESULT { return h.code == TVN_ENDLABELEDITW ? TRUE : 0; };
  QueueText(u"renamed");
  screen->Pump();
  // The point (150, 130) lies inside the tree, below its only item.
  screen->Click(At(tree, 150, 130));
  EXPECT_EQ(Text(tree, item), u"renamed");
}

TEST_F(TreeTest, LongTreesScrollToKeepTheSelectionInView) {
  HWND tree = MakeTree();
  HTREEITEM last = nullptr;
  // Sixty rows do not fit in a tree 150 pixels high.
  for (int i = 0; i < 60; ++i) last = Add(tree, TVI_ROOT, u"item");
  SetFocus(tree);
  screen->Key(VK_END);
  EXPECT_EQ(Selected(tree), last);
  HTREEITEM firstShown = Next(tree, TVGN_FIRSTVISIBLE);
  // End scrolled the tree, so the first shown row is no longer the first item.
  EXPECT_NE(firstShown, Next(tree, TVGN_ROOT));
  RECT r = LabelRect(tree, last);
  RECT client;
  GetClientRect(tree, &client);
  EXPECT_LE(r.bottom, client.bottom);
  screen->Wheel(CentreOf(tree), WHEEL_DELTA);
  // One wheel notch up moves the first shown row back three rows.
  EXPECT_EQ(Next(tree, TVGN_FIRSTVISIBLE), Next(tree, TVGN_PREVIOUSVISIBLE, Next(tree, TVGN_PREVIOUSVISIBLE,
                                                   Next(tree, TVGN_PREVIOUSVISIBLE, firstShown))));
  // Hidden items have no rectangle; hit tests find items by row.
  HTREEITEM hiddenChild = Add(tree, last, u"child");
  RECT none{};
  *reinterpret_cast<HTREEITEM*>(&none) = hiddenChild;
  // TVM_GETITEMRECT fails for a hidden item.
  EXPECT_FALSE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&none)));
  TVHITTESTINFO hit;
  hit.pt = POINT{r.left + 3, r.top + 3};
  screen->Key(VK_END);
  r = LabelRect(tree, last);
  hit.pt = POINT{r.left + 3, r.top + 3};
  // A hit test three pixels inside the label returns last and reports the label part.
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))), last);
  EXPECT_NE(hit.flags & TVHT_ONITEMLABEL, 0u);
}

TEST_F(TreeTest, DeepItemsScrollSidewaysIntoView) {
  HWND tree = MakeTree();
  HTREEITEM item = TVI_ROOT;
  // Each new item is the child of the one before, which makes a chain 30 levels deep.
  for (int depth = 0; depth < 30; ++depth) item = Add(tree, item, u"level");
  // Selecting the deepest item must show it, since LabelRect expects a rectangle. It must also
  // scroll sideways so the label starts inside the client area.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  RECT r = LabelRect(tree, item);
  RECT client;
  GetClientRect(tree, &client);
  EXPECT_GE(r.left, 0);
  EXPECT_LT(r.left, client.right);
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(Next(tree, TVGN_ROOT)));
  // Selecting the root item scrolls back, so the root's label does not start left of the edge.
  EXPECT_GE(LabelRect(tree, Next(tree, TVGN_ROOT)).left, 0);
}

TEST_F(TreeTest, ThousandsOfChildrenExpandAtOnce) {
  HWND tree = MakeTree();
  // A cChildren of 1 lets the empty item expand.
  HTREEITEM big = Add(tree, TVI_ROOT, u"big", TVI_LAST, 1);
  onExpanding = [&](HTREEITEM item) {
    // All 5000 children are added inside the TVN_ITEMEXPANDING notification.
    for (int i = 0; i < 5000; ++i) Add(tree, item, u"sub");
  };
  SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(big));
  screen->Pump();
  // 5001 is big plus its 5000 children.
  EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 5001);
  SetFocus(tree);
  screen->Key(VK_END);
  // End reaches the last shown item, the final child.
  EXPECT_EQ(Selected(tree), Next(tree, TVGN_LASTVISIBLE));
}

TEST_F(TreeTest, ChildrenSortByTheCallersComparison) {
  HWND tree = MakeTree();
  HTREEITEM root = Add(tree, TVI_ROOT, u"root");
  for (const char16_t* name : {u"ccc", u"a", u"bb"}) Add(tree, root, name);
  TVSORTCB sort;
  sort.hParent = root;
  // Compares the lParam values, which Add set to the text lengths: "ccc" 3, "a" 1 and "bb" 2 sort
  // to a, bb, ccc.
  sort.lpfnCompare = [](LPARAM x, LPARAM y, LPARAM) { return static_cast<int>(x - y); };  // by length
  EXPECT_TRUE(SendMessageW(tree, TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)));
  std::vector<std::u16string> order;
  for (HTREEITEM i = Next(tree, TVGN_CHILD, root); i; i = Next(tree, TVGN_NEXT, i)) order.push_back(Text(tree, i));
  EXPECT_EQ(order, (std::vector<std::u16string>{u"a", u"bb", u"ccc"}));
}

TEST_F(TreeTest, ChildrenAskedOnlyWhenShownAndKeptWhenTheParentSaysSo) {
  HWND tree = MakeTree();
  int asked = 0;
  // Replaces the fixture's handler for this test, so heard stays empty.
  log.SetHandler(form, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
    if (m != WM_NOTIFY) return false;
    auto* di = reinterpret_cast<NMTVDISPINFOW*>(l);
    if (di->hdr.code == TVN_GETDISPINFOW && (di->item.mask & TVIF_CHILDREN)) {
      ++asked;
      di->item.cChildren = 1;
      // TVIF_DI_SETITEM asks the tree to store the answer, so it does not ask again.
      di->item.mask |= TVIF_DI_SETITEM;
    }
    *r = 0;
    return true;
  });
  // I_CHILDRENCALLBACK defers the child count until the tree needs it.
  HTREEITEM item = Add(tree, TVI_ROOT, u"lazy", TVI_LAST, I_CHILDRENCALLBACK);
  screen->Pump();
  // The first paint asks exactly once.
  EXPECT_EQ(asked, 1);
  InvalidateRect(tree, nullptr, FALSE);
  screen->Pump();
  // Repainting does not ask again, because the answer was stored.
  EXPECT_EQ(asked, 1);  // kept
  TVITEMW it;
  it.mask = TVIF_CHILDREN;
  it.hItem = item;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
  // TVM_GETITEM returns the stored count.
  EXPECT_EQ(it.cChildren, 1);
}

TEST_F(TreeTest, ImagesComeFromTheImageListAndTheSelectedImageShowsWhenSelected) {
  HWND tree = MakeTree();
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 2, 2);
  // Builds a 16 by 16 icon of one opaque colour. Each pixel packs alpha 0xFF, then red, green and
  // blue, from the high byte to the low byte.
  auto solid = [](COLORREF c) {
    PixelBitmap px(16, 16);
    px.Fill(0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    return CreateIconFromPixels(px);
  };
  HICON red = solid(RGB(255, 0, 0)), green = solid(RGB(0, 255, 0));
  // The red icon takes index 0 and the green takes index 1; these are used as iImage and
  // iSelectedImage below.
  EXPECT_EQ(ImageList_AddIcon(images, red), 0);
  EXPECT_EQ(ImageList_AddIcon(images, green), 1);
  SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
  TVINSERTSTRUCTW in;
  in.hParent = TVI_ROOT;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  std::u16string text = u"pictured";
  in.item.pszText = text.data();
  in.item.iImage = 0;
  in.item.iSelectedImage = 1;
  auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
  screen->Pump();
  RECT label = LabelRect(tree, item);
  // The image sits left of the label, so the test point is 10 pixels left of the label's edge,
  // halfway down.
  POINT icon = At(tree, label.left - 10, (label.top + label.bottom) / 2);
  // Unselected, the item shows iImage 0, which is red.
  EXPECT_EQ(screen->PixelAt(icon.x, icon.y), RGB(255, 0, 0));
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  screen->Pump();
  // Selected, the item shows iSelectedImage 1, which is green.
  EXPECT_EQ(screen->PixelAt(icon.x, icon.y), RGB(0, 255, 0));
  // The tree is destroyed before the image list it uses.
  DestroyWindow(tree);
  EXPECT_TRUE(ImageList_Destroy(images));
  // A second destroy of the same list is refused.
  EXPECT_FALSE(ImageList_Destroy(images));
  EXPECT_EQ(ImageList_GetImageCount(images), 0);
  DestroyIcon(red);
  DestroyIcon(green);
}

}  // namespace
}  // namespace wt::test
