// Windows: creation and destruction order, classes, data, text, properties, subclassing,
// enabled state, and what dead handles answer.

#include "UserTestSupport.h"
#include "platform/user/StandardControls.h"

namespace wt::test {
namespace {

using WindowTest = UserTest;

// A visible overlapped window is created and its first seven creation messages are checked in
// order; it must also end up visible and active.
TEST_F(WindowTest, CreationSendsItsMessagesInOrder) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200);
  ASSERT_TRUE(IsWindow(w));
  std::vector<UINT> expected = {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                                WM_SHOWWINDOW};
  // Only these seven kinds of message are kept, so other traffic logged between them cannot break
  // the comparison.
  auto seen = log.Of(w, {WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                         WM_SHOWWINDOW});
  // The filtered log may hold more than seven entries, for example later size or move messages.
  // This check keeps the slice below from reading past the end.
  ASSERT_GE(seen.size(), expected.size());
  EXPECT_EQ(std::vector<UINT>(seen.begin(), seen.begin() + 7), expected);
  EXPECT_EQ(GetWindowTextString(w), u"Test");
  EXPECT_TRUE(IsWindowVisible(w));
  // A visible top-level window becomes the active window as soon as it is created.
  EXPECT_EQ(GetActiveWindow(), w);
}

TEST_F(WindowTest, DestructionSendsDestroyParentFirstAndNcDestroyChildrenFirst) {
  HWND parent = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent);
  HWND grandchild = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, child);
  // Creation messages are cleared so that only what DestroyWindow sends is inspected.
  log.Clear();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Seen& s : log.All()) {
    if (s.message == WM_DESTROY || s.message == WM_NCDESTROY) order.emplace_back(s.hwnd, s.message);
  }
  // WM_DESTROY runs from the parent down the tree, and WM_NCDESTROY runs from the deepest child
  // back up. A destroyed window's children are therefore gone before its own final message.
  std::vector<std::pair<HWND, UINT>> expected = {
      {parent, WM_DESTROY},       {child, WM_DESTROY},   {grandchild, WM_DESTROY},
      {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(grandchild));
}

TEST_F(WindowTest, OwnedWindowsAreDestroyedBeforeTheirOwner) {
  HWND owner = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
  // A WS_POPUP given a window in the parent slot becomes owned by it rather than a child of it, as
  // the next check shows.
  HWND owned = MakeWindow(WS_POPUP, 0, 0, 50, 50, owner);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  log.Clear();
  DestroyWindow(owner);
  auto order = log.Of(nullptr, {WM_DESTROY});
  ASSERT_EQ(log.All().size() > 0, true);
  std::vector<HWND> destroyed;
  for (const Seen& s : log.All()) {
    if (s.message == WM_DESTROY) destroyed.push_back(s.hwnd);
  }
  // The owned popup gets WM_DESTROY before its owner, although it is not in the owner's child
  // tree.
  EXPECT_EQ(destroyed, (std::vector<HWND>{owned, owner}));
}

// Once a window is destroyed, every call on its handle returns that call's own failure value.
TEST_F(WindowTest, DeadHandlesAnswerZero) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  DestroyWindow(w);
  RECT r{1, 2, 3, 4};
  EXPECT_EQ(SendMessageW(w, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_FALSE(PostMessageW(w, WM_USER, 0, 0));
  EXPECT_FALSE(GetWindowRect(w, &r));
  EXPECT_EQ(GetWindowLongPtrW(w, GWL_STYLE), 0);
  EXPECT_EQ(SetWindowLongPtrW(w, GWLP_USERDATA, 5), 0);
  EXPECT_FALSE(SetPropW(w, u"x", reinterpret_cast<HANDLE>(1)));
  EXPECT_FALSE(DestroyWindow(w));
  // A timer id of 0 means SetTimer failed.
  EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0u);
  EXPECT_EQ(GetDC(w), nullptr);
  EXPECT_FALSE(ShowWindow(w, SW_SHOW));
  EXPECT_FALSE(SetWindowPos(w, nullptr, 0, 0, 1, 1, 0));
  EXPECT_EQ(SetFocus(w), nullptr);
  // A new window never gets the old handle back.
  HWND again = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  // The destroyed handle's value is not reused for the next window.
  EXPECT_NE(again, w);
}

