// The dialog manager, message boxes and popup menus, driven from inside their modal loops.

#include "ControlsTestSupport.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/user/Menu.h"
#include "platform/user/MessageBox.h"

namespace wt::test {
namespace {

// Control ids for the sample dialog, numbered from 10 so they stay clear of IDOK and IDCANCEL,
// which the buttons use.
enum { kName = 10, kOption = 11, kRadioA = 12, kRadioB = 13, kNameLabel = 14 };

// Item order is the tab order. The label precedes the edit, so its mnemonic reaches the edit.
// Radio A opens a group that Radio B joins, and OK's WS_GROUP ends it, so the arrow keys move only
// between the two radios.
DialogTemplate SampleDialog() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.title = u"Sample";
  t.cx = 260;
  t.cy = 150;
  t.items = {
      {u"static", u"&Name:", SS_LEFT | WS_VISIBLE, 0, 10, 12, 50, 13, kNameLabel},
      {u"edit", u"abc", ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE | WS_BORDER, 0, 64, 9, 180, 21, kName},
      {u"button", u"&Option", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 0, 10, 40, 100, 17, kOption},
      {u"button", u"Radio &A", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 0, 10, 62, 100, 17, kRadioA},
      {u"button", u"Radio &B", BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 10, 82, 100, 17, kRadioB},
      {u"button", u"OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | WS_VISIBLE, 0, 96, 118, 75, 23, IDOK},
      {u"button", u"Cancel", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 177, 118, 75, 23, IDCANCEL},
  };
  return t;
}

// Ends on OK / Cancel and records what the dialog looked like then.
struct Outcome {
  std::u16string name;
  UINT option = 0;
  UINT radioB = 0;
  HWND focusAtEnd = nullptr;
  // Set only when an owner was passed and it was disabled at the moment OK or Cancel arrived.
  bool ownerDisabled = false;
};

// The returned handler keeps a reference to out, so out must outlive the dialog. On OK or Cancel
// it records the controls, then ends the dialog with that id. Every other message returns FALSE
// and gets the default handling.
DialogHandler Recorder(Outcome& out, HWND owner) {
  return [&out, owner](HWND dlg, UINT msg, WPARAM wp, LPARAM) -> INT_PTR {
    if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
      out.name = GetDlgItemTextString(dlg, kName);
      out.option = IsDlgButtonChecked(dlg, kOption);
      out.radioB = IsDlgButtonChecked(dlg, kRadioB);
      out.focusAtEnd = GetFocus();
      // A null owner always records false.
      out.ownerDisabled = owner && !IsWindowEnabled(owner);
      EndDialog(dlg, LOWORD(wp));
      return TRUE;
    }
    return FALSE;
  };
}

class DialogTest : public ControlsTest {};

// Each script step runs from inside the dialog's modal loop and queues the next input.
TEST_F(DialogTest, TabSpaceArrowsAndEnterDriveTheDialog) {
  Outcome out;
  ModalScript script({
      [] { QueueText(u"xyz"); },                       // the edit has the focus, text selected
      [] { QueueKeyPress(VK_TAB, u'\t'); },            // -> Option
      [] { QueueKeyPress(VK_SPACE, u' '); },           // checks it
      [] { QueueKeyPress(VK_TAB, u'\t'); },            // -> Radio A (the group's stop)
      [] { QueueKeyPress(VK_DOWN); },                  // -> Radio B, checked by moving there
      [] { QueueKeyPress(VK_RETURN, u'\r'); },         // the default button
  });
  // The value passed to EndDialog becomes the return value, here IDOK from the default button.
  INT_PTR r = DialogBoxWithHandler(SampleDialog(), form, Recorder(out, form));
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(out.name, u"xyz");
  EXPECT_EQ(out.option, BST_CHECKED);
  EXPECT_EQ(out.radioB, BST_CHECKED);
  // The owner is disabled while the dialog runs and enabled again once it returns.
  EXPECT_TRUE(out.ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(form));  // given back afterwards
}

// Shift+Tab from the first tab stop, the edit, wraps to the last one, Cancel.
TEST_F(DialogTest, EscapeCancelsAndShiftTabGoesBackwards) {
  Outcome out;
  ModalScript script({
      [] { QueueChord(VK_SHIFT, VK_TAB, u'\t'); },  // edit -> Cancel (wraps)
      [&] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL); },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  EXPECT_EQ(DialogBoxWithHandler(SampleDialog(), form, Recorder(out, form)), IDCANCEL);
  // Escape ends with IDCANCEL, yet the Recorder still reads the edit, which keeps its initial
  // text.
  EXPECT_EQ(out.name, u"abc");
}

// Alt plus a label's mnemonic focuses the control after the label. On a check box it toggles the
// box, and on a radio button it checks it.
TEST_F(DialogTest, AltMnemonicsReachLabelledFieldsAndButtons) {
  Outcome out;
  ModalScript script({
      [] { QueueKeyPress(VK_TAB, u'\t'); },              // leave the edit
      [] { QueueChord(VK_MENU, 'N', u'n'); },            // label "&Name:" focuses the edit
      [&] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), kName); },
      [] { QueueChord(VK_MENU, 'O', u'o'); },            // "&Option" toggles
      [] { QueueChord(VK_MENU, 'B', u'b'); },            // "Radio &B"
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  EXPECT_EQ(DialogBoxWithHandler(SampleDialog(), form, Recorder(out, form)), IDOK);
  EXPECT_EQ(out.option, BST_CHECKED);
  EXPECT_EQ(out.radioB, BST_CHECKED);
}

