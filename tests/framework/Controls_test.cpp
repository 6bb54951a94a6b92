/*
 * Tests of windowed and windowless controls on a virtual screen driven by FormTest. They cover
 * windows created on demand and recreated, WindowProc replacement, injected mouse and keyboard
 * input, alignment and anchors, font and colour taken from the parent, tab order and dialog keys,
 * stacking order, notifications handed back to child controls, and timers on the virtual clock.
 * Four small helper controls supply the behaviours: TBox is a windowed container, TSwatch a
 * windowless painter, TKeyButton answers one dialog key, and TProbe records handed-back
 * notifications. Several tests free a control from inside its own handlers to show the framework
 * survives it.
 */
#include <gtest/gtest.h>

#include "framework/Exceptions.h"
#include "framework/GraphicControl.h"
#include "framework/Timer.h"
#include "framework/WinControl.h"
#include "framework/FormTestSupport.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

namespace wt {
namespace {

// A windowed panel-like control of our own class.
class TBox : public TWinControl {
 public:
  explicit TBox(TComponent* owner) : TWinControl(owner) {
    // csAcceptsControls lets other controls be parented on a box, as the panel in the notification
    // test is.
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
    // A tab stop puts every box in the tab order used by the dialog-key test.
    SetTabStop(true);
  }
};

// A windowless control that paints itself red and counts paints.
class TSwatch : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  int paints = 0;

 protected:
  // Fills the whole control red, which the click test reads back as RGB(255, 0, 0).
  void Paint() override {
    ++paints;
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(RECT{0, 0, Width(), Height()});
  }
};

// A button-like control answering Enter (default) or Escape (cancel) as a dialog key.
class TKeyButton : public TBox {
 public:
  TKeyButton(TComponent* owner, WORD key) : TBox(owner), key_(key) {}

 protected:
  void WndProc(TMessage& msg) override {
    // The key is claimed only while the button is enabled and visible. Result 1 marks it handled;
    // any other message, or this key when the button is disabled or hidden, goes on to the normal
    // handling.
    if (msg.Msg == CM_DIALOGKEY && msg.WParam == key_ && Enabled() && Visible()) {
      Click();
      msg.Result = 1;
      return;
    }
    TBox::WndProc(msg);
  }

 private:
  WORD key_;
};

// A windowed control that records the notifications handed back to it and answers them.
class TProbe : public TBox {
 public:
  using TBox::TBox;
  std::vector<TMessage> seen;
  LRESULT answer = 0;