TEST_F(WindowTest, DestroyingAWindowInsideItsOwnHandlerIsSafe) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, w);
  bool afterDestroy = false;
  // A handler that returns true supplies the message result through *r; returning false lets the
  // message go on as usual.
  log.SetHandler(w, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    DestroyWindow(h);
    // The procedure keeps running on a dead handle: calls just fail.
    afterDestroy = !IsWindow(h) && SendMessageW(h, WM_GETTEXTLENGTH, 0, 0) == 0;
    *r = 7;
    return true;
  });
  // The result 7 still reaches the caller, although the window died during the call.
  EXPECT_EQ(SendMessageW(w, WM_USER, 0, 0), 7);
  EXPECT_TRUE(afterDestroy);
  // Destroying the window from its handler also took its child with it.
  EXPECT_FALSE(IsWindow(child));
  // Destroying again from WM_DESTROY of itself is harmless too.
  HWND v = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  log.SetHandler(v, [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    // This nested DestroyWindow runs while the window is already being destroyed.
    if (m == WM_DESTROY) DestroyWindow(h);
    return false;
  });
  EXPECT_TRUE(DestroyWindow(v));
  // The nested call does not destroy the window a second time, so WM_NCDESTROY arrives exactly
  // once.
  EXPECT_EQ(log.Count(v, WM_NCDESTROY), 1);
}

TEST_F(WindowTest, CreationFailsWhenNcCreateOrCreateRefuses) {
  EnsureTestClass();
  // Refuse through a CBT hook that installs a handler before the window's messages come.
  static UINT refuse = 0;
  HHOOK hook = SetWindowsHookExW(WH_CBT, [](int code, WPARAM wp, LPARAM) -> LRESULT {
    if (code == HCBT_CREATEWND) {
      // At HCBT_CREATEWND, wp is the new window's handle, so the refusing handler is in place
      // before WM_NCCREATE arrives.
      MessageLog::Get().SetHandler(reinterpret_cast<HWND>(wp), [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
        if (m != refuse) return false;
        *r = refuse == WM_NCCREATE ? FALSE : -1;
        return true;
      });
    }
    return 0;
  }, nullptr, 0);
  for (UINT m : {WM_NCCREATE, WM_CREATE}) {
    refuse = m;
    log.Clear();
    HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    EXPECT_EQ(w, nullptr);
    ASSERT_FALSE(log.All().empty());
    // The first logged message belongs to the half-built window, which is how its handle is found
    // after creation returned nullptr.
    HWND dead = log.All().front().hwnd;
    EXPECT_FALSE(IsWindow(dead));
    // Even a refused window gets exactly one WM_NCDESTROY.
    EXPECT_EQ(log.Count(dead, WM_NCDESTROY), 1);
  }
  UnhookWindowsHookEx(hook);
}

