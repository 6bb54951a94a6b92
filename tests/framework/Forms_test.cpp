/*
 * Drives TForm through the headless screen set up by FormTest. It covers errors thrown from a
 * window procedure, border styles and their window styles, client size and centring, the taskbar's
 * main form, the order of life events, child windows on first show, modal loops, ending the
 * application, ProcessMessages, painting, stored form data and synchronized thread calls. Every
 * form is owned by Application, so the fixture's TearDown frees what a test leaves. OnException is
 * reset by TearDown, while the modal events are cleared by the test that sets them.
 */
#include <gtest/gtest.h>

#include "framework/Exceptions.h"
#include "framework/FormData.h"
#include "framework/FormTestSupport.h"
#include "framework/StdCtrls.h"
#include "framework/ExtCtrls.h"
#include "framework/Thread.h"
#include "framework/Timer.h"
#include "platform/kernel/Unicode.h"
#include "framework/WinControl.h"
#include "platform/user/Message.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Timer.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {
namespace {

using Forms = FormTest;

// Turns two private messages into failures: WM_USER + 3 throws EConvertError with the message
// field, and WM_USER + 4 calls Abort; all other messages go on to TForm.
class TThrowingForm : public TForm {
 public:
  using TForm::TForm;
  std::u16string message;

 protected:
  void WndProc(TMessage& msg) override {
    if (msg.Msg == WM_USER + 3) throw EConvertError(message);
    if (msg.Msg == WM_USER + 4) Abort();
    TForm::WndProc(msg);
  }
};

TEST_F(Forms, ErrorsReachTheTopLevelHandlerWithAFullStopRule) {
  auto* form = MakeForm<TThrowingForm>(Application);
  form->Show();
  struct Case {
    std::u16string message, shown;
  } cases[] = {
      {u"Cannot open file \"/x\". Permission denied", u"Cannot open file \"/x\". Permission denied."},
      {u"Really!", u"Really!"},
      {u"(see above)", u"(see above)"},
      {u"Ends with a full stop.", u"Ends with a full stop."},
      {u"1", u"1."},
      {u"", u""},
  };
  // Each case posts the throwing message and pumps the queue. The cases expect a full stop after a
  // final letter or digit, so "1" shows as "1.", but none after "!", ")" or an existing full stop,
  // and none added to an empty text.
  for (const auto& c : cases) {
    boxes_.clear();
    form->message = c.message;
    PostMessageW(form->Handle(), WM_USER + 3, 0, 0);
    Application->ProcessMessages();  // the error does not leave the loop
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, c.shown);
    EXPECT_EQ(boxes_[0].caption, u"Wendtext");
    EXPECT_EQ(boxes_[0].flags, kMbOk | kMbIconError);
  }
  boxes_.clear();
  PostMessageW(form->Handle(), WM_USER + 4, 0, 0);
  Application->ProcessMessages();
  EXPECT_TRUE(boxes_.empty()) << "an abort is silent";
  std::u16string handled;
  // With OnException set, the handler gets the exception in place of a box; SendMessageW delivers
  // the message at once, so no pump is needed.
  Application->OnException = [&](TObject*, const std::exception& e) { handled = Utf8ToUtf16(e.what()); };
  form->message = u"custom";
  SendMessageW(form->Handle(), WM_USER + 3, 0, 0);
  EXPECT_EQ(handled, u"custom");
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Forms, BorderStylesAndIconsGiveTheWindowStyles) {
  struct Case {
    TFormBorderStyle border;
    TBorderIcons icons;
    DWORD style_on, style_off, ex_on;
  } cases[] = {
      {bsNone, {biSystemMenu}, WS_POPUP, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0},
      {bsSingle, {biSystemMenu}, WS_CAPTION | WS_SYSMENU, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0},
      {bsSizeable, {biSystemMenu, biMinimize, biMaximize}, WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0},
      {bsDialog, {biSystemMenu, biMinimize}, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_MINIMIZEBOX | WS_THICKFRAME,
       WS_EX_DLGMODALFRAME},
      {bsToolWindow, {biSystemMenu}, WS_CAPTION, WS_THICKFRAME, WS_EX_TOOLWINDOW},
      {bsSizeToolWin, {biSystemMenu}, WS_THICKFRAME, 0, WS_EX_TOOLWINDOW},
      {bsSingle, {}, WS_CAPTION, WS_SYSMENU, 0},
  };
  // Each case builds a fresh form, reads both style words from its window and frees it, so no
  // style carries over between cases; the border value is printed on a failure.
  for (const auto& c : cases) {
    auto* form = MakeForm<TForm>(Application);
    form->SetBorderStyle(c.border);
    form->SetBorderIcons(c.icons);
    HWND h = form->Handle();
    DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
    DWORD ex = static_cast<DWORD>(GetWindowLongW(h, GWL_EXSTYLE));
    EXPECT_EQ(style & c.style_on, c.style_on) << int(c.border);
    EXPECT_EQ(style & c.style_off, 0u) << int(c.border);
    EXPECT_EQ(ex & c.ex_on, c.ex_on) << int(c.border);
    form->Free();
  }
}