 protected:
  void WndProc(TMessage& msg) override {
    // Every message in the 0x400-wide range above CN_BASE is copied into seen and answered with
    // answer, and none of them reach TBox.
    if (msg.Msg >= CN_BASE && msg.Msg < CN_BASE + 0x400) {
      seen.push_back(msg);
      msg.Result = answer;
      return;
    }
    TBox::WndProc(msg);
  }
};

using Controls = FormTest;

TEST_F(Controls, WindowIsCreatedOnDemandRecreatedAndDestroyedWithTheControl) {
  TForm* form = ShownForm();
  auto* box = new TBox(form);
  box->SetBounds(10, 20, 50, 30);
  EXPECT_FALSE(box->HandleAllocated());
  // The box only gets a window once it has a parent whose window exists.
  box->SetParent(form);  // the parent's window exists and the box is visible: it gets one
  ASSERT_TRUE(box->HandleAllocated());
  HWND first = box->Handle();
  EXPECT_EQ(GetParent(first), form->Handle());
  // The window class is named after the C++ class.
  EXPECT_EQ(GetClassNameString(first), u"TBox");
  EXPECT_EQ(TWinControl::FindControl(first), box);
  RECT r{};
  GetWindowRect(first, &r);
  EXPECT_EQ(r.right - r.left, 50);
  box->SetText(u"kept");
  // RecreateWnd destroys the old window and makes a new one; the text is carried over to it.
  box->RecreateWnd();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(IsWindow(box->Handle()));
  EXPECT_EQ(box->Text(), u"kept");
  HWND second = box->Handle();
  box->Free();
  EXPECT_FALSE(IsWindow(second));
  // Freeing the control also removes the handle-to-control mapping.
  EXPECT_EQ(TWinControl::FindControl(second), nullptr);
}

TEST_F(Controls, WindowProcCanBeReplacedAndChained) {
  TForm* form = ShownForm();
  auto* box = new TBox(form);
  box->SetParent(form);
  std::vector<UINT> seen;
  TWndMethod previous = box->WindowProc();
  // The replacement answers WM_USER + 7 itself with 42 and passes every other message to the saved
  // method. After RestoreWindowProc the default method answers that message with 0.
  box->SetWindowProc([&, previous](TMessage& m) {
    if (m.Msg == WM_USER + 7) {
      m.Result = 42;
      return;
    }
    seen.push_back(m.Msg);
    previous(m);
  });
  EXPECT_EQ(box->Perform(WM_USER + 7), 42);
  EXPECT_EQ(SendMessageW(box->Handle(), WM_USER + 7, 0, 0), 42) << "platform messages go through WindowProc too";
  box->SetText(u"x");
  EXPECT_NE(std::find(seen.begin(), seen.end(), WM_SETTEXT), seen.end());
  box->RestoreWindowProc();
  EXPECT_EQ(box->Perform(WM_USER + 7), 0);
}

TEST_F(Controls, ClickThroughInjectedInputAndWindowlessChildrenPaint) {
  TForm* form = ShownForm();
  auto* swatch = new TSwatch(form);
  swatch->SetBounds(10, 10, 20, 20);
  swatch->SetParent(form);
  int clicks = 0;
  swatch->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, swatch);
    ++clicks;
  };
  // The swatch is windowless, so it paints only when the form's window is painted.
  screen_->Pump();
  EXPECT_GT(swatch->paints, 0);
  POINT p = ScreenPoint(swatch, 5, 5);
  EXPECT_EQ(screen_->PixelAt(p.x, p.y), RGB(255, 0, 0));
  screen_->Click(p);
  EXPECT_EQ(clicks, 1);
  // Press inside, release outside: no click.
  screen_->MouseDown(p);
  screen_->MouseUp(ScreenPoint(swatch, 50, 50));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, MouseEnterAndLeaveFollowThePointer) {
  TForm* form = ShownForm();
  auto* a = new TSwatch(form);
  a->SetBounds(10, 10, 20, 20);
  a->SetParent(form);
  auto* b = new TBox(form);
  b->SetBounds(50, 10, 20, 20);
  b->SetParent(form);
  std::vector<std::string> log;
  a->OnMouseEnter = [&](TObject*) { log.push_back("enter a"); };
  a->OnMouseLeave = [&](TObject*) { log.push_back("leave a"); };
  b->OnMouseEnter = [&](TObject*) { log.push_back("enter b"); };
  b->OnMouseLeave = [&](TObject*) { log.push_back("leave b"); };
  screen_->MoveMouse(ScreenPoint(a, 5, 5));
  // A second move inside a must not raise a second enter.
  screen_->MoveMouse(ScreenPoint(a, 6, 6));
  screen_->MoveMouse(ScreenPoint(b, 5, 5));
  screen_->MoveMouse(POINT{5, 5});  // off the form
  // The pump delivers any pending leave before the log is checked.
  screen_->Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "leave a", "enter b", "leave b"}));
  EXPECT_FALSE(a->MouseInControl());
}