TEST_F(WindowTest, ClassesAreFoundByNameWithoutCaseAndByAtom) {
  WNDCLASSEXW wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"MyClass";
  ATOM atom = RegisterClassExW(&wc);
  ASSERT_NE(atom, 0);
  // A second registration under a name already taken returns atom 0.
  EXPECT_EQ(RegisterClassExW(&wc), 0);  // taken
  // "MYCLASS" finds "MyClass" because class names are matched without regard to case.
  HWND a = CreateWindowExW(0, u"MYCLASS", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND b = CreateWindowExW(0, MAKEINTRESOURCEW(atom), u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(a && b);
  // The class name reported is the spelling it was registered with, even for a window created by
  // atom.
  EXPECT_EQ(GetClassNameString(b), u"MyClass");
  // Unregistering fails while any window of the class exists.
  EXPECT_FALSE(UnregisterClassW(u"MyClass", nullptr));  // in use
  DestroyWindow(a);
  DestroyWindow(b);
  // After both windows are gone, a differently cased name unregisters the class, and creation by
  // that name then fails.
  EXPECT_TRUE(UnregisterClassW(u"myclass", nullptr));
  EXPECT_EQ(CreateWindowExW(0, u"MyClass", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTest, DialogClassNameIsAnAtom) {
  // The standard dialog class may be registered by whatever ran before: take it away for the
  // test and give it back afterwards.
  WNDCLASSEXW wc;
  // This records whether the standard controls had the dialog class, so it is put back only in
  // that case.
  const bool standard = GetClassInfoExW(nullptr, u"#32770", &wc) != FALSE;
  UnregisterStandardControls();
  ASSERT_FALSE(GetClassInfoExW(nullptr, u"#32770", &wc));
  // The destructor re-registers the standard controls on any exit from the test, including a
  // failed ASSERT, which returns early.
  struct PutBack {
    bool standard;
    ~PutBack() {
      if (standard) RegisterStandardControls();
    }
  } putBack{standard};
  // The structure is zeroed because GetClassInfoExW may have filled it.
  wc = WNDCLASSEXW();
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"#32770";
  ATOM atom = RegisterClassExW(&wc);
  // A class named "#" followed by digits gets that number as its atom: "#32770" gives 32770.
  EXPECT_EQ(atom, 32770);
  HWND d = CreateWindowExW(0, MAKEINTRESOURCEW(32770), u"", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, nullptr,
                           nullptr, nullptr, nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(GetClassNameString(d), u"#32770");
  DestroyWindow(d);
  // This unregisters the test's own class before PutBack's destructor restores the standard one at
  // the end of the scope.
  UnregisterClassW(u"#32770", nullptr);
}

LRESULT Outer(HWND h, UINT m, WPARAM w, LPARAM l);
// previousProc is global because a window procedure has no other place to keep the procedure it
// replaced.
WNDPROC previousProc = nullptr;

LRESULT Outer(HWND h, UINT m, WPARAM w, LPARAM l) {
  // WM_USER + 1 is answered with 100 plus the previous procedure's answer.
  if (m == WM_USER + 1) return 100 + CallWindowProcW(previousProc, h, m, w, l);
  // On WM_NCDESTROY the subclass puts the previous procedure back before passing the message on.
  if (m == WM_NCDESTROY) SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
  return CallWindowProcW(previousProc, h, m, w, l);
}

TEST_F(WindowTest, SubclassingChainsAndIsUndone) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  log.SetHandler(w, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_USER + 1) return false;
    *r = 5;
    return true;
  });
  // SetWindowLongPtrW returns the procedure being replaced, which must be the test class's own
  // procedure.
  previousProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Outer)));
  EXPECT_EQ(previousProc, TestWindowProc);
  EXPECT_EQ(GetWindowLongPtrW(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(Outer));
  // The handler answers 5, and Outer adds 100, giving 105.
  EXPECT_EQ(SendMessageW(w, WM_USER + 1, 0, 0), 105);
  SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
  // With the original procedure restored, the same message gives the handler's 5 alone.
  EXPECT_EQ(SendMessageW(w, WM_USER + 1, 0, 0), 5);
}

