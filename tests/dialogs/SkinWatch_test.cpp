/*
 * Checks how skinning decides which platform windows to dress, and then how it dresses live
 * dialogs. The first tests call the decision functions directly: tag values, the exclusion list,
 * and the adapter chosen for each child class and style. The later tests run under
 * SkinnedDialogTest, where each ModalScript step runs in turn inside the modal loop of the box the
 * test opens. They check that a provider is attached when a dialog is shown, withheld by rules,
 * tags or a window that answers the is-skinned query itself, and freed on destruction or skin
 * removal. Most of them end by requiring every entry of WatchProviders to be null.
 */
#include "dialogs/SkinWatch.h"

#include "DialogTestSupport.h"
#include "dialogs/AcProvider.h"
#include "dialogs/DialogAdapterChoice.h"
#include "dialogs/DialogWnd.h"
#include "dialogs/SkinMessageBox.h"
#include "platform/user/DefWindowProc.h"
#include "platform/user/MessageBox.h"
#include "skin/frame/AdapterFamily.h"

namespace wt::test {
namespace {

using K = TacAdapterKind;

// Exactly these eight values refuse the skin. Their neighbours, such as -99, -96 and -3, do not.
TEST(SkinWatchRulesTest, TagValuesThatRefuseTheSkin) {
  for (std::intptr_t tag : {-98, -97, -66, -65, -34, -33, -2, -1}) EXPECT_TRUE(TagRefusesSkin(tag)) << tag;
  for (std::intptr_t tag : {0, 98, -99, -96, -64, -3, 1, 0x61}) EXPECT_FALSE(TagRefusesSkin(tag)) << tag;
}

// The match is exact: a different case does not match.
TEST(SkinWatchRulesTest, ExclusionListMatchesExactly) {
  EXPECT_TRUE(InWatchExclusionList(u"TApplication"));
  EXPECT_TRUE(InWatchExclusionList(u"TfcPopup"));
  EXPECT_FALSE(InWatchExclusionList(u"tapplication"));
  EXPECT_FALSE(InWatchExclusionList(u"TForm"));
}

// Table of class, style and extended style against the expected result. The result is whether the
// child is dressed and, if so, its kind, its skin section and dialog mode. Class names match in
// any case ("Static", "static"). The style picks the kind: a sizing-grip scroll bar is dressed
// while a plain one is not. A tool bar with 0x200 takes the "BAR" section; without it, it takes
// "CHECKBOX". Dialog mode is set only for edits, combo boxes, list views, list boxes and tree
// views.
TEST(DialogAdapterChoiceTest, ChildClassesGetTheirAdapterAndSection) {
  struct Case {
    const char16_t* cls;
    DWORD style, ex;
    bool dressed;
    K kind;
    const char16_t* section;
    bool dialog_mode;
  };
  const Case cases[] = {
      {u"Static", SS_ICON, WS_EX_STATICEDGE, true, K::EdgeWnd, u"EDIT", false},
      {u"static", SS_BITMAP, 0, true, K::IconWnd, u"CHECKBOX", false},
      {u"static", SS_GRAYRECT, 0, false, K::MainWnd, u"", false},
      {u"static", SS_SIMPLE, 0, false, K::MainWnd, u"", false},
      {u"static", 0x0D, 0, false, K::MainWnd, u"", false},
      {u"static", SS_LEFT, 0, true, K::StaticWnd, u"CHECKBOX", false},
      {u"#32770", 0, 0, true, K::TransPanelWnd, u"CHECKBOX", false},
      {u"TPanel", 0, 0, true, K::PanelWnd, u"CHECKBOX", false},
      {u"TSilentPaintPanel", 0, 0, true, K::PanelWnd, u"GROUPBOX", false},
      {u"EDIT", 0, 0, true, K::EditWnd, u"EDIT", true},
      {u"button", BS_GROUPBOX, 0, true, K::GroupBoxWnd, u"GROUPBOX", false},
      {u"button", BS_AUTOCHECKBOX, 0, true, K::CheckBoxWnd, u"CHECKBOX", false},
      {u"button", BS_AUTORADIOBUTTON, 0, true, K::CheckBoxWnd, u"CHECKBOX", false},
      {u"button", BS_3STATE, 0, true, K::CheckBoxWnd, u"CHECKBOX", false},
      {u"button", BS_DEFPUSHBUTTON, 0, true, K::BtnWnd, u"BUTTON", false},
      {u"ComboBox", 0, 0, true, K::ComboBoxWnd, u"COMBOBOX", true},
      {u"ComboLBox", 0, 0, true, K::EditWnd, u"COMBOBOX", false},
      {u"ComboBoxEx32", 0, 0, true, K::ComboBoxWnd, u"COMBOBOX", false},
      {u"scrollbar", SBS_SIZEGRIP, 0, true, K::SizerWnd, u"CHECKBOX", false},
      {u"scrollbar", 0, 0, false, K::MainWnd, u"", false},
      {u"SysTabControl32", 0, 0, true, K::TabControlWnd, u"PAGECONTROL", false},
      {u"SysTabControl32", 0x2000, 0, false, K::MainWnd, u"", false},
      {u"SysListView32", 0, 0, true, K::ListViewWnd, u"EDIT", true},
      {u"msctls_updown32", 0, 0, true, K::SpinWnd, u"SPEEDBUTTON_SMALL", false},
      {u"msctls_trackbar32", 0, 0, true, K::TrackWnd, u"TRACKBAR", false},
      {u"ListBox", 0, 0, true, K::EditWnd, u"EDIT", true},
      {u"SysLink", 0, 0, true, K::LinkWnd, u"CHECKBOX", false},
      {u"Link Window", 0, 0, true, K::LinkWnd, u"CHECKBOX", false},
      {u"ToolbarWindow32", 0x200, 0, true, K::ToolBarWnd, u"BAR", false},
      {u"ToolbarWindow32", 0, 0, true, K::ToolBarWnd, u"CHECKBOX", false},
      {u"SysTreeView32", 0, 0, true, K::TreeViewWnd, u"EDIT", true},
      {u"SHBrowseForFolder", 0, 0, true, K::TransPanelWnd, u"CHECKBOX", false},
      {u"WtHintWindow", 0, 0, false, K::MainWnd, u"", false},
  };
  for (const Case& c : cases) {
    auto choice = ChooseDialogChildAdapter(c.cls, c.style, c.ex);
    std::string name(c.cls, c.cls + std::char_traits<char16_t>::length(c.cls));
    // ASSERT stops the loop at the first mismatch, before an empty optional could be dereferenced
    // below it. The message names the class and style.
    ASSERT_EQ(choice.has_value(), c.dressed) << name << " style " << c.style;
    if (!choice) continue;
    EXPECT_EQ(choice->kind, c.kind) << name;
    EXPECT_EQ(choice->section, std::u16string_view(c.section)) << name;
    EXPECT_EQ(choice->dialog_mode, c.dialog_mode) << name;
  }
  // With the fourth argument false, even an edit gets no adapter.
  EXPECT_FALSE(ChooseDialogChildAdapter(u"edit", 0, 0, false)) << "a hidden edit keeps its look";
}

// ---- Message boxes and the watch ------------------------------------------------------------

class WatchTest : public SkinnedDialogTest {};

// The first step runs inside the open box and reads its provider and children. The second presses
// Enter, which returns IDOK. The box's children are dressed in order: icon, text, then the two
// buttons.
TEST_F(WatchTest, MessageBoxGetsADialogProviderWithItsControlsDressed) {
  TacProvider* seen = nullptr;
  std::vector<K> kinds;
  ModalScript script({
      [&] {
        HWND box = GetActiveWindow();
        seen = ProviderOfWindow(box);
        // A failing ASSERT here leaves only the lambda, so `kinds` stays empty and the check after
        // the box fails too.
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->GetMode(), TacProvider::Mode::Dialog);
        EXPECT_TRUE(seen->Prepared());
        ASSERT_NE(seen->DialogAdapter(), nullptr);
        EXPECT_EQ(TacMainWnd::AdapterOf(box), seen->DialogAdapter());
        EXPECT_NE(seen->DialogAdapter()->CaptionIcon(), nullptr);
        for (auto& a : seen->ChildAdapters()) kinds.push_back(a->Kind());
        // Dressed windows answer the is-skinned query.
        EXPECT_TRUE(AskSkinned(GetDlgItem(box, IDOK)));
        EXPECT_TRUE(AskSkinned(GetDlgItem(box, kMessageBoxTextId)));
      },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  EXPECT_EQ(sMessageDlg(u"Please select the folder first.", mtInformation, TMsgDlgButtons{mbOK, mbCancel}), IDOK);
  EXPECT_EQ(kinds, (std::vector<K>{K::IconWnd, K::StaticWnd, K::BtnWnd, K::BtnWnd}));
  // The box is gone: its provider is freed at the next destruction the watch hears of.
  HWND other = CreateWindowExW(0, u"static", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(other);
  for (auto& p : WatchProviders()) EXPECT_EQ(p, nullptr);
}

TEST_F(WatchTest, MessageBoxPaintsTheDialogSectionAndMovesToTheRequestedPlace) {
  // The colour the DIALOG section must paint, read through the manager's skin index.
  const TsGeneralData& dialog = manager->Model().SkinSectionTable[static_cast<size_t>(manager->GetSkinIndex(u"DIALOG"))];
  RECT where{};
  COLORREF client = 0;
  ModalScript script({
      [&] {
        HWND box = GetActiveWindow();
        GetWindowRect(box, &where);
        RECT text;
        GetWindowRect(GetDlgItem(box, IDOK), &text);
        // Below the buttons' strip top, away from every control.
        RECT c;
        GetClientRect(box, &c);
        // The pixel is 2 points in from the client's bottom-left corner.
        client = PixelAt(box, 2, c.bottom - 2);
      },
      [] { QueueKeyPress(VK_ESCAPE, 0x1B); },
  });
  // The last two arguments ask for the box's top-left corner at 130, 140. The checks below confirm
  // it was placed there.
  EXPECT_EQ(sMessageDlg(std::nullopt, u"Unable to write to /tmp/x.", mtError, TMsgDlgButtons{mbOK}, 0, 130, 140), IDOK);
  EXPECT_EQ(where.left, 130);
  EXPECT_EQ(where.top, 140);
  EXPECT_EQ(client, static_cast<COLORREF>(dialog.Color));
  EXPECT_EQ(RequestedMessageBoxPosition().x, -1) << "the request ends with the box";
}

// Each type has a fixed caption, and the custom type has an empty one. Typing "n" answers the
// confirmation with IDNO.
TEST_F(WatchTest, MessageDlgCaptionsAndButtonsFollowTheType) {
  EXPECT_EQ(MessageDlgCaption(mtWarning), u"Warning");
  EXPECT_EQ(MessageDlgCaption(mtError), u"Error");
  EXPECT_EQ(MessageDlgCaption(mtInformation), u"Information");
  EXPECT_EQ(MessageDlgCaption(mtConfirmation), u"Confirm");
  EXPECT_EQ(MessageDlgCaption(mtCustom), u"");
  std::u16string caption;
  ModalScript script({
      [&] { caption = GetWindowTextString(GetActiveWindow()); },
      [] { QueueText(u"n"); },
  });
  EXPECT_EQ(sMessageDlg(u"Sure?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}), IDNO);
  EXPECT_EQ(caption, u"Confirm");
}

TEST_F(WatchTest, BoxesStayPlainWithoutStandardDialogsInTheRulesOrWithoutAnActiveManager) {
  const std::function<void()> settings[] = {
      [&] { manager->SetSkinningRules(TacSkinningRules{srStdForms, srThirdParty}); },
      [&] { manager->SetActive(false); },
  };
  for (const auto& apply : settings) {
    apply();
    // Starts as a non-null value, so the check fails if the script step never ran.
    TacProvider* seen = reinterpret_cast<TacProvider*>(1);
    ModalScript script({
        [&] { seen = ProviderOfWindow(GetActiveWindow()); },
        [] { QueueKeyPress(VK_RETURN, u'\r'); },
    });
    // A plain MessageBoxW is watched too, so each setting must keep it undressed.
    EXPECT_EQ(MessageBoxW(nullptr, u"Plain", u"Wendtext", MB_OK), IDOK);
    EXPECT_EQ(seen, nullptr);
  }
}

// A modeless dialog of the platform: shown and activated like a message box.
HWND ModelessDialog(const char16_t* title, bool with_toolbar = false) {
  // A visible modal-frame popup holding a single default OK button. With a tool bar asked for, a
  // class of that name is registered with DefWindowProcW, and a child with id 77 is added.
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  t.title = title;
  t.x = 50;
  t.y = 50;
  t.cx = 200;
  t.cy = 100;
  t.items.push_back({u"button", u"OK", BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 10, 60, 75, 23, IDOK});
  if (with_toolbar) {
    // The platform has no tool bars; a window of that class name stands for one.
    WNDCLASSEXW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"ToolbarWindow32";
    RegisterClassExW(&wc);
    t.items.push_back({u"ToolbarWindow32", u"", WS_VISIBLE, 0, 0, 0, 10, 10, 77});
  }
  // The handler returns FALSE for every message, so the platform's dialog handling does all the
  // work.
  HWND h = CreateDialogWithHandler(t, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; });
  return h;
}

// While A and B are dressed, a third plain dialog gets no provider, but one holding a tool bar
// still does. All four are destroyed and pumped before the providers are checked.
TEST_F(WatchTest, ThirdDialogWithoutToolbarIsLeftAloneWhileTwoAreShown) {
  HWND a = ModelessDialog(u"A");
  HWND b = ModelessDialog(u"B");
  screen->Pump();
  ASSERT_NE(ProviderOfWindow(a), nullptr);
  ASSERT_NE(ProviderOfWindow(b), nullptr);
  HWND c = ModelessDialog(u"C");
  screen->Pump();
  EXPECT_EQ(ProviderOfWindow(c), nullptr);
  HWND d = ModelessDialog(u"D", true);
  screen->Pump();
  EXPECT_NE(ProviderOfWindow(d), nullptr) << "a dialog with a tool bar is dressed all the same";
  DestroyWindow(d);
  DestroyWindow(c);
  DestroyWindow(b);
  DestroyWindow(a);
  screen->Pump();
  for (auto& p : WatchProviders()) EXPECT_EQ(p, nullptr);
}

// Switching the manager off takes the provider, the adapter and the is-skinned answer away at
// once. The OK button keeps its id.
TEST_F(WatchTest, RemovingTheSkinFreesProvidersAndUnhooksTheDialog) {
  HWND a = ModelessDialog(u"A");
  screen->Pump();
  ASSERT_NE(ProviderOfWindow(a), nullptr);
  HWND ok = GetDlgItem(a, IDOK);
  ASSERT_TRUE(AskSkinned(ok));
  manager->SetActive(false);
  EXPECT_EQ(ProviderOfWindow(a), nullptr);
  EXPECT_FALSE(AskSkinned(ok));
  EXPECT_EQ(TacMainWnd::AdapterOf(a), nullptr);
  // The dialog still works as the platform's.
  EXPECT_EQ(GetDlgCtrlID(ok), IDOK);
  DestroyWindow(a);
}

// Both checks run inside the open box. A new skin name keeps it dressed. Off and on again leaves
// it without a provider until it is activated anew, yet Enter still closes it.
TEST_F(WatchTest, SkinChangesWhileABoxIsOpenLeaveItWorking) {
  bool redressed = false, dressed_after_reload = false;
  ModalScript script({
      [&] {
        HWND box = GetActiveWindow();
        // A new skin is announced to the dressed box and its controls.
        manager->SetSkinName(kInternalSkinName);
        redressed = ProviderOfWindow(box) != nullptr && AskSkinned(GetDlgItem(box, IDOK));
        // Skin off and on again: the box keeps working, plain until it is activated anew.
        manager->SetActive(false);
        manager->SetActive(true);
        dressed_after_reload = ProviderOfWindow(box) != nullptr;
        screen->Pump();
      },
      [] { QueueKeyPress(VK_RETURN, u'\r'); },
  });
  EXPECT_EQ(sMessageDlg(u"Reloaded?", mtInformation, TMsgDlgButtons{mbOK}), IDOK);
  EXPECT_TRUE(redressed);
  EXPECT_FALSE(dressed_after_reload);
}

// The helper's dialog destroys itself during dressing. After it is shown and pumped, no window and
// no provider remain.
TEST_F(WatchTest, DialogDestroyedWhileBeingDressedLeavesNoProvider) {
  HWND h = DialogDestroyedWhileDressed();
  ShowWindow(h, SW_SHOWNORMAL);
  screen->Pump();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(ProviderOfWindow(h), nullptr);
  for (auto& p : WatchProviders()) EXPECT_EQ(p, nullptr);
}

TEST_F(WatchTest, WindowThatPaintsItselfGetsNoProvider) {
  HWND a = ModelessDialog(u"Own");
  screen->Pump();
  HWND b = nullptr;
  {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    t.cx = 100;
    t.cy = 50;
    // This handler answers only the is-skinned query. It stores 1 in DWLP_MSGRESULT and returns
    // TRUE, the way a dialog procedure returns a value. The watch then leaves that window
    // undressed, while the ordinary dialog A is dressed.
    b = CreateDialogWithHandler(t, nullptr, [](HWND dlg, UINT msg, WPARAM wp, LPARAM) -> INT_PTR {
      if (msg == SkinCommand && SkinCommandCode(wp) == SkinCode::IsSkinnedQuery) {
        SetWindowLongPtrW(dlg, DWLP_MSGRESULT, 1);
        return TRUE;
      }
      return FALSE;
    });
  }
  screen->Pump();
  EXPECT_NE(ProviderOfWindow(a), nullptr);
  EXPECT_EQ(ProviderOfWindow(b), nullptr);
  DestroyWindow(b);
  DestroyWindow(a);
}

TEST_F(WatchTest, FormsOfTheFrameworkFollowTheTagAndRules) {
  std::vector<TCustomForm*> made;
  // The recorder replaces the frame provider maker and returns no component. It only lists the
  // forms it was asked for.
  TacProvider::SetFrameProviderMaker([&](TCustomForm* form, TsSkinManager*) -> TComponent* {
    made.push_back(form);
    return nullptr;
  });
  auto* plain = MakeForm<TForm>(Application);
  plain->SetBounds(10, 10, 200, 100);
  plain->Show();
  screen->Pump();
  auto* refused = MakeForm<TForm>(Application);
  // -97 is one of the refusing tags checked above.
  refused->SetTag(-97);
  refused->SetBounds(20, 20, 200, 100);
  refused->Show();
  screen->Pump();
  // Without srStdForms in the rules, forms shown after this are not dressed.
  manager->SetSkinningRules(TacSkinningRules{srStdDialogs, srThirdParty});
  auto* ruled = MakeForm<TForm>(Application);
  ruled->SetBounds(30, 30, 200, 100);
  ruled->Show();
  screen->Pump();
  // Reset before the checks, so the maker is never called after the test returns while its lambda
  // still refers to the local `made`.
  TacProvider::SetFrameProviderMaker(nullptr);
  // Only the plain form reached the maker. It still gets a provider in Form mode although the
  // maker returned null.
  EXPECT_EQ(made, (std::vector<TCustomForm*>{plain}));
  ASSERT_NE(ProviderOfWindow(plain->Handle()), nullptr);
  EXPECT_EQ(ProviderOfWindow(plain->Handle())->GetMode(), TacProvider::Mode::Form);
  EXPECT_EQ(ProviderOfWindow(refused->Handle()), nullptr);
  EXPECT_EQ(ProviderOfWindow(ruled->Handle()), nullptr);
}

}  // namespace
}  // namespace wt::test