TEST_F(Controls, ControlFreedInsideItsOwnClickIsSafe) {
  TForm* form = ShownForm();
  auto* box = new TBox(form);
  box->SetBounds(10, 10, 40, 40);
  box->SetParent(form);
  HWND hwnd = box->Handle();
  WeakRef<TControl> alive(box);
  // The box frees itself during its own click. WeakRef shows it is gone, and its window and its
  // place in the form go with it.
  box->OnClick = [&](TObject* sender) { static_cast<TComponent*>(sender)->Free(); };
  screen_->Click(ScreenPoint(box, 5, 5));
  EXPECT_FALSE(alive.Alive());
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(form->ControlCount(), 0);
  // A windowless one, whose parent dispatches the click.
  auto* swatch = new TSwatch(form);
  swatch->SetBounds(10, 10, 20, 20);
  swatch->SetParent(form);
  swatch->OnClick = [&](TObject* sender) { static_cast<TComponent*>(sender)->Free(); };
  swatch->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) { FAIL() << "called after free"; };
  // Form point 15,15 lies inside the swatch (10..30). The form dispatches the click, and OnMouseUp
  // must not run after the click handler has freed the swatch.
  screen_->Click(ScreenPoint(form, 15, 15));
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(Controls, ControlDestroyedInsideItsOwnWindowProcIsSafe) {
  TForm* form = ShownForm();
  auto* box = new TBox(form);
  box->SetParent(form);
  TWndMethod previous = box->WindowProc();
  box->SetWindowProc([box, previous](TMessage& m) {
    if (m.Msg == WM_USER + 1) {
      // The window and the control are destroyed while their own handler is running.
      box->Free();  // the window and the control go while this handler runs
      return;
    }
    previous(m);
  });
  HWND hwnd = box->Handle();
  SendMessageW(hwnd, WM_USER + 1, 0, 0);
  EXPECT_FALSE(IsWindow(hwnd));
  // A send to the dead handle returns 0.
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 0, 0), 0);
  PostMessageW(hwnd, WM_USER + 1, 0, 0);  // to a dead window: dropped
  Application->ProcessMessages();
}

TEST_F(Controls, AlignAndAnchorsFollowTheParentSize) {
  TForm* form = ShownForm(100, 100, 300, 200);
  RECT c = form->ClientRect();
  auto* top = new TBox(form);
  top->SetHeight(20);
  top->SetParent(form);
  // alTop takes the full client width at the set height of 20, and alClient fills what remains
  // below it.
  top->SetAlign(alTop);
  auto* client = new TBox(form);
  client->SetParent(form);
  client->SetAlign(alClient);
  EXPECT_EQ(top->BoundsRect(), (RECT{0, 0, c.right, 20}));
  EXPECT_EQ(client->BoundsRect(), (RECT{0, 20, c.right, c.bottom}));

  auto* owner2 = MakeForm<TForm>(Application);
  owner2->SetBounds(0, 0, 300, 200);
  owner2->Show();
  RECT c2 = owner2->ClientRect();
  auto* anchored = new TBox(owner2);
  anchored->SetParent(owner2);
  anchored->SetBounds(c2.right - 60, 10, 50, 20);
  anchored->SetAnchors({akTop, akRight});
  auto* stretched = new TBox(owner2);
  stretched->SetParent(owner2);
  stretched->SetBounds(10, 40, c2.right - 20, 20);
  stretched->SetAnchors({akLeft, akTop, akRight, akBottom});
  // The form's outer size grows by 100 by 60; the expected values assume the client area grows by
  // the same amounts.
  owner2->SetBounds(0, 0, 400, 260);  // 100 wider, 60 taller
  screen_->Pump();
  // Anchored top and right, the box keeps its width of 50 and its distance from the right edge:
  // its left moves from c2.right - 60 to c2.right + 40.
  EXPECT_EQ(anchored->Left(), c2.right + 100 - 60);
  EXPECT_EQ(anchored->Width(), 50);
  EXPECT_EQ(stretched->Width(), c2.right + 100 - 20);
  // Anchored on all four sides, the box grows by the full resize: width c2.right - 20 + 100 and
  // height 20 + 60 = 80.
  EXPECT_EQ(stretched->Height(), 80);
}

TEST_F(Controls, FontAndColourComeFromTheParentUntilSet) {
  TForm* form = ShownForm();
  form->Font().SetName(u"DejaVu Sans");
  auto* box = new TBox(form);
  box->SetParent(form);
  EXPECT_EQ(box->Font().Name(), u"DejaVu Sans");
  form->Font().SetHeight(-20);
  EXPECT_EQ(box->Font().Height(), -20);
  // Setting its own height turns ParentFont off, so later changes to the form's font no longer
  // reach the box.
  box->Font().SetHeight(-9);
  EXPECT_FALSE(box->ParentFont());
  form->Font().SetHeight(-30);
  EXPECT_EQ(box->Font().Height(), -9);
  // With ParentColor on, the box shows the form's clBtnFace and then follows the form to clWhite.
  box->SetParentColor(true);
  EXPECT_EQ(box->Color(), clBtnFace);
  form->SetColor(clWhite);
  EXPECT_EQ(box->Color(), clWhite);
}

