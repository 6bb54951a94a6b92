// The platform's message boxes and open-file dialog in the skin: the look in snapshots, the
// keyboard and the mouse unchanged.

#include <filesystem>
#include <fstream>

#include "DialogTestSupport.h"
#include "dialogs/AcProvider.h"
#include "dialogs/SkinMessageBox.h"
#include "platform/shell/OpenFileDialog.h"
#include "platform/user/MessageBox.h"
#include "dialogs/DialogWnd.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/Rect.h"
#include "platform/gdi/RegionHandles.h"
#include "platform/user/DialogManager.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/TreeViewConstants.h"
#include "platform/kernel/Unicode.h"
#include "platform/user/WindowPos.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "skin/data/SkinCommands.h"
#include "skin/frame/BorderForm.h"
#include "skin/frame/ComboBoxWnd.h"
#include "skin/frame/SectionColors.h"
#include "skin/frame/SkinProvider.h"
#include "support/Snapshots.h"

namespace wt::test {
namespace {

HWND FindChildOfClass(HWND parent, std::u16string_view cls) {
  struct Search {
    std::u16string_view cls;
    HWND found = nullptr;
  } search{cls};
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        if (GetClassNameString(child) != s->cls) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class SkinnedDialogLookTest : public SkinnedDialogTest {
 protected:
  void SetUp() override {
    screen_options.width = 640;
    screen_options.height = 480;
    extended_borders = true;
    SkinnedDialogTest::SetUp();
  }
  static TsSkinProvider* FrameOf(HWND dialog) {
    TacProvider* p = ProviderOfWindow(dialog);
    return p != nullptr && p->DialogAdapter() != nullptr ? p->DialogAdapter()->FrameProvider() : nullptr;
  }
  static RECT BorderRect(HWND dialog) {
    RECT r{};
    if (TsSkinProvider* frame = FrameOf(dialog); frame != nullptr && frame->BorderForm() != nullptr)
      GetWindowRect(frame->BorderForm()->BorderWindow(), &r);
    return r;
  }
  static POINT CloseCentre(HWND dialog) {
    const RECT r = BorderRect(dialog);
    const RECT& b = FrameOf(dialog)->Buttons()[cbClose].Bounds;
    return POINT{r.left + (b.left + b.right) / 2, r.top + (b.top + b.bottom) / 2};
  }
  // The dialog as the screen shows it: frame and shadow, from the border window's rectangle.
  void SaveFramed(HWND dialog, const char* file) {
    screen->Pump();
    const RECT r = BorderRect(dialog);
    ASSERT_GT(r.right - r.left, 0);
    const PixelBitmap& shown = screen->Screen();
    PixelBitmap out(r.right - r.left, r.bottom - r.top);
    for (int y = 0; y < out.Height(); ++y)
      for (int x = 0; x < out.Width(); ++x)
        out.Row32(y)[x] = shown.Contains(r.left + x, r.top + y) ? shown.Row32(r.top + y)[r.left + x] | 0xFF000000u : 0;
    EXPECT_EQ(SavePngFile(out, SnapshotPath(file), PngAlpha::Opaque), u"");
  }
  // What the skinned frame of an open dialog must show: the border window right below the
  // dialog, the frame image on the screen around the client area, a shadow darker than the
  // desktop beside it, and the close button.
  void ExpectSkinnedFrame(HWND dialog) {
    TsSkinProvider* frame = FrameOf(dialog);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->Extended());
    HWND border = frame->BorderForm()->BorderWindow();
    ASSERT_NE(border, nullptr);
    EXPECT_TRUE(IsWindowVisible(border));
    EXPECT_EQ(GetWindow(dialog, GW_HWNDNEXT), border);
    EXPECT_TRUE(frame->Buttons()[cbClose].Shown);
    screen->Pump();
    const RECT r = BorderRect(dialog);
    const FrameMetrics m = frame->Metrics();
    const PixelBitmap& image = frame->FrameImage().Pixels();
    // The caption bar, left of the buttons, is the frame image's.
    const int cx = m.FrameRect.left + 40, cy = m.FrameRect.top + m.CaptionHeightExt / 2;
    const std::uint32_t px = image.Row32(cy)[cx];
    const COLORREF expected = RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    EXPECT_EQ(screen->PixelAt(r.left + cx, r.top + cy), expected);
    // The shadow band left of the frame darkens the desktop.
    const COLORREF desktop = screen->PixelAt(r.left - 5, r.top + RectHeight(r) / 2);
    const COLORREF shadow = screen->PixelAt(r.left + m.Shadow.left - 2, r.top + RectHeight(r) / 2);
    EXPECT_LT(GetGValue(shadow) + GetBValue(shadow), GetGValue(desktop) + GetBValue(desktop));
  }
};

TEST_F(SkinnedDialogLookTest, SnapshotsOfEveryMessageBoxKind) {
  struct Shot {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* file;
    const char16_t* text;
  };
  const Shot shots[] = {
      {mtError, {mbOK}, "skin-msgbox-error.png", u"Unable to write to /home/user/wendtext/config.ini."},
      {mtWarning, {mbYes, mbNo, mbCancel}, "skin-msgbox-warning.png", u"The file has changed. Convert it anyway?"},
      {mtInformation, {mbOK}, "skin-msgbox-information.png", u"Please select the folder first."},
      {mtConfirmation, {mbYes, mbNo}, "skin-msgbox-confirmation.png", u"Convert every file of the folder?"},
  };
  SectionColors dialog = ReadSectionColors(manager, u"DIALOG");
  for (const Shot& s : shots) {
    COLORREF strip = 0;
    ModalScript script({
        [&] {
          HWND box = GetActiveWindow();
          RECT c;
          GetClientRect(box, &c);
          strip = PixelAt(box, 3, c.bottom - 3);
          ExpectSkinnedFrame(box);
          SaveFramed(box, s.file);
        },
        [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
        [] { QueueKeyPress(VK_RETURN, u'\r'); },  // boxes without a way out take Enter
    });
    sMessageDlg(s.text, s.type, s.buttons);
    EXPECT_EQ(strip, dialog.color) << s.file;
  }
}

TEST_F(SkinnedDialogLookTest, DressedBoxAnswersKeysAndClicksAsBefore) {
  {
    ModalScript script({[] { QueueKeyPress(VK_TAB, u'\t'); }, [] { QueueKeyPress(VK_RETURN, u'\r'); }});
    EXPECT_EQ(sMessageDlg(u"Sure?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}), IDNO) << "Tab moves on, Enter presses";
  }
  {
    ModalScript script({[] { QueueChord(VK_SHIFT, VK_TAB, u'\t'); }, [] { QueueKeyPress(VK_RETURN, u'\r'); }});
    EXPECT_EQ(sMessageDlg(u"Sure?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}), IDNO) << "Shift+Tab goes round back";
  }
  {
    ModalScript script({[] { QueueKey(VK_MENU, true); QueueText(u"y"); QueueKey(VK_MENU, false); }});
    EXPECT_EQ(sMessageDlg(u"Sure?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}), IDYES) << "Alt+mnemonic";
  }
  {
    ModalScript script({[] { QueueKeyPress(VK_ESCAPE, 0x1B); }});
    EXPECT_EQ(sMessageDlg(u"Go on?", mtWarning, TMsgDlgButtons{mbOK, mbCancel}), IDCANCEL) << "Escape";
  }
  {
    ModalScript script({[] { QueueClick(CentreOf(GetDlgItem(GetActiveWindow(), IDCANCEL))); }});
    EXPECT_EQ(sMessageDlg(u"Go on?", mtWarning, TMsgDlgButtons{mbOK, mbCancel}), IDCANCEL) << "a click";
  }
}

// The skinned caption works as the platform's did: the close button glows under the pointer
// and closes the box (as Escape would), and a drag on the caption moves the box with its frame.
TEST_F(SkinnedDialogLookTest, TheFramesCloseButtonAndCaptionWork) {
  POINT moved{};
  bool glowed = false;
  ModalScript script({
      [&] {
        HWND box = GetActiveWindow();
        TsSkinProvider* frame = FrameOf(box);
        ASSERT_NE(frame, nullptr);
        const RECT before = BorderRect(box);
        const POINT grip{before.left + frame->Metrics().FrameRect.left + 60, before.top + frame->Metrics().FrameRect.top + 10};
        screen->Drag(grip, POINT{grip.x + 30, grip.y + 20});
        RECT w{};
        GetWindowRect(box, &w);
        moved = POINT{w.left, w.top};
        const RECT after = BorderRect(box);
        EXPECT_EQ(after.left - before.left, 30) << "the frame follows the box";
        EXPECT_EQ(after.top - before.top, 20);
      },
      [&] {
        HWND box = GetActiveWindow();
        TsSkinProvider* frame = FrameOf(box);
        ASSERT_NE(frame, nullptr);
        const POINT close = CloseCentre(box);
        screen->MoveMouse(close);
        screen->Advance(200);
        glowed = frame->Animation(cbClose) != nullptr && frame->Buttons()[cbClose].State == 1;
        SaveFramed(box, "skin-msgbox-close-hot.png");
        QueueClick(close);
      },
  });
  EXPECT_EQ(sMessageDlg(std::nullopt, u"Unable to write to /tmp/x.", mtError, TMsgDlgButtons{mbOK}, 0, 100, 90), IDOK);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(moved.x, 130);
  EXPECT_EQ(moved.y, 110);
  EXPECT_TRUE(glowed);
  ModalScript cancel({[&] {
    HWND box = GetActiveWindow();
    ASSERT_NE(FrameOf(box), nullptr);
    QueueClick(CloseCentre(box));
  }});
  EXPECT_EQ(sMessageDlg(u"Go on?", mtWarning, TMsgDlgButtons{mbOK, mbCancel}), IDCANCEL);
  // Nothing of the frames stays behind.
  for (auto& p : WatchProviders()) EXPECT_EQ(p, nullptr);
}

HWND FramedModeless(const char16_t* title, int x) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  t.title = title;
  t.x = x;
  t.y = 60;
  t.cx = 180;
  t.cy = 90;
  t.items.push_back({u"button", u"OK", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 10, 50, 75, 23, IDOK});
  return CreateDialogWithHandler(t, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; });
}

// Two dialogs at once each wear their own frame; closing them leaves no border window behind.
TEST_F(SkinnedDialogLookTest, SeveralDialogsEachHaveTheirFrameAndLeaveNothingBehind) {
  HWND a = FramedModeless(u"A", 20);
  HWND b = FramedModeless(u"B", 320);
  screen->Pump();
  ASSERT_NE(FrameOf(a), nullptr);
  ASSERT_NE(FrameOf(b), nullptr);
  ExpectSkinnedFrame(a);
  ExpectSkinnedFrame(b);
  HWND border_a = FrameOf(a)->BorderForm()->BorderWindow();
  HWND border_b = FrameOf(b)->BorderForm()->BorderWindow();
  EXPECT_NE(border_a, border_b);
  DestroyWindow(b);
  screen->Pump();
  EXPECT_FALSE(IsWindow(border_b));
  EXPECT_TRUE(IsWindow(border_a)) << "the other dialog keeps its frame";
  DestroyWindow(a);
  screen->Pump();
  EXPECT_FALSE(IsWindow(border_a));
  EXPECT_EQ(FindWindowW(u"TacBorderForm", nullptr), nullptr);
  for (auto& p : WatchProviders()) EXPECT_EQ(p, nullptr);
}

// A new skin announced while a box is open keeps its frame; the skin removed takes the frame
// away (the platform's frame shows again: no region cut) and the box still answers Enter.
TEST_F(SkinnedDialogLookTest, TheFrameFollowsSkinChangesWhileTheBoxIsOpen) {
  bool framed_after_new_skin = false, region_after_removal = true, border_gone = false;
  ModalScript script({
      [&] {
        HWND box = GetActiveWindow();
        ASSERT_NE(FrameOf(box), nullptr);
        HWND border = FrameOf(box)->BorderForm()->BorderWindow();
        manager->SetSkinName(kInternalSkinName);
        screen->Pump();
        framed_after_new_skin = FrameOf(box) != nullptr && FrameOf(box)->Extended();
        border = FrameOf(box) != nullptr && FrameOf(box)->BorderForm() ? FrameOf(box)->BorderForm()->BorderWindow() : border;
        manager->SetActive(false);
        screen->Pump();
        HRGN r = CreateRectRgn(0, 0, 0, 0);
        region_after_removal = GetWindowRgn(box, r) != 0;
        DeleteObject(r);
        border_gone = !IsWindow(border);
      },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  EXPECT_EQ(sMessageDlg(u"Reloaded?", mtInformation, TMsgDlgButtons{mbOK}), IDOK);
  EXPECT_TRUE(framed_after_new_skin);
  EXPECT_FALSE(region_after_removal);
  EXPECT_TRUE(border_gone);
}

// A dialog destroyed while it is being dressed leaves neither a provider nor a frame.
TEST_F(SkinnedDialogLookTest, ADialogDestroyedWhileDressedLeavesNoFrame) {
  HWND h = DialogDestroyedWhileDressed();
  ShowWindow(h, SW_SHOWNORMAL);
  screen->Pump();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(FindWindowW(u"TacBorderForm", nullptr), nullptr);
  for (auto& p : WatchProviders()) EXPECT_EQ(p, nullptr);
}

// The bars of a dressed tree view and list box are the skin's: their tracks have the track
// section's colour, not the platform's.
TEST_F(SkinnedDialogLookTest, ListAndTreeScrollBarsAreTheSkins) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  t.title = u"Lists";
  t.x = 40;
  t.y = 40;
  t.cx = 300;
  t.cy = 150;
  t.items.push_back({u"SysTreeView32", u"", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 10, 10, 130, 100, 101});
  t.items.push_back({u"listbox", u"", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_VISIBLE | WS_BORDER, 0, 150,
                     10, 130, 100, 102});
  HWND dlg = CreateDialogWithHandler(t, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; });
  ASSERT_NE(dlg, nullptr);
  HWND tree = GetDlgItem(dlg, 101), list = GetDlgItem(dlg, 102);
  for (int i = 0; i < 30; ++i) {
    std::u16string text = u"Item " + Utf8ToUtf16(std::to_string(i));
    TVINSERTSTRUCTW in;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = text.data();
    SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in));
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  screen->Pump();
  ASSERT_NE(ProviderOfWindow(dlg), nullptr);
  const COLORREF track = ReadSectionColors(manager, u"SCROLLBAR1V").color;
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  for (HWND h : {tree, list}) {
    RECT c{};
    GetClientRect(h, &c);
    EXPECT_EQ(PixelAt(h, c.right - bar / 2, c.bottom - bar - 4), track) << Utf16ToUtf8(GetClassNameString(h));
  }
  // The tree, left in the platform's colours by its owner, takes the section's.
  RECT c{};
  GetClientRect(tree, &c);
  EXPECT_EQ(PixelAt(tree, c.right - bar - 3, c.bottom - 3), ReadSectionColors(manager, u"EDIT").color);
  SaveFramed(dlg, "skin-lists.png");
  DestroyWindow(dlg);
}

// The sample folder of the open-file tests (a fixed place, so snapshots show the same path).
std::u16string OpenDialogSample() {
  namespace fs = std::filesystem;
  // Runs that meet there write the same files, and it is left for the next run.
  fs::path root = fs::temp_directory_path() / "wendtext-open-dialog-sample";
  fs::create_directories(root / "drafts");
  for (const char* name : {"notes.txt", "index.html", "style.css"}) std::ofstream(root / name) << "x";
  for (int i = 1; i <= 30; ++i) std::ofstream(root / ("report-" + std::to_string(100 + i).substr(1) + ".txt")) << "x";
  std::string native = root.string() + "/";
  return std::u16string(native.begin(), native.end());
}

OpenFileRequest SampleRequest(const std::u16string& folder) {
  OpenFileRequest r;
  r.title = u"Open file to convert";
  r.filter = u"Supported Files|*.txt;*.html;*.htm;*.php;*.js;*.css;*.asp;*.aspx;*.xml;";
  r.initialDir = folder;
  return r;
}

// The dressed dialog keeps its keys: arrows in the list, Alt+Down and Escape on the type box
// (Escape closes the list only), Enter for the default button.
TEST_F(SkinnedDialogLookTest, OpenFileDialogKeysWorkAsBefore) {
  const std::u16string folder = OpenDialogSample();
  OpenFileRequest r = SampleRequest(folder);
  std::u16string name;
  int dropped = -1, after_escape = -1;
  ModalScript script({
      [&] {
        HWND list = FindChildOfClass(GetActiveWindow(), u"listbox");
        ASSERT_NE(list, nullptr);
        QueueClick(At(list, 30, 8));  // the first row: the folder "drafts"
        QueueKeyPress(VK_DOWN);        // index.html
        QueueKeyPress(VK_DOWN);        // notes.txt
      },
      [&] {
        HWND dlg = GetActiveWindow();
        name = GetWindowTextString(GetDlgItem(dlg, kOpenDialogNameId));
        SetFocus(FindChildOfClass(dlg, u"combobox"));
        QueueKey(VK_MENU, true);
        QueueKeyPress(VK_DOWN);
        QueueKey(VK_MENU, false);
      },
      [&] {
        dropped = static_cast<int>(SendMessageW(FindChildOfClass(GetActiveWindow(), u"combobox"), CB_GETDROPPEDSTATE, 0, 0));
        QueueKeyPress(VK_ESCAPE, 0x1B);
      },
      [&] {
        after_escape = static_cast<int>(SendMessageW(FindChildOfClass(GetActiveWindow(), u"combobox"), CB_GETDROPPEDSTATE, 0, 0));
        QueueKeyPress(VK_RETURN, u'\r');
      },
  });
  ASSERT_TRUE(RunOpenFileDialog(nullptr, &r));
  EXPECT_EQ(name, u"notes.txt");
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(after_escape, 0);
  EXPECT_EQ(r.fileName, folder + u"notes.txt");
}

TEST_F(SkinnedDialogLookTest, OpenFileDialogIsDressedAndSnapshot) {
  const std::u16string folder = OpenDialogSample();
  OpenFileRequest r = SampleRequest(folder);
  size_t dressed = 0;
  COLORREF track = 0, face = 0;
  ModalScript script({
      [&] {
        HWND dlg = GetActiveWindow();
        TacProvider* p = ProviderOfWindow(dlg);
        ASSERT_NE(p, nullptr);
        dressed = p->ChildAdapters().size();
        ExpectSkinnedFrame(dlg);
        // The list's scroll bar is the skin's: its track below the thumb has the track section's colour.
        HWND list = FindChildOfClass(dlg, u"listbox");
        ASSERT_NE(list, nullptr);
        RECT c{};
        GetClientRect(list, &c);
        const int bar = GetSystemMetrics(SM_CXVSCROLL);
        track = PixelAt(list, c.right - bar / 2, c.bottom - bar - 4);
        // The type box's face is the COMBOBOX section's, beside its skinned drop button.
        HWND types = FindChildOfClass(dlg, u"combobox");
        ASSERT_NE(types, nullptr);
        GetClientRect(types, &c);
        face = PixelAt(types, c.right - TacComboBoxWnd::kDropButtonWidth - 6, c.bottom / 2);
        SaveFramed(dlg, "skin-open-dialog.png");
      },
      [] { QueueText(u"notes.txt"); },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  ASSERT_TRUE(RunOpenFileDialog(nullptr, &r));
  EXPECT_GE(dressed, 10u) << "labels, edits, buttons, list and combo box";
  EXPECT_EQ(track, ReadSectionColors(manager, u"SCROLLBAR1V").color);
  EXPECT_EQ(face, ReadSectionColors(manager, u"COMBOBOX").color);
  EXPECT_EQ(r.fileName, folder + u"notes.txt");
}

}  // namespace
}  // namespace wt::test
