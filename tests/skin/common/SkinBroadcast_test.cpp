/*
 * Checks how skin commands travel from a TsSkinManager to forms and their controls, using test
 * controls whose WndProc records every skin command except the skinned query into g_seen as
 * "who:code". The first test builds a form holding a skinned box, a plain box with a skinned
 * child, and a windowless label, then compares the recorded sequence when a skin is set and when
 * the manager goes away. Later tests cover SendSkinCommand on controls with and without a window,
 * the error box shown when a skin fails to load, and the window-creation hook the host installs
 * while a skin is active. Each test resets the skin host with SetSkinManagerHost(nullptr) at its
 * end.
 */
#include "skin/common/SkinBroadcast.h"

#include <gtest/gtest.h>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "framework/GraphicControl.h"
#include "framework/WinControl.h"
#include "platform/user/UserConstants.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "skin/data/SkinFixtures.h"
#include "skin/data/SkinManager.h"

namespace wt {
namespace {

std::vector<std::string> g_seen;  // "who:code" of every skin command received

// Query commands are left out, so the lists that are compared hold only the commands that change a
// control's skin.
void Record(const char* who, TMessage& msg) {
  if (msg.Msg == SkinCommand && SkinCommandCode(msg.WParam) != SkinCode::IsSkinnedQuery) {
    g_seen.push_back(std::string(who) + ":" + std::to_string(static_cast<int>(SkinCommandCode(msg.WParam))));
  }
}

class SkinnedBox : public TWinControl {
 public:
  SkinnedBox(TComponent* owner, const char* name) : TWinControl(owner), name_(name) {}

 protected:
  void WndProc(TMessage& msg) override {
    // Answering 1 and returning before Record marks this control as one that knows the skin
    // command, and the query never reaches g_seen.
    if (msg.Msg == SkinCommand && SkinCommandCode(msg.WParam) == SkinCode::IsSkinnedQuery) {
      msg.Result = 1;
      return;
    }
    Record(name_, msg);
    TWinControl::WndProc(msg);
  }

 private:
  const char* name_;
};

class PlainBox : public TWinControl {
 public:
  using TWinControl::TWinControl;

 protected:
  void WndProc(TMessage& msg) override {
    Record("plain", msg);
    TWinControl::WndProc(msg);
  }
};

class Label : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void WndProc(TMessage& msg) override {
    Record("label", msg);
    TGraphicControl::WndProc(msg);
  }
};

class Form : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;

 protected:
  void WndProc(TMessage& msg) override {
    Record("form", msg);
    TCustomForm::WndProc(msg);
  }
};

TEST(SkinBroadcastTest, ManagerTellsFormsAndTheirControls) {
  HeadlessScreen screen;
  g_seen.clear();
  auto* form = new Form(Application);
  auto* skinned = new SkinnedBox(form, "skinned");
  skinned->SetParent(form);
  auto* plain = new PlainBox(form);
  plain->SetParent(form);
  auto* inner = new SkinnedBox(form, "inner");
  inner->SetParent(plain);
  auto* label = new Label(form);
  label->SetParent(form);
  // Windows are made before the manager exists, so the broadcast from SetSkinName finds them; the
  // label is windowless and gets no handle.
  form->HandleNeeded();
  skinned->HandleNeeded();
  plain->HandleNeeded();
  inner->HandleNeeded();

  InstallFrameworkSkinHost();
  {
    auto manager = MakeComponent<TsSkinManager>(nullptr);
    manager->InternalSkins.Add()->Name = u"Empty";
    manager->SetSkinName(u"Empty");
    // No "plain" entry is expected: PlainBox does not answer the query and must receive nothing,
    // while its child "inner" still must, between "skinned" and "label".
    std::vector<std::string> expected = {"form:1", "skinned:1", "inner:1", "label:1",   // SetNewSkin
                                         "form:16", "skinned:16", "inner:16", "label:16",  // StopFading
                                         "form:3", "skinned:3", "inner:3", "label:3"};     // RefreshSkin
    EXPECT_EQ(g_seen, expected);
    // Clearing here leaves only what the manager's destruction at the closing brace sends.
    g_seen.clear();
  }
  EXPECT_EQ(g_seen, (std::vector<std::string>{"form:2", "skinned:2", "inner:2", "label:2"}))
      << "destroying the manager removes the skin";
  // Undoes InstallFrameworkSkinHost so the next test starts without a host.
  SetSkinManagerHost(nullptr);
  form->Free();
}

