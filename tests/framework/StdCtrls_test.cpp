// The framework's wrappers of the standard controls, driven through the headless screen.

#include <functional>
#include <vector>

#include "FormTestSupport.h"
#include "framework/Dialogs.h"
#include "framework/ExtCtrls.h"
#include "framework/Menus.h"
#include "framework/StdCtrls.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/HintWindow.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/StandardControls.h"
#include "platform/user/Timer.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {
namespace {

// Runs steps from a thread timer inside the next modal loop (menus, dialogs).
class Script {
 public:
  // Makes this the script the static Tick sees and starts a 20 ms thread timer with no window, so
  // the steps run from whatever message loop is running, including a modal loop entered after
  // construction.
  explicit Script(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 20, &Script::Tick);
  }
  // Stops the timer if it still runs and clears current_, so a later Tick finds no script and
  // returns.
  ~Script() {
    if (timer_) KillTimer(nullptr, timer_);
    current_ = nullptr;
  }

 private:
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    Script* s = current_;
    if (!s) return;
    // The timer stops itself only once every step has run, so each 20 ms tick runs one step.
    if (s->next_ >= s->steps_.size()) {
      KillTimer(nullptr, s->timer_);
      s->timer_ = 0;
      return;
    }
    // next_ is advanced before the step runs, so a step that pumps messages and re-enters Tick
    // moves on to the next step instead of repeating the same one.
    auto step = s->steps_[s->next_++];
    step();
  }
  // Static because the timer callback carries no user pointer; a second live Script would replace
  // the first.
  static inline Script* current_ = nullptr;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
};

// Queues a key down, with its character if one is given, then the matching key up.
void Press(UINT vk, char16_t ch = 0) {
  QueueKey(vk, true, ch);
  QueueKey(vk, false);
}

class StdCtrlsTest : public FormTest {
 protected:
  // Unregisters the standard classes after the base teardown, so the next test's Initialize has to
  // register them again from nothing.
  void TearDown() override {
    FormTest::TearDown();
    UnregisterStandardControls();
  }
};

TEST_F(StdCtrlsTest, InitializeRegistersTheStandardClassesForEveryone) {
  // SetUp's Initialize has already run, so the classes are removed first; the test can then see
  // this Initialize register them.
  UnregisterStandardControls();
  WNDCLASSEXW wc;
  ASSERT_FALSE(GetClassInfoExW(nullptr, u"button", &wc));
  Application->Initialize();
  for (const char16_t* name : {u"button", u"static", u"edit", u"listbox", u"combobox", u"scrollbar", u"#32770"})
    EXPECT_TRUE(GetClassInfoExW(nullptr, name, &wc)) << std::string(name, name + std::char_traits<char16_t>::length(name));
  // The wrappers and windows made by class name both work without registering anything.
  TForm* form = ShownForm();
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  EXPECT_NE(edit->Handle(), nullptr);
  // A raw button made by class name, not through a wrapper, must also get a window.
  HWND plain = CreateWindowExW(0, u"button", u"OK", WS_CHILD | WS_VISIBLE, 10, 40, 75, 25, form->Handle(), nullptr,
                               nullptr, nullptr);
  EXPECT_NE(plain, nullptr);
}

TEST_F(StdCtrlsTest, ButtonClickRunsOnClickAndSetsTheModalResult) {
  TForm* form = ShownForm();
  auto* button = new TButton(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 75, 25);
  button->SetCaption(u"Start Convert");
  button->SetModalResult(mrOk);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  screen_->Pump();
  // The click lands on a screen point inside the button, so it goes through hit testing and the
  // button's own message handling.
  screen_->Click(ScreenPoint(button, 30, 12));
  EXPECT_EQ(clicks, 1);
  // Clicking the button passes its ModalResult on to its form.
  EXPECT_EQ(form->ModalResult(), mrOk);
  button->SetEnabled(false);
  // A disabled button must not run OnClick.
  screen_->Click(ScreenPoint(button, 30, 12));
  EXPECT_EQ(clicks, 1);
}

