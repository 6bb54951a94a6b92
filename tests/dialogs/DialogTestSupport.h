#pragma once
// A headless screen with the application, a default skin manager carrying the program's own
// skin, and the watch installed: what the program has when it opens a dialog.

#include <gtest/gtest.h>

#include <memory>

#include "ControlsTestSupport.h"
#include "dialogs/SkinWatch.h"
#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/user/DialogManager.h"
#include "platform/user/Timer.h"
#include "platform/user/Window.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/InternalSkin.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/SkinManager.h"
#include "skin/data/SkinEngineStart.h"
#include "skin/frame/FrameSkinning.h"

namespace wt::test {

class SkinnedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<HeadlessScreen>(screen_options);
    InstallFrameworkSkinHost();
    InstallSkinWatch();
    if (extended_borders) {  // the shadow images and their templates with every skin, as in the program
      StartSkinEngine();
      InstallFrameSkinning();
    }
    Application->Initialize();
    Application->SetTitle(u"Wendtext");
    manager = new TsSkinManager(Application);
    ASSERT_TRUE(AddInternalSkin(*manager)) << "the build embeds no internal skin";
    manager->SetExtendedBorders(extended_borders);
    manager->SetSkinName(kInternalSkinName);
    ASSERT_TRUE(manager->Active());
    ASSERT_FALSE(manager->Model().SkinSectionTable.empty());
  }
  void TearDown() override {
    RemoveSkinWatch();
    Application->DestroyComponents();
    screen.reset();
    EXPECT_EQ(NextTimerDue(), kNoDeadline) << "a timer outlived the test";
  }
  // The screen colour of a window's client point.
  COLORREF PixelAt(HWND window, int x, int y) {
    screen->Pump();
    POINT p{x, y};
    ClientToScreen(window, &p);
    return screen->PixelAt(p.x, p.y);
  }

  HeadlessOptions screen_options;
  bool extended_borders = false;  // the program's manager has them on
  std::unique_ptr<HeadlessScreen> screen;
  TsSkinManager* manager = nullptr;
};

// A hidden dialog whose OK button destroys it when the watch asks the button whether it paints
// itself: shown, the dialog goes while it is being dressed.
inline WNDPROC& ShortLivedButtonProc() {
  static WNDPROC previous = nullptr;
  return previous;
}
inline LRESULT DestroyingButton(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == SkinCommand && SkinCommandCode(wp) == SkinCode::IsSkinnedQuery) {
    DestroyWindow(GetParent(h));
    return 0;
  }
  return CallWindowProcW(ShortLivedButtonProc(), h, msg, wp, lp);
}
inline HWND DialogDestroyedWhileDressed() {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION;
  t.title = u"Short-lived";
  t.cx = 120;
  t.cy = 60;
  t.items.push_back({u"button", u"OK", BS_PUSHBUTTON | WS_VISIBLE, 0, 10, 10, 75, 23, IDOK});
  t.items.push_back({u"button", u"Later", BS_PUSHBUTTON | WS_VISIBLE, 0, 10, 40, 75, 23, IDCANCEL});
  HWND h = CreateDialogWithHandler(t, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; });
  ShortLivedButtonProc() = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(GetDlgItem(h, IDOK), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DestroyingButton)));
  return h;
}

}  // namespace wt::test