TEST_F(Forms, ClientSizeCentringAndTheMainFormOnTheTaskbar) {
  // Set before CreateForm so the form it creates becomes the main form with WS_EX_APPWINDOW; it is
  // reset at the end so later tests get the default.
  Application->SetMainFormOnTaskBar(true);
  TForm* main = nullptr;
  Application->CreateForm(&main);
  main->SetBorderStyle(bsSingle);
  main->SetClientSize(395, 96);
  main->SetPosition(poScreenCenter);
  main->Show();
  screen_->Pump();
  EXPECT_EQ(main->ClientWidth(), 395);
  EXPECT_EQ(main->ClientHeight(), 96);
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // Centred across the work area: for a work area 1024 wide starting at 0 and a form 300 wide,
  // Left is (1024 - 300) / 2 = 362.
  EXPECT_EQ(main->Left(), area.left + (area.right - area.left - main->Width()) / 2);
  EXPECT_TRUE(GetWindowLongW(main->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  TForm* second = MakeForm<TForm>(Application);
  EXPECT_EQ(GetParent(second->Handle()), main->Handle()) << "other forms are owned by the main form";
  EXPECT_FALSE(GetWindowLongW(second->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  Application->SetMainFormOnTaskBar(false);
}

TEST_F(Forms, LifeEventsInOrder) {
  std::vector<std::string> log;
  class TLogForm : public TForm {
   public:
    TLogForm(TComponent* owner, std::vector<std::string>* log) : TForm(owner) {
      OnCreate = [log](TObject*) { log->push_back("create"); };
      OnShow = [log](TObject*) { log->push_back("show"); };
      OnCloseQuery = [log](TObject*, bool& can) {
        log->push_back("closequery");
        // At the first query the log holds create, show and closequery, size 3, so the close is
        // refused; the test then adds "again", and the second query makes size 5, which allows it.
        can = log->size() > 4;  // refuses the first time
      };
      OnClose = [log](TObject*, TCloseAction& action) {
        log->push_back("close");
        action = caFree;
      };
      OnHide = [log](TObject*) { log->push_back("hide"); };
      OnDestroy = [log](TObject*) { log->push_back("destroy"); };
    }
  };
  auto* form = MakeForm<TLogForm>(Application, &log);
  WeakRef<TControl> alive(form);
  form->Show();
  screen_->Pump();
  form->Close();
  EXPECT_TRUE(alive.Alive()) << "OnCloseQuery refused";
  log.push_back("again");
  PostMessageW(form->Handle(), WM_CLOSE, 0, 0);
  Application->ProcessMessages();
  Application->ProcessMessages();
  EXPECT_FALSE(alive.Alive()) << "caFree releases the form";
  // The expected log has closequery once per close attempt and no hide entry before close and
  // destroy.
  EXPECT_EQ(log, (std::vector<std::string>{"create", "show", "closequery", "again", "closequery", "close", "destroy"}));
}

// A form whose window exists before its controls are placed (something asked for its handle
// early) still has every control's window, nested ones too, when it is first shown.
TEST_F(Forms, ControlsHaveTheirWindowsWhenTheFormIsFirstShown) {
  class TShowLogForm : public TForm {
   public:
    using TForm::TForm;
    TWinControl* inner = nullptr;
    int shown_with_windows = -1;

   protected:
    // Records, on the first WM_SHOWWINDOW that shows the form, whether the nested check box
    // already has its window: 1 for yes, 0 for no, -1 while the form has not yet shown.
    void WndProc(TMessage& msg) override {
      if (msg.Msg == WM_SHOWWINDOW && msg.WParam && shown_with_windows < 0)
        shown_with_windows = inner != nullptr && inner->HandleAllocated() ? 1 : 0;
      TForm::WndProc(msg);
    }
  };
  auto* form = MakeForm<TShowLogForm>(Application);
  form->SetBounds(100, 100, 300, 200);
  ASSERT_NE(form->Handle(), nullptr);  // the window first, hidden
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 200, 100);
  auto* box = new TCheckBox(form);
  box->SetParent(panel);
  box->SetBounds(10, 10, 100, 17);
  form->inner = box;
  // The check box is placed after the form's window exists, and it has no window of its own until
  // the form shows.
  EXPECT_FALSE(box->HandleAllocated());
  // A window asked for while the form is hidden (to fill it before showing) shows with it.
  auto* early = new TCheckBox(form);
  early->SetParent(panel);
  early->SetBounds(10, 40, 100, 17);
  early->HandleNeeded();
  EXPECT_FALSE(IsWindowVisible(early->Handle()));
  // The first show must give the nested check box its window before the form's WM_SHOWWINDOW
  // arrives, and must show the early check box too.
  form->Show();
  screen_->Pump();
  EXPECT_EQ(form->shown_with_windows, 1);
  EXPECT_TRUE(IsWindowVisible(box->Handle()));
  EXPECT_TRUE(IsWindowVisible(early->Handle()));
  // A hidden control stays hidden when the form shows again.
  early->SetVisible(false);
  form->Hide();
  form->Show();
  EXPECT_FALSE(IsWindowVisible(early->Handle()));
  EXPECT_TRUE(IsWindowVisible(box->Handle()));
}

TEST_F(Forms, ShowModalReturnsTheModalResultAndDisablesOtherForms) {
  TForm* main = ShownForm();
  auto* dialog = MakeForm<TForm>(Application);
  int begins = 0, ends = 0;
  Application->OnModalBegin = [&](TObject*) { ++begins; };
  Application->OnModalEnd = [&](TObject*) { ++ends; };
  bool main_enabled_during = true;
  // The timer fires inside ShowModal's loop, samples whether main is disabled and ends the loop by
  // setting the modal result; the dialog owns the timer.
  auto* timer = new TTimer(dialog);
  timer->SetInterval(20);
  timer->SetOnTimer([&](TObject*) {
    main_enabled_during = IsWindowEnabled(main->Handle());
    dialog->SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_FALSE(main_enabled_during);
  EXPECT_TRUE(IsWindowEnabled(main->Handle()));
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  Application->OnModalBegin = nullptr;
  Application->OnModalEnd = nullptr;
  EXPECT_THROW(main->ShowModal(), EInvalidOperation) << "a visible form cannot become modal";
}

TEST_F(Forms, FormFreedOrClosedWhileItsModalLoopRunsIsSafe) {
  TForm* main = ShownForm();
  // Mode 0 frees the dialog from inside its own modal loop, and mode 1 closes it; both must return
  // mrCancel and re-enable main. Each timer frees itself after one tick, so none outlives the
  // test, which TearDown checks.
  for (int mode = 0; mode < 2; ++mode) {
    auto* dialog = MakeForm<TForm>(Application);
    auto* timer = new TTimer(main);
    timer->SetInterval(10);
    timer->SetOnTimer([dialog, mode](TObject* t) {
      if (mode == 0)
        dialog->Free();  // gone in the middle of its own modal loop
      else
        dialog->Close();  // closing a modal form ends the loop with mrCancel
      static_cast<TComponent*>(t)->Free();
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel) << mode;
    EXPECT_TRUE(IsWindowEnabled(main->Handle())) << mode;
    // Closing did not free the dialog, so mode 1 frees it here.
    if (mode == 1) dialog->Free();
  }
}

TEST_F(Forms, ClosingTheMainFormTerminatesTheApplication) {
  TForm* main = nullptr;
  Application->CreateForm(&main);
  bool query = false;
  main->OnCloseQuery = [&](TObject*, bool&) { query = true; };
  auto* timer = new TTimer(main);
  timer->SetInterval(10);
  // Posting WM_CLOSE to the main form from inside Run ends the loop; OnCloseQuery leaves the
  // answer as it was, so the close goes ahead.
  timer->SetOnTimer([&](TObject*) { PostMessageW(main->Handle(), WM_CLOSE, 0, 0); });
  Application->Run();
  EXPECT_TRUE(query);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(Forms, ProcessMessagesHandlesWhatIsQueuedAndSurvivesAClosedForm) {
  TForm* main = ShownForm();
  auto* other = ShownForm(200, 200);
  other->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  WeakRef<TControl> alive(other);
  int handled = 0;
  TWndMethod previous = main->WindowProc();
  // Chains in front of the previous window procedure, counting the WM_USER + 9 messages and
  // passing every message on.
  main->SetWindowProc([&, previous](TMessage& m) {
    if (m.Msg == WM_USER + 9) ++handled;
    previous(m);
  });
  for (int i = 0; i < 5; ++i) PostMessageW(main->Handle(), WM_USER + 9, 0, 0);
  // A "walk" that pumps between entries while the other form is closed from the queue.
  PostMessageW(other->Handle(), WM_CLOSE, 0, 0);
  // Three ProcessMessages calls stand for the walk: all five posted messages and the close must be
  // handled, and the freed form must neither break the later calls nor terminate the application.
  for (int entry = 0; entry < 3; ++entry) Application->ProcessMessages();
  EXPECT_EQ(handled, 5);
  EXPECT_FALSE(alive.Alive());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(Forms, OnPaintDrawsOnTheFormCanvas) {
  TForm* form = ShownForm(100, 100, 200, 120);
  form->OnPaint = [form](TObject*) {
    form->Canvas().Brush().SetColor(clBlue);
    form->Canvas().FillRect(RECT{0, 0, 10, 10});
  };
  // OnPaint runs on the repaint that Invalidate queues and Pump delivers.
  form->Invalidate();
  screen_->Pump();
  POINT p = form->ClientToScreen(POINT{5, 5});
  EXPECT_EQ(screen_->PixelAt(p.x, p.y), RGB(0, 0, 255));
  POINT q = form->ClientToScreen(POINT{50, 50});
  EXPECT_EQ(screen_->PixelAt(q.x, q.y), RGB(240, 240, 240)) << "the rest is the button face";
}

TEST_F(Forms, FormBuiltFromStoredDataLoadsBeforeOnCreate) {
  std::vector<std::string> log;
  class TDataForm : public TForm {
   public:
    TDataForm(TComponent* owner, std::vector<std::string>* log) : TForm(owner) {
      // The build runs in the constructor before OnCreate is even assigned, yet the expected log
      // puts create after it, so OnCreate fires after the constructor returns.
      LoadFormData(this, [&] {
        SetCaption(u"Wendtext Converter");
        auto* box = new TWinControl(this);
        box->SetParent(this);
        log->push_back(box->Loading() ? "child loading" : "child ready");
      });
      OnCreate = [log](TObject*) { log->push_back("create"); };
    }
  };
  auto* form = MakeForm<TDataForm>(Application, &log);
  EXPECT_EQ(log, (std::vector<std::string>{"child loading", "create"}));
  EXPECT_EQ(form->Caption(), u"Wendtext Converter");
  EXPECT_FALSE(form->Loading());
}

TEST_F(Forms, SynchronizedCallsRunFromTheMessageLoop) {
  ShownForm();
  bool ran = false;
  // The synchronized call runs only when the main thread handles messages, so the loop pumps up to
  // 200 times, 1 ms apart, until it has run.
  TThread worker([&](TThread&) { TThread::Synchronize([&] { ran = IsMainThread(); }); });
  worker.Start();
  for (int i = 0; i < 200 && !ran; ++i) {
    Application->HandleMessage();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Joins the worker before ran is read and before the captured locals go out of scope.
  worker.WaitFor();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace wt