TEST_F(WindowTest, StyleChangesAreAnnouncedAndTopmostIsLeftToSetWindowPos) {
  HWND w = MakeWindow(WS_POPUP, 0, 0, 100, 100);
  log.Clear();
  LONG_PTR old = SetWindowLongPtrW(w, GWL_STYLE, WS_POPUP | WS_BORDER);
  // The returned value is the old style, which has no border yet.
  EXPECT_EQ(static_cast<DWORD>(old) & WS_BORDER, 0u);
  // Changing GWL_STYLE sends WM_STYLECHANGING and then WM_STYLECHANGED.
  EXPECT_EQ(log.Of(w, {WM_STYLECHANGING, WM_STYLECHANGED}), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  // WS_EX_TOPMOST set here is dropped while WS_EX_TOOLWINDOW is kept; topmost comes only through
  // SetWindowPos below.
  SetWindowLongPtrW(w, GWL_EXSTYLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(w, GWL_EXSTYLE));
  EXPECT_TRUE(ex & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(ex & WS_EX_TOPMOST);
  // The flags keep position, size and activation unchanged, so only the z-order moves to topmost.
  SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(WindowTest, WindowDataSlots) {
  HWND parent = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  // For a WS_CHILD window, the HMENU argument is its control id, here 42.
  HWND child = CreateWindowExW(0, kTestClass, u"", WS_CHILD, 0, 0, 10, 10, parent,
                               reinterpret_cast<HMENU>(42), nullptr, nullptr);
  EXPECT_EQ(GetDlgCtrlID(child), 42);
  EXPECT_EQ(GetDlgItem(parent, 42), child);
  EXPECT_EQ(GetWindowLongPtrW(child, GWLP_ID), 42);
  // The negative value shows the slot holds a full signed LONG_PTR.
  SetWindowLongPtrW(child, GWLP_USERDATA, -98);
  EXPECT_EQ(GetWindowLongPtrW(child, GWLP_USERDATA), -98);
  HWND popup = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  EXPECT_EQ(GetWindowLongPtrW(popup, GWLP_HWNDPARENT), 0);
  // For a popup, writing GWLP_HWNDPARENT sets its owner.
  SetWindowLongPtrW(popup, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent));
  EXPECT_EQ(GetWindow(popup, GW_OWNER), parent);
  // GetParent on a popup returns its owner, yet IsChild below does not count an owned popup as a
  // child.
  EXPECT_EQ(GetParent(popup), parent);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(GetAncestor(child, GA_ROOT), parent);
  EXPECT_TRUE(IsChild(parent, child));
  EXPECT_FALSE(IsChild(parent, popup));
}

TEST_F(WindowTest, TextGoesThroughMessagesAndIsTruncatedSafely) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  EXPECT_TRUE(SetWindowTextW(w, u"Wendtext Converter"));
  // "Wendtext Converter" is 18 UTF-16 units.
  EXPECT_EQ(GetWindowTextLengthW(w), 18);
  char16_t small[5];
  // A 5-unit buffer holds 4 characters and the terminator, and the call returns the 4 copied.
  EXPECT_EQ(GetWindowTextW(w, small, 5), 4);
  EXPECT_EQ(std::u16string(small), u"Wend");
  // A zero-size buffer copies nothing and returns 0.
  EXPECT_EQ(GetWindowTextW(w, small, 0), 0);
  // A subclass can change the text on its way.
  log.SetHandler(w, [](HWND h, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
    // The null check lets SetWindowTextW(nullptr) below take the ordinary path.
    if (m != WM_SETTEXT || !lp) return false;
    std::u16string t = reinterpret_cast<const char16_t*>(lp);
    std::u16string changed = t + u"!";
    *r = DefWindowProcW(h, m, wp, reinterpret_cast<LPARAM>(changed.c_str()));
    return true;
  });
  SetWindowTextW(w, u"Hi");
  EXPECT_EQ(GetWindowTextString(w), u"Hi!");
  // Null text leaves the window with an empty title.
  SetWindowTextW(w, nullptr);  // no text: empty
  EXPECT_EQ(GetWindowTextString(w), u"");
}

TEST_F(WindowTest, PropertiesByNameWithoutCaseAndByAtom) {
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  auto* value = reinterpret_cast<HANDLE>(0x1234);
  // Property names are matched without regard to case.
  EXPECT_TRUE(SetPropW(w, u"ACSBSC", value));
  EXPECT_EQ(GetPropW(w, u"acsbsc"), value);
  // An atom key made with MAKEINTRESOURCEW is a property of its own, separate from the
  // string-named one.
  EXPECT_TRUE(SetPropW(w, MAKEINTRESOURCEW(7), reinterpret_cast<HANDLE>(9)));
  EXPECT_EQ(GetPropW(w, MAKEINTRESOURCEW(7)), reinterpret_cast<HANDLE>(9));
  // RemovePropW returns the value it removed; a missing name gives nullptr.
  EXPECT_EQ(RemovePropW(w, u"ACSBSC"), value);
  EXPECT_EQ(GetPropW(w, u"ACSBSC"), nullptr);
  EXPECT_EQ(RemovePropW(w, u"missing"), nullptr);
}

TEST_F(WindowTest, DisablingTakesFocusAndSendsEnable) {
  HWND top = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  HWND edit = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, top);
  SetFocus(edit);
  ASSERT_EQ(GetFocus(), edit);
  log.Clear();
  // EnableWindow returns whether the window was disabled before, so FALSE means it had been
  // enabled.
  EXPECT_FALSE(EnableWindow(edit, FALSE));  // was enabled
  EXPECT_FALSE(IsWindowEnabled(edit));
  // The focus held by the disabled window is dropped, not handed to its parent.
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(log.Count(edit, WM_ENABLE), 1);
  // A repeated disable returns TRUE and sends no second WM_ENABLE.
  EXPECT_TRUE(EnableWindow(edit, FALSE));  // already disabled: no message
  EXPECT_EQ(log.Count(edit, WM_ENABLE), 1);
  EXPECT_TRUE(EnableWindow(edit, TRUE));
  EXPECT_TRUE(IsWindowEnabled(edit));
}