TEST_F(StdCtrlsTest, NotificationsReachTheSendingControlOnceWhereverItSits) {
  TForm* form = ShownForm(100, 100, 400, 300);
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 300, 150);
  auto* inner = new TButton(form);  // on the panel
  inner->SetParent(panel);
  inner->SetBounds(10, 10, 75, 25);
  auto* outer = new TButton(form);  // on the form
  outer->SetParent(form);
  outer->SetBounds(10, 200, 75, 25);
  auto* box = new TCheckBox(form);
  box->SetParent(panel);
  box->SetBounds(10, 50, 120, 17);
  auto* edit = new TEdit(form);
  edit->SetParent(panel);
  edit->SetBounds(10, 80, 200, 21);
  int innerClicks = 0, outerClicks = 0, boxClicks = 0, changes = 0;
  inner->OnClick = [&](TObject*) { ++innerClicks; };
  outer->OnClick = [&](TObject*) { ++outerClicks; };
  box->OnClick = [&](TObject*) { ++boxClicks; };
  edit->OnChange = [&](TObject*) { ++changes; };
  screen_->Pump();
  // Two rounds, the second after the panel's windows are recreated. Each count must rise by
  // exactly one per round, so a notification is neither lost nor delivered twice. The check box
  // toggles, checked after round 0 and unchecked after round 1, and typing two letters gives two
  // changes each round.
  for (int round = 0; round < 2; ++round) {
    screen_->Click(ScreenPoint(inner, 30, 12));
    screen_->Click(ScreenPoint(outer, 30, 12));
    screen_->Click(ScreenPoint(box, 6, 8));
    edit->SetFocus();
    screen_->Type(u"ab");
    EXPECT_EQ(innerClicks, round + 1);
    EXPECT_EQ(outerClicks, round + 1);
    EXPECT_EQ(boxClicks, round + 1);
    EXPECT_EQ(box->Checked(), round == 0);
    EXPECT_EQ(changes, 2 * (round + 1));
    // New windows for the panel and everything on it: still once each.
    panel->RecreateWnd();
    screen_->Pump();
  }
}

TEST_F(StdCtrlsTest, DefaultButtonAnswersEnterOnTheForm) {
  TForm* form = ShownForm();
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  auto* button = new TButton(form);
  button->SetParent(form);
  button->SetTop(40);
  button->SetDefault(true);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  screen_->Pump();
  edit->SetFocus();
  // Enter in the focused edit reaches the form's default button.
  screen_->Key(VK_RETURN, u'\r');
  EXPECT_EQ(clicks, 1);
}

TEST_F(StdCtrlsTest, CheckBoxStateFollowsClicksSpaceAndAllowGrayed) {
  TForm* form = ShownForm();
  auto* box = new TCheckBox(form);
  box->SetParent(form);
  box->SetBounds(10, 10, 120, 17);
  box->SetCaption(u"Ansi to Utf-8");
  std::vector<TCheckBoxState> seen;
  // Records State at each OnClick, which fires for clicks, Space and SetChecked alike.
  box->OnClick = [&](TObject*) { seen.push_back(box->State()); };
  screen_->Pump();
  screen_->Click(ScreenPoint(box, 6, 8));
  EXPECT_TRUE(box->Checked());
  box->SetFocus();
  screen_->Key(VK_SPACE, u' ');
  EXPECT_EQ(box->State(), cbUnchecked);
  box->SetAllowGrayed(true);
  box->SetChecked(true);  // code changes call OnClick too
  screen_->Key(VK_SPACE, u' ');
  // With AllowGrayed, Space moves a checked box to grayed; in seen, the click, the Space, the
  // SetChecked and the second Space give checked, unchecked, checked, grayed.
  EXPECT_EQ(box->State(), cbGrayed);
  EXPECT_EQ(SendMessageW(box->Handle(), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
  EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked, cbGrayed}));
}

TEST_F(StdCtrlsTest, EditReportsChangesAndKeepsItsSettings) {
  TForm* form = ShownForm();
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 10, 200, 21);
  edit->SetMaxLength(5);
  int changes = 0;
  edit->OnChange = [&](TObject*) { ++changes; };
  screen_->Pump();
  edit->SetFocus();
  // MaxLength 5 drops f and g, and each of the five accepted letters fires one change.
  screen_->Type(u"abcdefg");
  EXPECT_EQ(edit->Text(), u"abcde");
  EXPECT_EQ(changes, 5);
  edit->SetSelStart(1);
  edit->SetSelLength(2);
  EXPECT_EQ(edit->SelText(), u"bc");
  // Once the edit is read-only, typing leaves the text unchanged.
  edit->SetReadOnly(true);
  screen_->Type(u"x");
  EXPECT_EQ(edit->Text(), u"abcde");
}