TEST_F(Controls, TabOrderAndDialogKeys) {
  TForm* form = ShownForm();
  auto* first = new TBox(form);
  first->SetBounds(0, 0, 10, 10);
  first->SetParent(form);
  auto* second = new TBox(form);
  second->SetBounds(20, 0, 10, 10);
  second->SetParent(form);
  auto* ok = new TKeyButton(form, VK_RETURN);
  ok->SetBounds(40, 0, 10, 10);
  ok->SetParent(form);
  auto* cancel = new TKeyButton(form, VK_ESCAPE);
  cancel->SetBounds(60, 0, 10, 10);
  cancel->SetParent(form);
  // Tab order 0 moves second ahead of first, so the order becomes second, first, ok, cancel, and
  // the first tab stop is second.
  second->SetTabOrder(0);
  EXPECT_EQ(form->FindNextControl(nullptr, true, true), second);
  second->SetFocus();
  screen_->Pump();
  EXPECT_TRUE(second->Focused());
  std::vector<std::string> log;
  second->OnExit = [&](TObject*) { log.push_back("exit second"); };
  first->OnEnter = [&](TObject*) { log.push_back("enter first"); };
  // Tab moves focus from second to first; OnExit of the control losing focus fires before OnEnter
  // of the one gaining it.
  screen_->Key(VK_TAB, u'\t');
  EXPECT_TRUE(first->Focused());
  EXPECT_EQ(log, (std::vector<std::string>{"exit second", "enter first"}));
  int oks = 0, cancels = 0;
  ok->OnClick = [&](TObject*) { ++oks; };
  cancel->OnClick = [&](TObject*) { ++cancels; };
  // Focus stays on first, yet Enter and Escape reach the buttons as dialog keys.
  screen_->Key(VK_RETURN, u'\r');
  screen_->Key(VK_ESCAPE, 0x1B);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(cancels, 1);
  first->SetEnabled(false);
  // A disabled control refuses focus with EInvalidOperation.
  EXPECT_THROW(first->SetFocus(), EInvalidOperation);
}

// Lists a window's children from the top of the stacking order downwards.
std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

TEST_F(Controls, WindowedChildrenStackInControlOrderWhateverTheTabOrder) {
  TForm* form = ShownForm();
  TBox* boxes[3];
  const TColor colors[3] = {clRed, clLime, clBlue};
  for (int i = 0; i < 3; ++i) {
    boxes[i] = new TBox(form);
    // The boxes sit at x = 10, 30 and 50, each 40 wide, so each one overlaps the next by 20.
    boxes[i]->SetBounds(10 + 20 * i, 10, 40, 40);  // each overlaps the next
    boxes[i]->SetColor(colors[i]);
    boxes[i]->SetParent(form);
  }
  screen_->Pump();
  auto top_at = [&](int i) {
    // x = 25 in box i is x = 5 in box i + 1, so the colour read shows which of the two is on top.
    POINT p = ScreenPoint(boxes[i], 25, 20);  // inside boxes[i] and boxes[i + 1]
    return screen_->PixelAt(p.x, p.y);
  };
  // The control added last is on top, as for windowless controls.
  EXPECT_EQ(ChildWindows(form->Handle()),
            (std::vector<HWND>{boxes[2]->Handle(), boxes[1]->Handle(), boxes[0]->Handle()}));
  // Box 1 (lime) is above box 0, and box 2 (blue) is above box 1.
  EXPECT_EQ(top_at(0), RGB(0, 255, 0));
  EXPECT_EQ(top_at(1), RGB(0, 0, 255));
  // Tab order stays the order of insertion.
  EXPECT_EQ(form->FindNextControl(nullptr, true, true), boxes[0]);
  // Raising, lowering and recreating keep windows and controls in step.
  boxes[0]->BringToFront();
  screen_->Pump();
  EXPECT_EQ(ChildWindows(form->Handle()).front(), boxes[0]->Handle());
  EXPECT_EQ(top_at(0), RGB(255, 0, 0));
  // Box 2 goes to the bottom and box 1 gets a new window. The order from the top stays 0, 1, 2, so
  // in the overlap of boxes 1 and 2 box 1 (lime) shows.
  boxes[2]->SendToBack();
  boxes[1]->RecreateWnd();
  screen_->Pump();
  EXPECT_EQ(ChildWindows(form->Handle()),
            (std::vector<HWND>{boxes[0]->Handle(), boxes[1]->Handle(), boxes[2]->Handle()}));
  EXPECT_EQ(top_at(1), RGB(0, 255, 0));
  EXPECT_EQ(form->FindNextControl(nullptr, true, true), boxes[0]);
}