TEST_F(WindowTest, EnumChildWindowsVisitsDescendantsAndStops) {
  HWND top = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
  HWND a = MakeWindow(WS_CHILD, 0, 0, 10, 10, top);
  HWND a1 = MakeWindow(WS_CHILD, 0, 0, 5, 5, a);
  HWND b = MakeWindow(WS_CHILD, 0, 0, 10, 10, top);
  std::vector<HWND> seen;
  // The lambda captures nothing so it converts to the callback type; the vector travels through
  // LPARAM.
  EnumChildWindows(top, [](HWND h, LPARAM l) {
    reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  // a1 is visited because the enumeration reaches grandchildren as well as direct children.
  EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));  // z-order, each child before its own children
  seen.clear();
  EnumChildWindows(top, [](HWND h, LPARAM l) {
    reinterpret_cast<std::vector<HWND>*>(l)->push_back(h);
    // Returning FALSE ends the enumeration after the first window.
    return FALSE;
  }, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(WindowTest, CreationHookSeesCreateActivateAndDestroy) {
  // codes is static because the hook lambda cannot capture.
  static std::vector<int> codes;
  codes.clear();
  HHOOK hook = SetWindowsHookExW(WH_CBT, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    codes.push_back(code);
    return CallNextHookEx(nullptr, code, wp, lp);
  }, nullptr, 0);
  ASSERT_NE(hook, nullptr);
  HWND w = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
  DestroyWindow(w);
  UnhookWindowsHookEx(hook);
  auto has = [&](int c) { return std::find(codes.begin(), codes.end(), c) != codes.end(); };
  EXPECT_TRUE(has(HCBT_CREATEWND));
  EXPECT_TRUE(has(HCBT_ACTIVATE));
  EXPECT_TRUE(has(HCBT_DESTROYWND));
  // Window creation is the first event the hook sees.
  EXPECT_EQ(codes.front(), HCBT_CREATEWND);
  // A hook that refuses prevents the action.
  HHOOK veto = SetWindowsHookExW(WH_CBT, [](int code, WPARAM, LPARAM) -> LRESULT {
    // A nonzero return for HCBT_DESTROYWND vetoes the destruction.
    return code == HCBT_DESTROYWND ? 1 : 0;
  }, nullptr, 0);
  HWND v = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  EXPECT_FALSE(DestroyWindow(v));
  EXPECT_TRUE(IsWindow(v));
  EXPECT_TRUE(UnhookWindowsHookEx(veto));
  // Unhooking an already removed hook fails.
  EXPECT_FALSE(UnhookWindowsHookEx(veto));
  EXPECT_TRUE(DestroyWindow(v));
}

TEST_F(WindowTest, HookMayUnhookItselfWhileRunning) {
  // self is static so the hook can reach its own handle without a capture.
  static HHOOK self = nullptr;
  static int calls = 0;
  calls = 0;
  self = SetWindowsHookExW(WH_CBT, [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
    ++calls;
    // The hook removes itself while it is still running; CallNextHookEx is then still called with
    // that handle.
    UnhookWindowsHookEx(self);
    return CallNextHookEx(self, code, wp, lp);
  }, nullptr, 0);
  MakeWindow(WS_POPUP, 0, 0, 10, 10);
  MakeWindow(WS_POPUP, 0, 0, 10, 10);
  // Only the first window's creation reached the hook, so one call is counted.
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace wt::test
