// Files dropped through XDnD from a drag source of our own, and the CLIPBOARD selection.

#include "platform/kernel/Unicode.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/StandardControls.h"
#include "platform/x11/X11Scene.h"
#include "platform/x11/XClients.h"

namespace wt::test {
namespace {

TEST_P(X11PlainSceneTest, DroppedFilesArriveAsWmDropFilesWithDecodedNames) {
  POINT p = ScreenPointOf(main, 300, 200);
  // A space, a Cyrillic name in UTF-8, a Latin-1 byte that is not UTF-8, a folder, a host.
  std::string list =
      "# from a file manager\r\n"
      "file:///tmp/a%20b.txt\r\n"
      "file:///tmp/%D0%B6%D1%83%D0%BA.txt\r\n"
      "file:///tmp/caf%E9.txt\r\n"
      "file://localhost/tmp/folder\r\n"
      "http://example.invalid/not-a-file\r\n";
  DragSource source(server->Name(), list, p.x, p.y);
  ASSERT_TRUE(PumpUntil([&] { return source.Done() && !dropped.empty(); }, 8000));
  DragOutcome outcome = source.Outcome();
  EXPECT_TRUE(outcome.targetFound);
  EXPECT_TRUE(outcome.accepted);
  EXPECT_TRUE(outcome.finished);
  EXPECT_TRUE(outcome.success);
  std::u16string latin1 = PathFromNative(std::string("/tmp/caf\xE9.txt"));
  EXPECT_EQ(latin1, u"/tmp/caf\xDCE9.txt");  // the stray byte is kept as a surrogate escape
  std::vector<std::u16string> want{u"/tmp/a b.txt", u"/tmp/\u0436\u0443\u043A.txt", latin1, u"/tmp/folder"};
  EXPECT_EQ(dropped, want);
  EXPECT_EQ(Count(main, WM_DROPFILES), 1);
  EXPECT_EQ(PathToNative(dropped[2]), "/tmp/caf\xE9.txt");
}

TEST_P(X11PlainSceneTest, WindowsThatTakeNoFilesRefuseTheDrop) {
  POINT p = ScreenPointOf(dialog, 100, 60);
  DragSource source(server->Name(), "file:///tmp/x.txt\r\n", p.x, p.y);
  ASSERT_TRUE(PumpUntil([&] { return source.Done(); }, 8000));
  DragOutcome outcome = source.Outcome();
  EXPECT_TRUE(outcome.targetFound);
  EXPECT_TRUE(outcome.status);
  EXPECT_FALSE(outcome.accepted);
  EXPECT_FALSE(outcome.dataRequested);
  screen->Pump();
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(Count(dialog, WM_DROPFILES), 0);
}

TEST_P(X11PlainSceneTest, ClipboardTextGoesOutAsUtf8AndLatin1) {
  const std::u16string text = u"Gr\u00FC\u00DFe \u041F\u0440\u0438\u0432\u0435\u0442";
  screen->Presenter().SetClipboardText(text);
  ClipboardReader utf8(server->Name(), "UTF8_STRING");
  ASSERT_TRUE(PumpUntil([&] { return utf8.Done(); }, 5000));
  EXPECT_EQ(utf8.Result(), std::optional<std::string>(Utf16ToUtf8(text)));
  ClipboardReader latin1(server->Name(), "STRING");
  ASSERT_TRUE(PumpUntil([&] { return latin1.Done(); }, 5000));
  EXPECT_EQ(latin1.Result(), std::optional<std::string>("Gr\xFC\xDF" "e ??????"));
  // Our own text comes back without a round trip through the server.
  EXPECT_EQ(screen->Presenter().ClipboardText(), std::optional<std::u16string>(text));
}

TEST_P(X11PlainSceneTest, ClipboardTextOfAnotherApplicationComesIn) {
  screen->Presenter().SetClipboardText(u"ours");
  {
    ClipboardOwner other(server->Name(), "na\xC3\xAFve \xE2\x9C\x93");
    ASSERT_TRUE(PumpUntil([&] { return other.Ready(); }, 3000));
    EXPECT_EQ(screen->Presenter().ClipboardText(), std::optional<std::u16string>(u"na\u00EFve \u2713"));
    EXPECT_EQ(other.Answered(), 1);
  }
  // The owner is gone: nothing to paste, and no hang.
  screen->Pump();
  EXPECT_EQ(screen->Presenter().ClipboardText(), std::nullopt);
}

TEST_P(X11PlainSceneTest, EditCopiesCutsAndPastesThroughTheClipboardSelection) {
  RegisterStandardControls();
  HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, u"edit", u"hello world", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 20,
                              120, 200, 24, main, nullptr, nullptr, nullptr);
  ASSERT_NE(edit, nullptr);
  // Copied text is what another application gets from the selection.
  SendMessageW(edit, EM_SETSEL, 0, 5);
  SendMessageW(edit, WM_COPY, 0, 0);
  ClipboardReader copied(server->Name(), "UTF8_STRING");
  ASSERT_TRUE(PumpUntil([&] { return copied.Done(); }, 5000));
  EXPECT_EQ(copied.Result(), std::optional<std::string>("hello"));

  // Ctrl+X typed on the X keyboard cuts into the selection.
  SetFocus(edit);
  ASSERT_TRUE(PumpUntil([&] {
    ::Window f = 0;
    int revert = 0;
    XGetInputFocus(probe, &f, &revert);
    return f == Xid(main);
  }));
  SendMessageW(edit, EM_SETSEL, 5, 11);
  ASSERT_TRUE(XdoTool({"key", "ctrl+x"}, [&] { return GetWindowTextString(edit) == u"hello"; }));
  ClipboardReader cut(server->Name(), "UTF8_STRING");
  ASSERT_TRUE(PumpUntil([&] { return cut.Done(); }, 5000));
  EXPECT_EQ(cut.Result(), std::optional<std::string>(" world"));

  // Ctrl+V pastes what another application put there.
  {
    ClipboardOwner other(server->Name(), ", Gr\xC3\xBC\xC3\x9F\x65");
    ASSERT_TRUE(PumpUntil([&] { return other.Ready(); }, 3000));
    ASSERT_TRUE(XdoTool({"key", "ctrl+v"}, [&] { return GetWindowTextString(edit) != u"hello"; }));
    EXPECT_EQ(GetWindowTextString(edit), u"hello, Gr\u00FC\u00DFe");
    EXPECT_EQ(other.Answered(), 1);
  }
  DestroyWindow(edit);
  UnregisterStandardControls();
}

INSTANTIATE_TEST_SUITE_P(NoCompositor, X11PlainSceneTest, testing::Values(false),
                         [](const testing::TestParamInfo<bool>&) { return "Plain"; });

}  // namespace
}  // namespace wt::test
