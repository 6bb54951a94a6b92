// The edit control: typing, selection by keyboard and mouse, the clipboard, undo, limits,
// password and read-only modes, the formatting rectangle; and its text model.

#include "ControlsTestSupport.h"
#include "platform/user/Clipboard.h"
#include "platform/user/EditBuffer.h"

namespace wt::test {
namespace {

// Fixture for edit controls. Every edit it makes has id 3, which is the id the Notifications(3,
// ...) checks count.
class EditTest : public ControlsTest {
 protected:
  // Places a 200 by 21 edit at (10, 10) on the form and gives it the focus. It then pumps, so the
  // focus change is handled before any queued input arrives.
  HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, const char16_t* text = u"") {
    HWND e = Control(u"edit", text, style | WS_TABSTOP, 10, 10, 200, 21, 3, WS_EX_CLIENTEDGE);
    SetFocus(e);
    screen->Pump();
    return e;
  }
  std::u16string Text(HWND e) { return GetWindowTextString(e); }
  // EM_GETSEL writes the start and end offsets through the two pointers, and the pair compares as
  // {start, end}.
  std::pair<DWORD, DWORD> Sel(HWND e) {
    DWORD a = 0, b = 0;
    SendMessageW(e, EM_GETSEL, reinterpret_cast<WPARAM>(&a), reinterpret_cast<LPARAM>(&b));
    return {a, b};
  }
};

TEST_F(EditTest, TypingInsertsAndReportsEveryChange) {
  HWND e = MakeEdit();
  QueueText(u"Hello");
  screen->Pump();
  EXPECT_EQ(Text(e), u"Hello");
  // Each of the five typed characters raises its own EN_CHANGE, so the count equals the number of
  // characters.
  EXPECT_EQ(Notifications(3, EN_CHANGE), 5);
  screen->Key(VK_BACK, u'\b');
  EXPECT_EQ(Text(e), u"Hell");
  // Backspace removes one character and adds one more EN_CHANGE, which makes six.
  EXPECT_EQ(Notifications(3, EN_CHANGE), 6);
}

TEST_F(EditTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, u"abcdef");
  // Puts the caret at the end of "abcdef", at offset 6, with nothing selected.
  SendMessageW(e, EM_SETSEL, 6, 6);
  QueueChord(VK_SHIFT, VK_LEFT);
  QueueChord(VK_SHIFT, VK_LEFT);
  screen->Pump();
  // Two Shift+Left presses extend the selection back over "ef", from 4 to 6.
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{4, 6}));
  QueueText(u"X");
  screen->Pump();
  // The typed X replaces "ef", which leaves "abcdX" with the caret at 5.
  EXPECT_EQ(Text(e), u"abcdX");
  QueueChord(VK_SHIFT, VK_HOME);
  screen->Pump();
  // Shift+Home selects from the caret at 5 back to the start.
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 5}));
}

TEST_F(EditTest, CopyCutPasteAndSelectAllGoThroughTheClipboard) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, u"one two");
  EmptyClipboardText();
  // The third argument is the control character a Ctrl+letter chord produces, which is the
  // letter's place in the alphabet: A gives 0x01 and C gives 0x03.
  QueueChord(VK_CONTROL, 'A', 0x01);
  QueueChord(VK_CONTROL, 'C', 0x03);
  screen->Pump();
  std::u16string clip;
  ASSERT_TRUE(GetClipboardText(&clip));
  EXPECT_EQ(clip, u"one two");
  // Selects "one " (offsets 0 to 4), so the cut takes it and "two" stays.
  SendMessageW(e, EM_SETSEL, 0, 4);
  QueueChord(VK_CONTROL, 'X', 0x18);
  screen->Pump();
  EXPECT_EQ(Text(e), u"two");
  SendMessageW(e, EM_SETSEL, 3, 3);
  QueueChord(VK_CONTROL, 'V', 0x16);
  screen->Pump();
  // Pasting "one " at offset 3, the end of "two", gives "twoone ".
  EXPECT_EQ(Text(e), u"twoone ");
}