TEST_F(StdCtrlsTest, MaskEditRefusesCharactersThatDoNotFit) {
  TForm* form = ShownForm();
  auto* edit = new TCustomMaskEdit(form);
  edit->SetParent(form);
  edit->SetEditMask(u"00-00");
  screen_->Pump();
  edit->SetFocus();
  // The mask 00-00 takes digits only. The 'a' is refused, the '-' literal is filled in, and the
  // sixth character finds no place, giving 12-34.
  screen_->Type(u"1a2345");
  EXPECT_EQ(edit->Text(), u"12-34");
  EXPECT_TRUE(edit->FitsMask(u"12-34"));
  EXPECT_FALSE(edit->FitsMask(u"12-3"));
}

TEST_F(StdCtrlsTest, LabelSizesItselfAndPaintsWithoutAWindow) {
  TForm* form = ShownForm();
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(8, 8, 10, 10);
  label->SetCaption(u"Filter:");
  // AutoSize is on by default, so setting the caption resizes the label away from its 10 by 10
  // bounds.
  EXPECT_GT(label->Width(), 20);
  EXPECT_GE(label->Height(), 12);
  int width = label->Width();
  label->SetCaption(u"A much longer caption");
  EXPECT_GT(label->Width(), width);
  label->SetAutoSize(false);
  label->SetBounds(8, 8, 60, 13);
  label->SetEllipsisPosition(epEndEllipsis);
  EXPECT_TRUE(label->DrawTextFlags() & DT_END_ELLIPSIS);
  label->SetCaption(u"&Name");
  EXPECT_FALSE(label->DrawTextFlags() & DT_NOPREFIX);
  label->SetShowAccelChar(false);
  EXPECT_TRUE(label->DrawTextFlags() & DT_NOPREFIX);
  // With AutoSize off, the width of 60 holds through the caption change.
  EXPECT_EQ(label->Width(), 60);
}

TEST_F(StdCtrlsTest, PanelInsetsAlignedChildrenByBevelsAndBorder) {
  TForm* form = ShownForm();
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 200, 100);
  panel->SetBevelOuter(bvRaised);
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(3);
  auto* child = new TPanel(form);
  child->SetParent(panel);
  child->SetAlign(alClient);
  screen_->Pump();
  EXPECT_EQ(child->Left(), 5);  // raised 1 + border 3 + lowered 1
  // 200 wide less 5 on each side leaves 190.
  EXPECT_EQ(child->Width(), 190);
}

TEST_F(StdCtrlsTest, SpeedButtonsInAGroupStayDownOneAtATime) {
  TForm* form = ShownForm();
  auto* a = new TSpeedButton(form);
  a->SetParent(form);
  a->SetBounds(10, 10, 40, 22);
  a->SetGroupIndex(1);
  a->SetFlat(true);
  auto* b = new TSpeedButton(form);
  b->SetParent(form);
  b->SetBounds(60, 10, 40, 22);
  b->SetGroupIndex(1);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  screen_->Pump();
  screen_->Click(ScreenPoint(a, 20, 11));
  EXPECT_TRUE(a->Down());
  screen_->Click(ScreenPoint(b, 20, 11));
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(clicks, 1);
  b->SetDown(false);  // the last one down stays down without AllowAllUp
  EXPECT_TRUE(b->Down());
}

TEST_F(StdCtrlsTest, PopupMenuRunsTheChosenItem) {
  TForm* form = ShownForm();
  auto* menu = new TPopupMenu(form);
  std::vector<std::u16string> clicked;
  for (const char16_t* caption : {u"&Restore", u"-", u"&Close"}) {
    auto* item = new TMenuItem(menu);
    item->SetCaption(caption);
    item->OnClick = [&clicked, item](TObject*) { clicked.push_back(item->Caption()); };
    menu->Items()->Add(item);
  }
  // The first item is disabled, so the first scripted key, r, chooses nothing and only the c key
  // picks an item.
  menu->Items()->Items(0)->SetEnabled(false);
  // Two steps, one tick apart, run inside Popup's modal loop.
  Script script({[] { QueueKey('R', true, u'r'); QueueKey('R', false); }, [] { QueueKey('C', true, u'c'); QueueKey('C', false); }});
  TMenuItem* chosen = menu->Popup(150, 150);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Caption(), u"&Close");
  EXPECT_EQ(clicked, (std::vector<std::u16string>{u"&Close"}));
  // Find matches the caption without its & and without regard to case.
  EXPECT_EQ(menu->Items()->Find(u"close"), chosen);
}