// Once the focus is on Cancel, Cancel reports itself as the default push button and OK no longer
// does, so Enter ends with IDCANCEL.
TEST_F(DialogTest, FocusedPushButtonTakesEnterAndShowsAsDefault) {
  Outcome out;
  HWND okButton = nullptr;
  ModalScript script({
      [] { QueueChord(VK_SHIFT, VK_TAB, u'\t'); },  // Cancel
      [&] {
        okButton = GetDlgItem(GetParent(GetFocus()), IDOK);
        EXPECT_FALSE(SendMessageW(okButton, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
        EXPECT_TRUE(SendMessageW(GetFocus(), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
      },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  EXPECT_EQ(DialogBoxWithHandler(SampleDialog(), form, Recorder(out, form)), IDCANCEL);
}

// The steps look the controls up through the active window, which is the dialog while its loop
// runs.
TEST_F(DialogTest, MouseClicksWorkInsideTheModalLoop) {
  Outcome out;
  ModalScript script({
      [&] { QueueClick(CentreOf(GetDlgItem(GetActiveWindow(), kOption))); },
      [&] { QueueClick(CentreOf(GetDlgItem(GetActiveWindow(), IDOK))); },
  });
  EXPECT_EQ(DialogBoxWithHandler(SampleDialog(), form, Recorder(out, form)), IDOK);
  EXPECT_EQ(out.option, BST_CHECKED);
}

// A push button showing an icon (a chooser's Up button) keeps it when it becomes the default
// button by taking the focus, and when it gives that back.
TEST_F(DialogTest, AnIconButtonKeepsItsIconAsTheDefaultButtonMoves) {
  constexpr int kIconButton = 20;
  DialogTemplate t = SampleDialog();
  // The icon button is added last, so it comes after Cancel in the tab order.
  t.items.push_back({u"button", u"", BS_PUSHBUTTON | BS_ICON | WS_TABSTOP | WS_VISIBLE, 0, 200, 40, 30, 23, kIconButton});
  PixelBitmap red(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) red.Row32(y)[x] = 0xFFD00000u;
  HICON icon = CreateIconFromPixels(red);
  Outcome out;
  auto record = Recorder(out, form);
  auto styleOf = [](int id) { return static_cast<DWORD>(GetWindowLongW(GetDlgItem(GetActiveWindow(), id), GWL_STYLE)); };
  ModalScript script({
      [&] {
        // The image is set inside the first step because the button exists only while the dialog
        // is open.
        SendDlgItemMessageW(GetActiveWindow(), kIconButton, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
        QueueClick(CentreOf(GetDlgItem(GetActiveWindow(), kIconButton)));
      },
      [&] {
        // Clicking the icon button gives it the focus, which makes it the default button without
        // dropping BS_ICON. The centre pixel must still show the red icon.
        EXPECT_EQ(styleOf(kIconButton) & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON));
        EXPECT_TRUE(styleOf(kIconButton) & BS_ICON);
        POINT centre = CentreOf(GetDlgItem(GetActiveWindow(), kIconButton));
        EXPECT_EQ(screen->PixelAt(centre.x, centre.y), RGB(0xD0, 0, 0));
        QueueClick(CentreOf(GetDlgItem(GetActiveWindow(), kOption)));
      },
      [&] {
        // Moving the focus to the check box hands the default back, and the button returns to
        // BS_PUSHBUTTON with its icon style kept.
        EXPECT_EQ(styleOf(kIconButton) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
        EXPECT_TRUE(styleOf(kIconButton) & BS_ICON);
        QueueKeyPress(VK_ESCAPE, 0x1B);
      },
  });
  EXPECT_EQ(DialogBoxWithHandler(t, form, record), IDCANCEL);
  // Expectations inside steps that never ran would pass unnoticed, so the test also requires all
  // three steps to have run.
  EXPECT_TRUE(script.Finished());
  DestroyIcon(icon);
}

TEST_F(DialogTest, ClosingTheDialogIsCancel) {
  Outcome out;
  // A close request on the dialog ends it as Cancel.
  ModalScript script({[] { QueueCloseRequest(GetActiveWindow()); }});
  EXPECT_EQ(DialogBoxWithHandler(SampleDialog(), form, Recorder(out, form)), IDCANCEL);
}

TEST_F(DialogTest, ModalLoopGivesUpWhenNoInputCanArrive) {
  // Without an edit (whose caret blinks on a timer) nothing is due on a quiet headless screen.
  DialogTemplate t = SampleDialog();
  // Removing the first two items drops the label and the edit, leaving no caret timer. With no
  // input queued the loop returns -1, and the owner must still be enabled again.
  t.items.erase(t.items.begin(), t.items.begin() + 2);
  Outcome out;
  EXPECT_EQ(DialogBoxWithHandler(t, form, Recorder(out, form)), -1);
  EXPECT_TRUE(IsWindowEnabled(form));
}

TEST_F(DialogTest, DialogIsCentredOnItsOwner) {
  RECT owner{}, dialog{};
  GetWindowRect(form, &owner);
  ModalScript script({
      [&] { GetWindowRect(GetActiveWindow(), &dialog); },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  Outcome out;
  DialogBoxWithHandler(SampleDialog(), form, Recorder(out, form));
  // Halving the integer edges can round differently for the two rectangles, hence the tolerance of
  // one pixel.
  EXPECT_NEAR((dialog.left + dialog.right) / 2, (owner.left + owner.right) / 2, 1);
  EXPECT_NEAR((dialog.top + dialog.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
}

TEST_F(DialogTest, SnapshotOfASampleDialog) {
  ModalScript script({
      [&] { EXPECT_EQ(screen->SaveWindowPng(GetActiveWindow(), DocsPath("controls-dialog.png")), u""); },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  Outcome out;
  DialogBoxWithHandler(SampleDialog(), form, Recorder(out, form));
}

// ---- Message boxes ---------------------------------------------------------------------------

class MessageBoxTest : public ControlsTest {};

// Letters act as button mnemonics, for example i for Ignore. MB_DEFBUTTON2 makes Enter press the
// second button. Escape on a lone OK button answers IDOK.
TEST_F(MessageBoxTest, EveryTypeAnswersWithTheButtonChosen) {
  struct Case {
    UINT type;
    std::function<void()> press;
    int expected;
  };
  const Case cases[] = {
      {MB_OK, [] { QueueKeyPress(VK_RETURN, u'\r'); }, IDOK},
      {MB_OK, [] { QueueKeyPress(VK_ESCAPE, 0x1B); }, IDOK},
      {MB_OKCANCEL, [] { QueueKeyPress(VK_ESCAPE, 0x1B); }, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, [] { QueueKeyPress(VK_RETURN, u'\r'); }, IDCANCEL},
      {MB_ABORTRETRYIGNORE, [] { QueueText(u"i"); }, IDIGNORE},
      {MB_ABORTRETRYIGNORE, [] { QueueKeyPress(VK_RETURN, u'\r'); }, IDABORT},
      {MB_YESNOCANCEL, [] { QueueText(u"n"); }, IDNO},
      {MB_YESNOCANCEL, [] { QueueKeyPress(VK_ESCAPE, 0x1B); }, IDCANCEL},
      {MB_YESNO, [] { QueueText(u"y"); }, IDYES},
      {MB_RETRYCANCEL, [] { QueueText(u"r"); }, IDRETRY},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, [] { QueueKeyPress(VK_RETURN, u'\r'); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    // A new script per case gives each box exactly one step.
    ModalScript script({c.press});
    EXPECT_EQ(MessageBoxW(form, u"Question?", u"Wendtext", c.type | MB_ICONQUESTION), c.expected) << "type " << c.type;
  }
}

// A Yes/No box has no Cancel, so Escape and the close request are both ignored. Tab moves from Yes
// to No, and Space presses it.
TEST_F(MessageBoxTest, YesNoBoxIgnoresEscapeAndClose) {
  ModalScript script({
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
      [] { QueueCloseRequest(GetActiveWindow()); },
      [] { QueueKeyPress(VK_TAB, u'\t'); },
      [] { QueueKeyPress(VK_SPACE, u' '); },  // No
  });
  EXPECT_EQ(MessageBoxW(form, u"Sure?", u"Wendtext", MB_YESNO), IDNO);
}

TEST_F(MessageBoxTest, BoxIsOwnedCentredAndShowsItsTextAndIcon) {
  HWND box = nullptr;
  ModalScript script({
      [&] {
        box = GetActiveWindow();
        // The box must be a standard dialog-class window owned by the form.
        EXPECT_EQ(GetClassNameString(box), u"#32770");
        EXPECT_EQ(GetWindow(box, GW_OWNER), form);
        EXPECT_EQ(GetWindowTextString(box), u"Wendtext");
        EXPECT_EQ(GetDlgItemTextString(box, kMessageBoxTextId), u"Please select the folder first.");
        EXPECT_NE(SendDlgItemMessageW(box, kMessageBoxIconId, STM_GETICON, 0, 0), 0);
        EXPECT_FALSE(IsWindowEnabled(form));
        RECT b, o;
        GetWindowRect(box, &b);
        GetWindowRect(form, &o);
        EXPECT_NEAR((b.left + b.right) / 2, (o.left + o.right) / 2, 1);
      },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  EXPECT_EQ(MessageBoxW(form, u"Please select the folder first.", u"Wendtext", MB_OK | MB_ICONINFORMATION), IDOK);
  // The box window is destroyed by the time MessageBoxW returns.
  EXPECT_FALSE(IsWindow(box));
}

// The owner of a modal box is disabled: clicks on it, the window manager focusing it and a
// close request on it all bring the box forward, and no key reaches the owner's controls.
TEST_F(MessageBoxTest, TheBlockedOwnerHandsEveryActivationToTheBox) {
  // The edit has the focus before the box opens, so a key leaking to the owner would end up in its
  // text.
  HWND edit = Control(u"edit", u"", WS_BORDER | WS_TABSTOP, 20, 20, 200, 24, 10);
  SetFocus(edit);
  HWND box = nullptr;
  ModalScript script({
      [&] {
        box = GetActiveWindow();
        EXPECT_FALSE(IsWindowEnabled(form));
        QueueAppActivation(false, nullptr);  // the user turned to another program
      },
      [&] {
        EXPECT_EQ(GetActiveWindow(), nullptr);
        QueueClick(CentreOf(edit));  // ... and back, clicking the blocked owner
      },
      [&] {
        EXPECT_EQ(GetActiveWindow(), box);
        QueueAppActivation(true, form);  // a window manager gave the owner the focus
        QueueText(u"a");
      },
      [&] {
        EXPECT_EQ(GetActiveWindow(), box);
        // A close request on the blocked owner must not destroy it, and the box stays active.
        QueueCloseRequest(form);
      },
      [&] {
        EXPECT_TRUE(IsWindow(form));
        EXPECT_EQ(GetActiveWindow(), box);
        QueueKeyPress(VK_SPACE, u' ');  // the box's OK button has the focus
      },
  });
  EXPECT_EQ(MessageBoxW(form, u"Please select the folder first.", u"Wendtext", MB_OK), IDOK);
  EXPECT_TRUE(script.Finished());
  // The queued "a" never reached the owner's edit.
  EXPECT_EQ(GetWindowTextString(edit), u"");
  EXPECT_TRUE(IsWindowEnabled(form));
  // After the box closes, activation goes back to the owner.
  EXPECT_EQ(GetActiveWindow(), form);
}

TEST_F(MessageBoxTest, LongTextWrapsToAReadableWidth) {
  RECT r{};
  ModalScript script({
      [&] { GetWindowRect(GetDlgItem(GetActiveWindow(), kMessageBoxTextId), &r); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  std::u16string text;
  // Forty copies of "word " give 200 characters, which must wrap: the text label stays within 400
  // pixels wide and grows taller than 30.
  for (int i = 0; i < 40; ++i) text += u"word ";
  MessageBoxW(form, text.c_str(), u"Wendtext", MB_OK);
  EXPECT_LE(r.right - r.left, 400);
  EXPECT_GT(r.bottom - r.top, 30);
}

// Each text is measured again in the label's own font at its own width. The height that
// DT_CALCRECT reports must fit within the label's client height.
TEST_F(MessageBoxTest, TextGetsAllTheRoomItWasMeasuredToNeed) {
  const char16_t* texts[] = {
      u"Please select the folder first.",
      u"Unable to write to /home/user/wendtext/config.ini.",
      u"The file \u00AB\u0444\u0430\u0439\u043B.txt\u00BB has changed since it was listed. Convert it anyway, "
      u"or leave it as it is and go on with the next one?",
      u"A file could not be read. Abort, retry or skip it? Skipped files stay as they were; nothing is lost.",
      u"iiii llll iiii llll iiii llll iiii llll iiii llll iiii llll iiii llll iiii llll iiii llll iiii",
      u"Line one\nLine two is a little longer\n\tand a tabbed third",
  };
  for (size_t i = 0; i < std::size(texts); ++i) {
    const char16_t* text = texts[i];
    int needed = -1, given = -1;
    ModalScript script({
        [&] {
          HWND label = GetDlgItem(GetActiveWindow(), kMessageBoxTextId);
          RECT client;
          GetClientRect(label, &client);
          HDC dc = GetDC(label);
          SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
          // The rectangle starts with zero height. DT_CALCRECT keeps the width and returns the
          // height the text needs.
          RECT r{0, 0, client.right, 0};
          needed = DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
          ReleaseDC(label, dc);
          given = client.bottom;
        },
        [] { QueueKeyPress(VK_RETURN, u'\r'); },
    });
    MessageBoxW(form, text, u"Wendtext", MB_OK | MB_ICONWARNING);
    // needed stays -1 if the step never ran, so this also checks that the measurement took place.
    ASSERT_GE(needed, 13);
    EXPECT_LE(needed, given) << "text " << i;
  }
}

// The callback is a plain function pointer with no context argument, so the context id it receives
// is kept in a global.
DWORD_PTR help_context_seen = 0;
void HelpCallback(HELPINFO* info) { help_context_seen = info->dwContextId; }

TEST_F(MessageBoxTest, HelpButtonCallsTheCallbackAndKeepsTheBoxOpen) {
  help_context_seen = 0;
  ModalScript script({
      [] { QueueClick(CentreOf(GetDlgItem(GetActiveWindow(), IDHELP))); },
      [] { EXPECT_EQ(help_context_seen, 4711u); },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },  // Enter would press the focused Help again
  });
  // Only the fields set here are filled in for MessageBoxIndirectW.
  MSGBOXPARAMSW p;
  p.hwndOwner = form;
  p.lpszText = u"Need help?";
  p.lpszCaption = u"Wendtext";
  p.dwStyle = MB_OK | MB_HELP | MB_ICONWARNING;
  p.dwContextHelpId = 4711;
  p.lpfnMsgBoxCallback = HelpCallback;
  // Help does not end the box. Escape then answers IDOK, the only other button of an MB_OK box.
  EXPECT_EQ(MessageBoxIndirectW(&p), IDOK);
  EXPECT_EQ(help_context_seen, 4711u);
}

TEST_F(MessageBoxTest, SnapshotsOfTheFourIcons) {
  struct Shot {
    UINT type;
    const char* file;
    const char16_t* text;
  };
  const Shot shots[] = {
      {MB_OK | MB_ICONERROR, "controls-msgbox-error.png", u"Unable to write to /home/user/wendtext/config.ini."},
      {MB_YESNOCANCEL | MB_ICONWARNING, "controls-msgbox-warning.png", u"The file has changed. Convert it anyway?"},
      {MB_OK | MB_ICONINFORMATION, "controls-msgbox-information.png", u"Please select the folder first."},
      {MB_ABORTRETRYIGNORE | MB_ICONQUESTION | MB_HELP, "controls-msgbox-question.png",
       u"A file could not be read. Abort, retry or skip it?"},
  };
  // One box per icon type. Each box is saved from inside its loop, then closed with Enter.
  for (const Shot& s : shots) {
    ModalScript script({
        [&] { EXPECT_EQ(screen->SaveWindowPng(GetActiveWindow(), DocsPath(s.file)), u""); },
        [] { QueueKeyPress(VK_RETURN, u'\r'); },
    });
    MessageBoxW(form, s.text, u"Wendtext", s.type);
  }
}

// ---- Popup menus ---------------------------------------------------------------------------------

class MenuTest : public ControlsTest {
 protected:
  // Builds Open (1), Disabled (2, greyed), a separator, Checked (3) and a More submenu holding ids
  // 31 and 32. The caller destroys the returned menu, which also destroys the submenu.
  HMENU Sample() {
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 31, u"Inner &one");
    AppendMenuW(sub, MF_STRING, 32, u"Inner &two");
    HMENU m = CreatePopupMenu();
    AppendMenuW(m, MF_STRING, 1, u"&Open\tCtrl+O");
    AppendMenuW(m, MF_STRING | MF_GRAYED, 2, u"&Disabled");
    AppendMenuW(m, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(m, MF_STRING | MF_CHECKED, 3, u"&Checked");
    AppendMenuW(m, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"&More");
    return m;
  }
};

TEST_F(MenuTest, KeyboardWalksPastSeparatorsAndIntoSubmenus) {
  HMENU m = Sample();
  ModalScript script({
      [] { QueueKeyPress(VK_DOWN); },   // Open
      [] { QueueKeyPress(VK_DOWN); },   // Disabled (may be highlighted, not chosen)
      [] { QueueKeyPress(VK_DOWN); },   // skips the separator: Checked
      [] { QueueKeyPress(VK_DOWN); },   // More
      [] { QueueKeyPress(VK_RIGHT); },  // opens it on "Inner one"
      [] { QueueKeyPress(VK_DOWN); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  POINT at = At(form, 20, 20);
  // Four Downs pass the separator and land on More. Right opens it on Inner one, Down moves to
  // Inner two, and Enter returns its id, 32.
  EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, form, nullptr), 32);
  EXPECT_EQ(log.Count(form, WM_ENTERMENULOOP), 1);
  // One menu loop is entered, and WM_INITMENUPOPUP arrives once for the main popup and once for
  // the submenu.
  EXPECT_EQ(log.Count(form, WM_INITMENUPOPUP), 2);
  DestroyMenu(m);
}

TEST_F(MenuTest, MnemonicChoosesAndDisabledItemsCannotBeChosen) {
  HMENU m = Sample();
  POINT at = At(form, 20, 20);
  {
    ModalScript script({[] { QueueText(u"d"); }, [] { QueueText(u"c"); }});
    // The d mnemonic lands on the greyed item, which cannot be chosen, so the menu stays open
    // until c picks Checked (3).
    EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, form, nullptr), 3);
  }
  {
    ModalScript script({[] { QueueKeyPress(VK_ESCAPE, 0x1B); }});
    // With TPM_RETURNCMD, cancelling with Escape returns 0.
    EXPECT_EQ(TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, form, nullptr), 0);
  }
  DestroyMenu(m);
}

TEST_F(MenuTest, ClickChoosesAndAClickOutsideCancels) {
  HMENU m = Sample();
  POINT at = At(form, 20, 20);
  {
    // The first row starts 4 pixels below the top edge.
    ModalScript script({[&] { QueueClick(POINT{at.x + 40, at.y + 4 + 11}); }});
    // Without TPM_RETURNCMD the call returns nonzero and posts WM_COMMAND. The pump is needed
    // before the posted command shows in the log.
    EXPECT_TRUE(TrackPopupMenuEx(m, 0, at.x, at.y, form, nullptr));
    screen->Pump();
    bool posted = false;
    for (const Seen& s : log.All())
      if (s.hwnd == form && s.message == WM_COMMAND && LOWORD(s.wParam) == 1) posted = true;
    EXPECT_TRUE(posted);
  }
  {
    ModalScript script({[&] { QueueClick(At(form, 400, 300)); }});
    // A click outside the menu cancels it, and the call returns FALSE.
    EXPECT_FALSE(TrackPopupMenuEx(m, 0, at.x, at.y, form, nullptr));
  }
  DestroyMenu(m);
}

TEST_F(MenuTest, EveryTwentiethItemCanStartANewColumn) {
  HMENU m = CreatePopupMenu();
  for (int i = 0; i < 45; ++i) {
    std::u16string text = u"Skin " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    // MF_MENUBREAK on items 20 and 40 splits the 45 items into columns of 20, 20 and 5. The letter
    // cycles from A to Z.
    AppendMenuW(m, MF_STRING | ((i > 0 && i % 20 == 0) ? MF_MENUBREAK : 0), static_cast<UINT_PTR>(100 + i), text.c_str());
  }
  // Marks item 103 as the radio-checked one among ids 100 to 144.
  CheckMenuRadioItem(m, 100, 144, 103, MF_BYCOMMAND);
  RECT menu{};
  ModalScript script({
      [&] {
        // The popup menu window is found by its standard class name.
        HWND w = FindWindowW(u"#32768", nullptr);
        ASSERT_NE(w, nullptr);
        GetWindowRect(w, &menu);
        EXPECT_EQ(screen->SaveWindowPng(w, DocsPath("controls-menu-columns.png")), u"");
      },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  POINT at = At(form, 10, 10);
  TrackPopupMenuEx(m, TPM_RETURNCMD, at.x, at.y, form, nullptr);
  // 20 rows at up to 22 pixels each, plus 10 for the edges, is at most 450 pixels, far less than
  // 45 rows would need.
  EXPECT_LE(menu.bottom - menu.top, 20 * 22 + 10);  // 20 rows, not 45
  EXPECT_GT(menu.right - menu.left, 3 * 100);       // three columns
  DestroyMenu(m);
}

// Works on menu objects alone, with no fixture and no window.
TEST(MenuObjectsTest, ItemsCanBeCheckedEnabledFoundAndRemoved) {
  HMENU m = CreatePopupMenu();
  AppendMenuW(m, MF_STRING, 5, u"Five");
  AppendMenuW(m, MF_STRING, 6, u"Six");
  // CheckMenuItem returns the previous state, here unchecked.
  EXPECT_EQ(CheckMenuItem(m, 5, MF_CHECKED), 0u);
  EXPECT_EQ(GetMenuState(m, 5, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  // Position 1 is Six, so greying by position reaches command 6.
  EnableMenuItem(m, 1, MF_BYPOSITION | MF_GRAYED);
  EXPECT_TRUE(GetMenuState(m, 6, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_EQ(GetMenuString(m, 1, MF_BYPOSITION), u"Six");
  EXPECT_TRUE(DeleteMenu(m, 5, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(m), 1);
  EXPECT_EQ(GetMenuItemID(m, 0), 6u);
  EXPECT_TRUE(DestroyMenu(m));
  EXPECT_FALSE(IsMenu(m));
  // Once the menu is destroyed, its handle is no longer a menu and reports -1 items.
  EXPECT_EQ(GetMenuItemCount(m), -1);
}

}  // namespace
}  // namespace wt::test