TEST_F(EditTest, SelectedTextIsThePrimarySelectionAndAMiddleClickPastesIt) {
  HWND source = MakeEdit(ES_AUTOHSCROLL, u"one two");
  HWND target = Control(u"edit", u"[]", ES_AUTOHSCROLL | WS_TABSTOP, 10, 60, 200, 21, 4, WS_EX_CLIENTEDGE);
  HWND locked = Control(u"edit", u"ro", ES_AUTOHSCROLL | ES_READONLY, 10, 100, 200, 21, 5, WS_EX_CLIENTEDGE);
  HWND secret = Control(u"edit", u"hidden", ES_AUTOHSCROLL | ES_PASSWORD, 10, 140, 200, 21, 6, WS_EX_CLIENTEDGE);
  // Selecting with the keyboard offers the text; selecting in code does not.
  SendMessageW(source, EM_SETSEL, 0, 0);
  QueueChord(VK_SHIFT, VK_END);
  screen->Pump();
  std::u16string primary;
  ASSERT_TRUE(GetPrimarySelectionText(&primary));
  EXPECT_EQ(primary, u"one two");
  SendMessageW(source, EM_SETSEL, 0, 3);
  ASSERT_TRUE(GetPrimarySelectionText(&primary));
  // The EM_SETSEL above changed the selection only in code, so the primary selection still holds
  // the text offered by the Shift+End.
  EXPECT_EQ(primary, u"one two");
  // A drag with the mouse offers what it selected.
  screen->Drag(At(source, 3, 10), At(source, 180, 10));
  ASSERT_TRUE(GetPrimarySelectionText(&primary));
  EXPECT_EQ(primary, u"one two");
  // A middle click pastes it where it clicks, and takes the focus.
  screen->Click(At(target, 190, 8), MouseButton::Middle);
  // x = 190 lies past the end of "[]", so the pasted text lands after it.
  EXPECT_EQ(Text(target), u"[]one two");
  EXPECT_EQ(GetFocus(), target);
  screen->Click(At(locked, 100, 10), MouseButton::Middle);
  // The read-only edit ignores the middle-click paste.
  EXPECT_EQ(Text(locked), u"ro");
  // A password is never offered.
  SetFocus(secret);
  QueueChord(VK_CONTROL, 'A', 0x01);
  screen->Pump();
  ASSERT_TRUE(GetPrimarySelectionText(&primary));
  // Ctrl+A selects "hidden" in the password edit, yet the primary selection still holds "one two"
  // from before.
  EXPECT_EQ(primary, u"one two");
}

TEST_F(EditTest, UndoTakesBackTheLastChangeAndUndoAgainRedoes) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, u"keep");
  // A start of 0 and an end of -1 select all of "keep", so the typed Z replaces it.
  SendMessageW(e, EM_SETSEL, 0, -1);
  QueueText(u"Z");
  screen->Pump();
  EXPECT_EQ(Text(e), u"Z");
  QueueChord(VK_CONTROL, 'Z', 0x1A);
  screen->Pump();
  EXPECT_EQ(Text(e), u"keep");
  // After the undo, EM_CANUNDO is still true, because the undo can itself be taken back.
  EXPECT_TRUE(SendMessageW(e, EM_CANUNDO, 0, 0));
  SendMessageW(e, EM_UNDO, 0, 0);
  EXPECT_EQ(Text(e), u"Z");
}

TEST_F(EditTest, LimitCutsTypingAndPastingAndReportsMaxText) {
  HWND e = MakeEdit();
  // EM_LIMITTEXT caps the text at 4 characters.
  SendMessageW(e, EM_LIMITTEXT, 4, 0);
  QueueText(u"abcdef");
  screen->Pump();
  EXPECT_EQ(Text(e), u"abcd");
  EXPECT_GE(Notifications(3, EN_MAXTEXT), 1);
  SetClipboardText(u"123456");
  SendMessageW(e, EM_SETSEL, 1, 3);
  SendMessageW(e, WM_PASTE, 0, 0);
  // The text is "abcd" with "bc" selected, so 2 characters stay. That leaves room for 2 of the 6
  // pasted characters: "12" goes in, giving "a12d".
  EXPECT_EQ(Text(e), u"a12d");
}

TEST_F(EditTest, PasswordEditHidesItsTextAndNeverCopiesIt) {
  HWND e = MakeEdit(ES_PASSWORD | ES_AUTOHSCROLL);
  QueueText(u"secret");
  screen->Pump();
  // GetWindowText still returns the masked text in full.
  EXPECT_EQ(Text(e), u"secret");
  EXPECT_NE(SendMessageW(e, EM_GETPASSWORDCHAR, 0, 0), 0);
  SetClipboardText(u"before");
  SendMessageW(e, EM_SETSEL, 0, -1);
  // WM_COPY with the whole password selected must leave the clipboard holding "before".
  SendMessageW(e, WM_COPY, 0, 0);
  std::u16string clip;
  GetClipboardText(&clip);
  EXPECT_EQ(clip, u"before");
}