// The shown popup-menu window's rectangle (empty when none shows).
RECT ShownMenuRect() {
  // EnumWindows passes the RECT through its LPARAM, and the last visible window of the menu class
  // wins; found stays empty when no menu shows.
  RECT found{};
  EnumWindows([](HWND h, LPARAM out) {
    if (IsWindowVisible(h) && GetClassNameString(h) == u"#32768") GetWindowRect(h, reinterpret_cast<RECT*>(out));
    return TRUE;
  }, reinterpret_cast<LPARAM>(&found));
  return found;
}

TEST_F(StdCtrlsTest, ContextMenusShowForTheControlUnderThePointOrTheFocus) {
  TForm* form = ShownForm(100, 100, 400, 300);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetBounds(10, 10, 100, 20);
  label->SetCaption(u"Directory:");
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(10, 100, 200, 100);
  auto* button = new TButton(form);
  button->SetParent(form);
  button->SetBounds(250, 10, 80, 30);
  struct Shown {
    TPopupMenu* menu;
    TComponent* component;
    RECT rect;
  };
  std::vector<Shown> shown;
  // Gives the control its own one-item menu whose OnPopup records the menu and the component it
  // popped up for; the script fills in the rectangle later.
  auto menu_for = [&](TControl* control) {
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(menu);
    item->SetCaption(u"&Copy");
    menu->Items()->Add(item);
    menu->OnPopup = [&shown, menu](TObject*) { shown.push_back({menu, menu->PopupComponent(), {}}); };
    control->SetPopupMenu(menu);
    return menu;
  };
  TPopupMenu* form_menu = menu_for(form);
  TPopupMenu* label_menu = menu_for(label);
  TPopupMenu* button_menu = menu_for(button);
  screen_->Pump();
  // Each menu is looked at and closed from inside its loop.
  auto show = [&](const std::function<void()>& trigger) {
    // One scripted step copies the shown menu's rectangle into the latest record, then closes the
    // menu with Escape. Only OnPopup adds a record, so show is true only when exactly one menu
    // popped up.
    Script script({[&] {
      if (!shown.empty()) shown.back().rect = ShownMenuRect();
      QueueKey(VK_ESCAPE, true, 0x1B);
      QueueKey(VK_ESCAPE, false);
    }});
    size_t before = shown.size();
    trigger();
    return shown.size() == before + 1;
  };

  POINT on_label = ScreenPoint(label, 20, 5);
  ASSERT_TRUE(show([&] { screen_->Click(on_label, MouseButton::Right); }));
  EXPECT_EQ(shown.back().menu, label_menu);
  EXPECT_EQ(shown.back().component, label);
  // A right click puts the menu's top-left corner at the click point.
  EXPECT_EQ(shown.back().rect.left, on_label.x);
  EXPECT_EQ(shown.back().rect.top, on_label.y);

  // The panel has no menu: its form's shows, at the point.
  POINT on_panel = ScreenPoint(panel, 50, 50);
  ASSERT_TRUE(show([&] { screen_->Click(on_panel, MouseButton::Right); }));
  EXPECT_EQ(shown.back().menu, form_menu);
  EXPECT_EQ(shown.back().rect.left, on_panel.x);
  EXPECT_EQ(shown.back().rect.top, on_panel.y);

  // From the keyboard: the focused control's menu at its middle.
  button->SetFocus();
  screen_->Pump();
  // The middle of the 80 by 30 button is 40, 15.
  POINT middle = ScreenPoint(button, 40, 15);
  // VK_APPS and Shift+F10 are the two keyboard ways in, and both must give the focused button's
  // menu at that middle.
  for (auto press : std::vector<std::function<void()>>{
           [&] { screen_->Key(VK_APPS); },
           [&] { screen_->KeyDown(VK_SHIFT); screen_->Key(VK_F10); screen_->KeyUp(VK_SHIFT); }}) {
    ASSERT_TRUE(show(press));
    EXPECT_EQ(shown.back().menu, button_menu);
    EXPECT_EQ(shown.back().component, button);
    EXPECT_EQ(shown.back().rect.left, middle.x);
    EXPECT_EQ(shown.back().rect.top, middle.y);
  }

  // Without AutoPopup the label's menu stays closed: the form's shows instead.
  label_menu->SetAutoPopup(false);
  // With the label's AutoPopup off, the right click on the label falls back to the form's menu.
  ASSERT_TRUE(show([&] { screen_->Click(on_label, MouseButton::Right); }));
  EXPECT_EQ(shown.back().menu, form_menu);
}