TEST(SkinBroadcastTest, SendSkinCommandSkipsControlsWithoutWindow) {
  HeadlessScreen screen;
  g_seen.clear();
  auto* form = new Form(Application);
  auto* box = new SkinnedBox(form, "box");
  box->SetParent(form);
  // The box would answer 1, but without a handle SendSkinCommand returns 0 before reaching its
  // WndProc.
  EXPECT_EQ(SendSkinCommand(box, SkinCode::IsSkinnedQuery), 0) << "no window yet";
  box->HandleNeeded();
  EXPECT_EQ(SendSkinCommand(box, SkinCode::IsSkinnedQuery), 1);
  EXPECT_TRUE(AskSkinned(box->Handle()));
  form->HandleNeeded();
  EXPECT_FALSE(AskSkinned(form->Handle())) << "a window that does not know the command answers 0";
  // The flag argument 1 lands in the low word, which SkinCommandLowWord reads back as 1.
  EXPECT_EQ(MakeSkinCommandParam(SkinCode::SetSuspended, 1), 0x80001u);
  EXPECT_EQ(SkinCommandLowWord(0x80001u), 1);
  form->Free();
}

}  // namespace
}  // namespace wt

namespace wt {
namespace {

TEST(SkinBroadcastTest, LoadErrorsShowTheErrorBox) {
  HeadlessScreen screen;
  test::TempDir dir;
  // Four bytes that are not a packed skin, so loading "Broken" fails.
  dir.Write("Broken.asz", {'X', 'S', 'z', 'f'});
  std::vector<std::u16string> boxes;
  UINT flags = 0;
  // Catches every message box instead of showing it, keeping its caption, text and flags;
  // returning 1 answers it.
  Application->SetMessageBoxHandler([&](HWND, std::u16string_view text, std::u16string_view caption, UINT f) {
    boxes.push_back(std::u16string(caption) + u": " + std::u16string(text));
    flags = f;
    return 1;
  });
  InstallFrameworkSkinHost();
  {
    auto manager = MakeComponent<TsSkinManager>(nullptr);
    manager->InternalSkins.Add()->Name = u"Fallback";
    manager->SetSkinDirectory(dir.path());
    // A working skin is set first so the failed load has a skin to stay on, which the check on
    // SkinName requires.
    manager->SetSkinName(u"Fallback");
    manager->SetSkinName(u"Broken");
    EXPECT_EQ(manager->SkinName(), u"Fallback");
  }
  // Host and handler are reset before the ASSERT below, since a failing ASSERT returns at once and
  // would leave them installed.
  SetSkinManagerHost(nullptr);
  Application->SetMessageBoxHandler(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], u"Error: Loaded data is not a packed Tormel file");
  EXPECT_EQ(flags, kMbIconError | kMbOk);
}

}  // namespace
}  // namespace wt

namespace wt {
namespace {

TEST(SkinBroadcastTest, DefaultManagerInstallsTheWindowHook) {
  HeadlessScreen screen;
  InstallFrameworkSkinHost();
  int created = 0;
  // Counts only window creations; returning 0 lets each creation go on.
  FrameworkSkinHost().window_hook = [&](int code, WPARAM, LPARAM) -> LRESULT {
    if (code == HCBT_CREATEWND) ++created;
    return 0;
  };
  {
    auto manager = MakeComponent<TsSkinManager>(nullptr);
    manager->InternalSkins.Add()->Name = u"Empty";
    manager->SetSkinName(u"Empty");
    EXPECT_TRUE(FrameworkSkinHost().CreationHookInstalled());
    auto* form = new Form(Application);
    form->HandleNeeded();
    // At least one, since a form's handle may create more than one window.
    EXPECT_GE(created, 1);
    form->Free();
  }
  EXPECT_FALSE(FrameworkSkinHost().CreationHookInstalled()) << "removing the skin removes the hook";
  // After the manager is gone, creating a new form must leave the count unchanged.
  int before = created;
  auto* later = new Form(Application);
  later->HandleNeeded();
  EXPECT_EQ(created, before);
  later->Free();
  FrameworkSkinHost().window_hook = nullptr;
  SetSkinManagerHost(nullptr);
}

}  // namespace
}  // namespace wt
