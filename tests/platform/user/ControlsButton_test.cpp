// Buttons, check boxes, radio buttons and static texts driven by injected input.

#include "ControlsTestSupport.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/ControlSupport.h"

namespace wt::test {
namespace {

// Adds nothing to ControlsTest. The button cases use its form, its Control helper and the
// notification counts it keeps per control id.
class ButtonTest : public ControlsTest {};

TEST_F(ButtonTest, ClickSendsClickedOnlyWhenReleasedOnTheButton) {
  HWND b = Control(u"button", u"Go", BS_PUSHBUTTON | WS_TABSTOP, 10, 10, 75, 23, 7);
  screen->Click(CentreOf(b));
  EXPECT_EQ(Notifications(7, BN_CLICKED), 1);
  EXPECT_EQ(GetFocus(), b);

  // Press, slide off, release: no click, and the button does not stay pushed.
  screen->MouseDown(CentreOf(b));
  // While the mouse is held down over the button, the button reports itself pushed. Moving off
  // clears that, and releasing away from it must neither click nor leave the mouse captured.
  EXPECT_TRUE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  screen->MoveMouse(At(form, 300, 200));
  EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  screen->MouseUp(At(form, 300, 200));
  EXPECT_EQ(Notifications(7, BN_CLICKED), 1);
  EXPECT_EQ(GetCapture(), nullptr);
}

// An icon button keeps showing its icon (greyed) while it is disabled, as after a chooser went to
// the top folder and disabled its Up button.
TEST_F(ButtonTest, AnIconButtonShowsItsIconGreyedWhileDisabled) {
  // An 8x8 bitmap filled with one solid colour. The centre check below expects exactly that red
  // while the button is enabled.
  PixelBitmap red(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) red.Row32(y)[x] = 0xFFD00000u;
  HICON icon = CreateIconFromPixels(red);
  HWND b = Control(u"button", u"", BS_PUSHBUTTON | BS_ICON, 10, 10, 30, 23, 7);
  SendMessageW(b, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
  screen->Pump();
  POINT centre = CentreOf(b);
  EXPECT_EQ(screen->PixelAt(centre.x, centre.y), RGB(0xD0, 0, 0));
  screen->Click(centre);  // pushed, focused and hot on the way
  EnableWindow(b, FALSE);
  screen->Pump();
  COLORREF greyed = screen->PixelAt(centre.x, centre.y);
  // Equal red, green and blue components mean a grey pixel.
  EXPECT_EQ(GetRValue(greyed), GetGValue(greyed));  // grey
  EXPECT_EQ(GetGValue(greyed), GetBValue(greyed));
  // The centre of the 30-pixel-wide button is at x 15, so x 5 lies on the button face left of the
  // centred 8-pixel icon. The two pixels differing shows the icon is still drawn.
  EXPECT_NE(greyed, screen->PixelAt(centre.x - 10, centre.y)) << "the icon is gone";
  DestroyIcon(icon);
}

// The dotted focus frame of a check box keeps a clear pixel between itself and the caption.
TEST_F(ButtonTest, ACheckBoxFocusFrameKeepsClearOfItsCaption) {
  // Each caption gives a different right edge for the text, so the gap is checked for several
  // widths.
  for (const char16_t* caption : {u"Create .bak", u"Ansi to Utf-8", u"Wk"}) {
    HWND box = Control(u"button", caption, BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 120, 19, 7);
    RECT r;
    GetWindowRect(box, &r);
    // Reads the box's screen rectangle row by row, so index i is row i / w and column i % w.
    auto grab = [&] {
      std::vector<COLORREF> px;
      for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x) px.push_back(screen->PixelAt(x, y));
      return px;
    };
    screen->Pump();
    const std::vector<COLORREF> plain = grab();
    // Keyboard cues are switched on before focusing, so the focused capture can differ from the
    // plain one by the focus frame.
    ShowKeyboardCues(box);
    SetFocus(box);
    screen->Pump();
    const std::vector<COLORREF> focused = grab();
    const LONG w = RectWidth(r);
    // Index w - 1 is the last pixel of the first row, taken as the background colour.
    const COLORREF back = plain[static_cast<size_t>(w - 1)];  // top-right corner: background
    int lastInk = -1, frameRight = -1;
    for (size_t i = 0; i < plain.size(); ++i) {
      // With w = 120, index 245 is column 5 of row 2. Only the column matters for the right-most
      // ink and frame positions.
      int x = static_cast<int>(i % static_cast<size_t>(w));
      if (plain[i] != back) lastInk = std::max(lastInk, x);
      // lastInk ends as the right-most column drawn in the plain state. frameRight ends as the
      // right-most column that changes on focus, which is the frame. Ink at 70 and frame at 72
      // passes; frame at 71 fails.
      if (focused[i] != plain[i]) frameRight = std::max(frameRight, x);
    }
    SCOPED_TRACE(Utf16ToUtf8(caption));
    ASSERT_GE(lastInk, 0);
    EXPECT_GE(frameRight - lastInk, 2) << "the frame touches the caption's last letter";
    // Each box is destroyed before the next caption creates another at the same place.
    DestroyWindow(box);
  }
  HideKeyboardCues();
}

TEST_F(ButtonTest, SpacePushesOnKeyDownAndClicksOnKeyUp) {
  HWND b = Control(u"button", u"Go", BS_PUSHBUTTON, 10, 10, 75, 23, 7);
  SetFocus(b);
  screen->KeyDown(VK_SPACE, u' ');
  // Both the pushed bit and the focus bit must be set after the key goes down, while the click
  // waits for the key-up.
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & (BST_PUSHED | BST_FOCUS), BST_PUSHED | BST_FOCUS);
  EXPECT_EQ(Notifications(7, BN_CLICKED), 0);
  screen->KeyUp(VK_SPACE);
  EXPECT_EQ(Notifications(7, BN_CLICKED), 1);
  EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

TEST_F(ButtonTest, LosingTheFocusWhileSpaceIsDownCancelsTheClick) {
  HWND b = Control(u"button", u"Go", BS_PUSHBUTTON, 10, 10, 75, 23, 7);
  HWND other = Control(u"button", u"Other", BS_PUSHBUTTON, 10, 40, 75, 23, 8);
  SetFocus(b);
  screen->KeyDown(VK_SPACE, u' ');
  // The focus moves between key-down and key-up, so the release goes to the other button.
  SetFocus(other);
  screen->KeyUp(VK_SPACE);
  EXPECT_EQ(Notifications(7, BN_CLICKED), 0);
  EXPECT_FALSE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
}

// Each style lists the check state expected after each of three clicks.
TEST_F(ButtonTest, CheckBoxKindsFollowTheirCycle) {
  struct Case {
    DWORD style;
    std::vector<UINT> states;  // after each click
  };
  const Case cases[] = {
      {BS_AUTOCHECKBOX, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
      {BS_AUTO3STATE, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
      {BS_CHECKBOX, {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},  // the parent decides
  };
  int id = 100;
  for (const Case& c : cases) {
    // Ids start at 100, and each box sits 25 pixels lower than the one before, so the box with id
    // 101 is at y 35 and none overlap.
    HWND box = Control(u"button", u"Option", c.style, 10, 10 + (id - 100) * 25, 120, 17, id);
    for (size_t i = 0; i < c.states.size(); ++i) {
      screen->Click(At(box, 6, 8));
      EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), c.states[i]) << "style " << c.style << " click " << i;
    }
    // The plain BS_CHECKBOX never changes its own state, yet it still reports every click to the
    // parent.
    EXPECT_EQ(Notifications(id, BN_CLICKED), static_cast<int>(c.states.size()));
    ++id;
  }
}

TEST_F(ButtonTest, CheckBoxTogglesWithTheSpaceBar) {
  HWND box = Control(u"button", u"Create .bak", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 10, 120, 17, 5);
  SetFocus(box);
  screen->Key(VK_SPACE, u' ');
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  screen->Key(VK_SPACE, u' ');
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(Notifications(5, BN_CLICKED), 2);
}

// a and b form one group, opened by a's WS_GROUP. c opens a second group, so checking b unchecks a
// but leaves c checked.
TEST_F(ButtonTest, AutomaticRadioButtonsUncheckTheRestOfTheirGroup) {
  HWND a = Control(u"button", u"A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 17, 1);
  HWND b = Control(u"button", u"B", BS_AUTORADIOBUTTON, 10, 30, 80, 17, 2);
  HWND c = Control(u"button", u"C", BS_AUTORADIOBUTTON | WS_GROUP, 10, 50, 80, 17, 3);  // another group
  screen->Click(At(a, 6, 8));
  screen->Click(At(c, 6, 8));
  EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_CHECKED);
  screen->Click(At(b, 6, 8));
  EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), BST_CHECKED);
  // The checked radio button is the group's tab stop.
  EXPECT_TRUE(GetWindowLongW(b, GWL_STYLE) & WS_TABSTOP);
  EXPECT_FALSE(GetWindowLongW(a, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ButtonTest, SetStateAndSetCheckAreReportedByGetState) {
  HWND box = Control(u"button", u"X", BS_3STATE, 10, 10, 80, 17, 1);
  SendMessageW(box, BM_SETCHECK, BST_INDETERMINATE, 0);
  SendMessageW(box, BM_SETSTATE, TRUE, 0);
  // The mask keeps the check value together with the pushed and focus bits. The box never has the
  // focus, so only the indeterminate and pushed bits may remain.
  EXPECT_EQ(SendMessageW(box, BM_GETSTATE, 0, 0) & 0xF, BST_INDETERMINATE | BST_PUSHED);
  SendMessageW(box, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(SendMessageW(box, BM_GETSTATE, 0, 0) & 0xF, BST_INDETERMINATE);
}

TEST_F(ButtonTest, DisabledButtonIgnoresClicksAndDrawsGrey) {
  HWND b = Control(u"button", u"Go", BS_PUSHBUTTON, 10, 10, 75, 23, 7);
  EnableWindow(b, FALSE);
  screen->Click(CentreOf(b));
  EXPECT_EQ(Notifications(7, BN_CLICKED), 0);
  // A programmatic click on a disabled button is dropped as well.
  SendMessageW(b, BM_CLICK, 0, 0);
  EXPECT_EQ(Notifications(7, BN_CLICKED), 0);
  screen->Pump();
  POINT face = At(b, 3, 3);
  EXPECT_EQ(screen->PixelAt(face.x, face.y), RGB(204, 204, 204));
}

TEST_F(ButtonTest, DefaultButtonHasABlueBorder) {
  HWND b = Control(u"button", u"OK", BS_DEFPUSHBUTTON, 10, 10, 75, 23, 1);
  screen->Pump();
  POINT edge = At(b, 0, 10);
  EXPECT_EQ(screen->PixelAt(edge.x, edge.y), RGB(0, 120, 215));
  // The TRUE lParam asks for a redraw, so the next pump repaints the edge in the plain colour.
  SendMessageW(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  screen->Pump();
  EXPECT_EQ(screen->PixelAt(edge.x, edge.y), RGB(173, 173, 173));
}

TEST_F(ButtonTest, OwnerDrawnButtonAsksItsParentToDraw) {
  HWND b = Control(u"button", u"", BS_OWNERDRAW, 10, 10, 40, 20, 9);
  int drawn = 0;
  // Handles only WM_DRAWITEM sent to the form and reports it as handled with result TRUE. Every
  // other message falls through to the normal handling.
  log.SetHandler(form, [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
    if (m != WM_DRAWITEM) return false;
    auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(l);
    EXPECT_EQ(dis->CtlType, ODT_BUTTON);
    EXPECT_EQ(dis->hwndItem, b);
    ++drawn;
    *r = TRUE;
    return true;
  });
  InvalidateRect(b, nullptr, TRUE);
  screen->Pump();
  EXPECT_GE(drawn, 1);
  // An owner-drawn button still tells the dialog manager it is an ordinary push button.
  EXPECT_EQ(SendMessageW(b, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON, DLGC_UNDEFPUSHBUTTON);
}

// Only the static with SS_NOTIFY sends STN_CLICKED. The quiet label gets no click notification.
TEST_F(ButtonTest, StaticTextIsTransparentToTheMouseUnlessItNotifies) {
  HWND quiet = Control(u"static", u"Label", SS_LEFT, 10, 10, 80, 13, 1);
  HWND loud = Control(u"static", u"Link", SS_LEFT | SS_NOTIFY, 10, 40, 80, 13, 2);
  screen->Click(CentreOf(quiet));
  screen->Click(CentreOf(loud));
  EXPECT_EQ(Notifications(1, STN_CLICKED), 0);
  EXPECT_EQ(Notifications(2, STN_CLICKED), 1);
  EXPECT_EQ(SendMessageW(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
}  // namespace wt::test

namespace wt::test {
namespace {

// Builds a form with one of each standard control in a fixed state and saves it as a documentation
// picture.
TEST_F(ButtonTest, SnapshotOfTheStandardControls) {
  Control(u"button", u"&Default", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 75, 23, 1);
  Control(u"button", u"Push", BS_PUSHBUTTON, 92, 10, 75, 23, 2);
  HWND off = Control(u"button", u"Disabled", BS_PUSHBUTTON, 174, 10, 75, 23, 3);
  EnableWindow(off, FALSE);
  HWND check = Control(u"button", u"Create .bak", BS_AUTOCHECKBOX, 10, 44, 110, 17, 4);
  SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
  HWND grey = Control(u"button", u"Three states", BS_AUTO3STATE, 130, 44, 110, 17, 5);
  SendMessageW(grey, BM_SETCHECK, BST_INDETERMINATE, 0);
  HWND radio = Control(u"button", u"Ansi to Utf-8", BS_AUTORADIOBUTTON | WS_GROUP, 10, 66, 110, 17, 6);
  SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
  Control(u"button", u"Utf-8 to Ansi", BS_AUTORADIOBUTTON, 130, 66, 110, 17, 7);
  Control(u"button", u"Group", BS_GROUPBOX, 260, 6, 190, 80, 8);
  Control(u"static", u"Filter:", SS_LEFT, 270, 28, 40, 13, 9);
  Control(u"edit", u".txt;.html;.htm;", ES_AUTOHSCROLL, 310, 24, 130, 21, 10, WS_EX_CLIENTEDGE);
  HWND list = Control(u"listbox", u"", LBS_NOTIFY, 10, 96, 200, 100, 11, WS_EX_CLIENTEDGE);
  for (const char16_t* s : {u"alpha.txt", u"beta.html", u"gamma.css", u"delta.xml", u"epsilon.js", u"zeta.php", u"eta.asp"})
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessageW(list, LB_SETCURSEL, 2, 0);
  HWND combo = Control(u"combobox", u"", CBS_DROPDOWNLIST, 230, 96, 210, 21, 12);
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Supported Files"));
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  HWND bar = Control(u"scrollbar", u"", SBS_HORZ, 230, 130, 210, 17, 13);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  si.nMax = 99;
  si.nPage = 25;
  si.nPos = 30;
  SendMessageW(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&si));
  // The list box holds the focus when the picture is taken.
  SetFocus(list);
  screen->Pump();
  // The test passes only when SaveWindowPng returns an empty string.
  EXPECT_EQ(screen->SaveWindowPng(form, DocsPath("controls-gallery.png")), u"");
}

}  // namespace
}  // namespace wt::test