// The panel receives notifications from its child and hands each one to the child that sent it as
// CN_BASE plus the message, with the same parameters. The probe's answer becomes the panel's
// result. The sender is taken from lParam, from hwndFrom in the NMHDR, or from hwndItem in the
// DRAWITEMSTRUCT.
TEST_F(Controls, ParentHandsChildNotificationsToTheSendingControl) {
  TForm* form = ShownForm();
  auto* panel = new TBox(form);
  panel->SetParent(form);
  panel->SetBounds(0, 0, 200, 100);
  auto* probe = new TProbe(form);
  probe->SetParent(panel);
  probe->SetBounds(10, 10, 50, 20);
  HWND parent = panel->Handle(), child = probe->Handle();
  probe->answer = 55;

  NMHDR header{child, 7, 0xFFF0};
  DRAWITEMSTRUCT draw;
  draw.hwndItem = child;
  struct Case {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
  } cases[] = {
      {WM_COMMAND, MAKEWPARAM(7, 1), reinterpret_cast<LPARAM>(child)},
      {WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)},
      {WM_CTLCOLORSTATIC, 0x1234, reinterpret_cast<LPARAM>(child)},
      {WM_CTLCOLOREDIT, 0x1234, reinterpret_cast<LPARAM>(child)},
      {WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(child)},
      {WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&draw)},
  };
  for (const Case& c : cases) {
    probe->seen.clear();
    EXPECT_EQ(SendMessageW(parent, c.message, c.wparam, c.lparam), 55) << std::hex << c.message;
    ASSERT_EQ(probe->seen.size(), 1u) << std::hex << c.message;
    EXPECT_EQ(probe->seen[0].Msg, CN_BASE + c.message);
    EXPECT_EQ(probe->seen[0].WParam, c.wparam);
    EXPECT_EQ(probe->seen[0].LParam, c.lparam);
  }

  // A colour left at 0 by the control gets the parent's default brush.
  probe->answer = 0;
  EXPECT_NE(SendMessageW(parent, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(child)), 0);
  // Menus (no sender), the window itself and windows that are not its children are not handed on.
  probe->seen.clear();
  probe->answer = 55;
  auto* stranger = new TProbe(form);
  stranger->SetParent(form);
  // None of these are handed on: lParam 0 (a menu command with no sender), the panel's own handle,
  // and a sibling of the panel that is not its child.
  SendMessageW(parent, WM_COMMAND, 7, 0);
  SendMessageW(parent, WM_COMMAND, 7, reinterpret_cast<LPARAM>(parent));
  SendMessageW(parent, WM_COMMAND, 7, reinterpret_cast<LPARAM>(stranger->Handle()));
  EXPECT_TRUE(probe->seen.empty());
  EXPECT_TRUE(stranger->seen.empty());
}

TEST_F(Controls, TimerTicksOnTheVirtualClockAndMayFreeItself) {
  auto* timer = new TTimer(Application);
  timer->SetInterval(10);
  // With no handler set the timer does not run.
  EXPECT_FALSE(timer->Running()) << "no handler, no platform timer";
  int ticks = 0;
  timer->SetOnTimer([&](TObject*) { ++ticks; });
  screen_->Advance(100);
  // At an interval of 10, 100 units of virtual time give 10 ticks.
  EXPECT_EQ(ticks, 10);
  timer->SetEnabled(false);
  screen_->Advance(50);
  EXPECT_EQ(ticks, 10);
  timer->SetEnabled(true);
  // The new handler frees the timer on its first tick, so only one more tick comes and the total
  // is 11.
  timer->SetOnTimer([&](TObject* sender) {
    ++ticks;
    static_cast<TComponent*>(sender)->Free();
  });
  screen_->Advance(100);
  EXPECT_EQ(ticks, 11);
}

}  // namespace
}  // namespace wt