TEST_F(StdCtrlsTest, HintShowsAfterThePauseAndGoesAfterItsTimeOrOnLeavingOrPressing) {
  TForm* form = ShownForm();
  auto* button = new TButton(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 80, 25);
  button->SetHint(u"Converts every listed file");
  button->SetShowHint(true);
  auto* quiet = new TButton(form);
  quiet->SetParent(form);
  quiet->SetBounds(10, 60, 80, 25);
  quiet->SetHint(u"Never shown");  // ShowHint is off
  screen_->Pump();
  // True only while the hint window exists and is visible.
  auto showing = [] { return HintWindowHandle() && IsWindowVisible(HintWindowHandle()); };
  POINT on_button = ScreenPoint(button, 20, 10);

  screen_->MoveMouse(on_button);
  // 50 ms before the pause ends nothing shows; 100 ms later, 50 ms past the pause, the hint is up.
  screen_->Advance(Application->HintPause() - 50);
  EXPECT_FALSE(showing());
  screen_->Advance(100);
  ASSERT_TRUE(showing());
  EXPECT_EQ(GetWindowTextString(HintWindowHandle()), u"Converts every listed file");
  RECT r;
  GetWindowRect(HintWindowHandle(), &r);
  EXPECT_GT(r.top, on_button.y);  // below the pointer
  // Showing the hint must not take activation from the form.
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  // 50 ms past HintHidePause, the hint has gone by itself.
  screen_->Advance(Application->HintHidePause() + 50);
  EXPECT_FALSE(showing());

  // A control without ShowHint shows nothing; coming back shows it again, a press hides it.
  screen_->MoveMouse(ScreenPoint(quiet, 20, 10));
  // A whole second over the quiet button shows nothing, because its ShowHint is off.
  screen_->Advance(1000);
  EXPECT_FALSE(showing());
  screen_->MoveMouse(on_button);
  screen_->Advance(Application->HintPause() + 50);
  EXPECT_TRUE(showing());
  // A mouse press hides the hint, and it must not come back while the pointer stays on the button.
  screen_->MouseDown(on_button);
  EXPECT_FALSE(showing());
  screen_->MouseUp(on_button);
  screen_->Advance(1000);
  EXPECT_FALSE(showing());

  // Leaving before or after the pause.
  screen_->MoveMouse(ScreenPoint(quiet, 20, 10));
  screen_->MoveMouse(on_button);
  // Leaving at half the pause cancels the wait, so a full pause later nothing shows.
  screen_->Advance(Application->HintPause() / 2);
  screen_->MoveMouse(ScreenPoint(quiet, 20, 10));
  screen_->Advance(Application->HintPause());
  EXPECT_FALSE(showing());
  screen_->MoveMouse(on_button);
  screen_->Advance(Application->HintPause() + 50);
  EXPECT_TRUE(showing());
  // Leaving after the hint is up hides it at once.
  screen_->MoveMouse(ScreenPoint(quiet, 20, 10));
  EXPECT_FALSE(showing());
  // The control goes while its hint waits.
  screen_->MoveMouse(on_button);
  // Freeing the control while its hint waits must not leave a hint showing for it.
  button->Free();
  screen_->Advance(Application->HintPause() + 50);
  EXPECT_FALSE(showing());
}

TEST_F(StdCtrlsTest, PlatformMessageBoxesShowTheApplicationsErrors) {
  ShownForm();
  // Replaces the fixture's recording handler with real message boxes, so ShowException opens one,
  // and the script reads it and presses Enter to close it.
  UsePlatformMessageBoxes();
  std::u16string caption, text;
  Script script({
      [&] {
        HWND box = GetActiveWindow();
        caption = GetWindowTextString(box);
        text = GetWindowTextString(GetDlgItem(box, 0xFFFF));
        Press(VK_RETURN, u'\r');
      },
  });
  Application->ShowException(std::runtime_error("Please select the folder first"));
  EXPECT_EQ(caption, u"Wendtext");
  // The shown text gains the full stop the message lacks.
  EXPECT_EQ(text, u"Please select the folder first.");
  // MessageBoxTypeFor maps a message type and a button set to MB_ flags: the buttons pick the
  // button flag, mbHelp adds MB_HELP, and the type picks the icon.
  EXPECT_EQ(MessageBoxTypeFor(mtConfirmation, {mbYes, mbNo, mbCancel}), MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_EQ(MessageBoxTypeFor(mtError, {mbAbort, mbRetry, mbIgnore, mbHelp}), MB_ABORTRETRYIGNORE | MB_HELP | MB_ICONERROR);
  EXPECT_EQ(MessageBoxTypeFor(mtWarning, {mbRetry, mbCancel}), MB_RETRYCANCEL | MB_ICONWARNING);
}

}  // namespace
}  // namespace wt