TEST_F(EditTest, ReadOnlyEditSelectsAndCopiesButDoesNotChange) {
  HWND e = MakeEdit(ES_READONLY | ES_AUTOHSCROLL, u"fixed");
  QueueText(u"x");
  // Neither the typed x, nor Delete, nor Backspace may change a read-only edit.
  screen->Key(VK_DELETE);
  screen->Key(VK_BACK, u'\b');
  screen->Pump();
  EXPECT_EQ(Text(e), u"fixed");
  SendMessageW(e, EM_SETSEL, 0, 3);
  SendMessageW(e, WM_COPY, 0, 0);
  std::u16string clip;
  GetClipboardText(&clip);
  EXPECT_EQ(clip, u"fix");
  // Read-only edits show the face colour behind their text.
  POINT inside = At(e, 150, 8);
  // x = 150 lies past the end of "fixed", where only the background shows.
  EXPECT_EQ(screen->PixelAt(inside.x, inside.y), RGB(240, 240, 240));
}

TEST_F(EditTest, MouseDragSelectsAndDoubleClickSelectsAWord) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, u"alpha beta gamma");
  // The drag runs from x = 2 to x = 199, across all 16 characters, so the selection covers 0 to
  // 16.
  screen->Drag(At(e, 2, 8), At(e, 199, 8));
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 16}));
  // EM_POSFROMCHAR returns the client position of character 7, the 'e' in "beta", with x in the
  // low word. One pixel right of that lands inside the word.
  LRESULT pos = SendMessageW(e, EM_POSFROMCHAR, 7, 0);
  screen->DoubleClick(At(e, GET_X_LPARAM(pos) + 1, 8));
  // The double click selects "beta", offsets 6 to 10, without the space after it.
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{6, 10}));
}

TEST_F(EditTest, FormattingRectangleMovesTheText) {
  HWND e = MakeEdit(ES_AUTOHSCROLL, u"W");
  // The rectangle starts 30 pixels in, so the first character is drawn at x = 30.
  RECT r{30, 0, 150, 17};
  SendMessageW(e, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
  RECT got{};
  SendMessageW(e, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
  EXPECT_EQ(got, r);
  EXPECT_EQ(GET_X_LPARAM(SendMessageW(e, EM_POSFROMCHAR, 0, 0)), 30);
  // A click left of the rectangle puts the caret at the start.
  screen->Click(At(e, 5, 8));
  EXPECT_EQ(Sel(e), (std::pair<DWORD, DWORD>{0, 0}));
}

TEST_F(EditTest, SetTextReportsAChangeForOneLineEdits) {
  HWND e = MakeEdit();
  SetWindowTextW(e, u"new");
  // SetWindowText on a one-line edit raises exactly one EN_CHANGE.
  EXPECT_EQ(Notifications(3, EN_CHANGE), 1);
  EXPECT_EQ(GetWindowTextLengthW(e), 3);
}

TEST_F(EditTest, MultiLineEditBreaksLinesAndMovesByLine) {
  // ES_WANTRETURN lets Enter insert a line break in this multi-line edit.
  HWND e = Control(u"edit", u"", ES_MULTILINE | ES_WANTRETURN | WS_TABSTOP, 10, 40, 200, 80, 4, WS_EX_CLIENTEDGE);
  SetFocus(e);
  QueueText(u"first");
  QueueKeyPress(VK_RETURN, u'\r');
  QueueText(u"second");
  screen->Pump();
  // The typed Enter is stored as CR LF.
  EXPECT_EQ(GetWindowTextString(e), u"first\r\nsecond");
  EXPECT_EQ(SendMessageW(e, EM_GETLINECOUNT, 0, 0), 2);
  screen->Key(VK_UP);
  EXPECT_EQ(SendMessageW(e, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0), 0);
  EXPECT_EQ(SendMessageW(e, EM_LINEINDEX, 1, 0), 7);
}

// ---- The text model -------------------------------------------------------------------------

TEST(EditBufferTest, FiltersFollowTheEditStyles) {
  // Each case runs Filter under one set of options. The {} row uses default options, which it
  // treats as one-line.
  struct Case {
    EditBuffer::Options options;
    std::u16string in, out;
  };
  EditBuffer::Options multi;
  multi.multiLine = true;
  EditBuffer::Options upper;
  upper.upperCase = true;
  EditBuffer::Options digits;
  digits.digitsOnly = true;
  const Case cases[] = {
      {{}, u"one\r\ntwo", u"one"},          // one line keeps the first line of a paste
      {multi, u"a\nb", u"a\r\nb"},           // a bare line feed becomes CR LF
      {upper, u"abc", u"ABC"},
      {digits, u"a1b2", u"12"},
  };
  // Each case gets a fresh buffer, so no options carry over from one case to the next.
  for (const Case& c : cases) {
    EditBuffer b;
    b.SetOptions(c.options);
    EXPECT_EQ(b.Filter(c.in), c.out);
  }
}

TEST(EditBufferTest, PositionsNeverSplitSurrogatePairsOrLineBreaks) {
  EditBuffer b;
  EditBuffer::Options multi;
  multi.multiLine = true;
  b.SetOptions(multi);
  // The offsets are: a at 0, the surrogate pair at 1 and 2, b at 3, CR at 4, LF at 5 and c at 6.
  b.SetText(u"a\U0001F600b\r\nc");  // a, pair, b, CR LF, c
  // From 1, the next position skips both halves of the pair and lands on 3.
  EXPECT_EQ(b.NextPosition(1), 3u);
  EXPECT_EQ(b.PreviousPosition(3), 1u);
  // From the CR at 4, the next step skips the LF and lands on 6.
  EXPECT_EQ(b.NextPosition(4), 6u);
  b.Select(2, 5);  // inside the pair and inside CR LF
  // Both ends snap back to the start of the unit they fell in: 2 moves to 1 inside the pair, and 5
  // moves to 4 inside CR LF.
  EXPECT_EQ(b.Anchor(), 1u);
  EXPECT_EQ(b.Caret(), 4u);
  b.MoveCaret(4, false);
  // A forward delete at 4 removes CR and LF together.
  EXPECT_TRUE(b.DeleteForward(false));
  EXPECT_EQ(b.Text(), u"a\U0001F600bc");
  b.MoveCaret(3, false);
  // With the caret at 3, just after the pair, one backward delete removes both halves.
  EXPECT_TRUE(b.DeleteBackward(false));
  EXPECT_EQ(b.Text(), u"abc");
}

TEST(EditBufferTest, WordsForControlArrowsAndDoubleClicks) {
  EditBuffer b;
  // The offsets are: "path" 0 to 3, '/' at 4, "to" 5 and 6, two spaces 7 and 8, "file" 9 to 12,
  // '.' at 13 and "txt" 14 to 16.
  b.SetText(u"path/to  file.txt");
  // From 0, the next word starts at the slash, 4. The slash is a word of its own, so from 4 the
  // next word is at 5. From 5, "to" and both spaces are skipped to reach 9.
  EXPECT_EQ(b.NextWord(0), 4u);
  EXPECT_EQ(b.NextWord(4), 5u);
  EXPECT_EQ(b.NextWord(5), 9u);
  EXPECT_EQ(b.PreviousWord(9), 5u);
  // Offset 10 is inside "file", whose span of 9 to 13 stops before the dot.
  EXPECT_EQ(b.WordAt(10), (std::pair<size_t, size_t>{9, 13}));
  EXPECT_TRUE(b.DeleteBackward(false) == false);  // nothing before the start
}

TEST(EditBufferTest, LimitCountsTheTextThatStays) {
  EditBuffer b;
  // The limit of 5 counts the whole text after the change, not just the inserted part.
  b.SetLimit(5);
  b.SetText(u"abc");
  b.Select(1, 2);
  bool truncated = false;
  // "abc" minus the selected "b" keeps 2 characters, which leaves room for 3 of "XYZW". The call
  // still returns true because the text changed, and it sets truncated.
  EXPECT_TRUE(b.ReplaceSelection(u"XYZW", true, &truncated));
  EXPECT_TRUE(truncated);
  EXPECT_EQ(b.Text(), u"aXYZc");
  // The cut-short replacement is undone in one step, back to "abc".
  EXPECT_TRUE(b.Undo());
  EXPECT_EQ(b.Text(), u"abc");
}

}  // namespace
}  // namespace wt::test
