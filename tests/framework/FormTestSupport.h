#pragma once
// A headless screen for framework tests, with the application reset between tests and its
// error boxes recorded instead of shown.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Application.h"
#include "framework/CustomForm.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/user/Timer.h"

namespace wt {

struct ShownBox {
  std::u16string text;
  std::u16string caption;
  UINT flags;
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_ = std::make_unique<HeadlessScreen>();
    Application->Initialize();
    Application->SetTitle(u"Wendtext");
    Application->SetMessageBoxHandler([this](HWND, std::u16string_view text, std::u16string_view caption, UINT flags) {
      boxes_.push_back({std::u16string(text), std::u16string(caption), flags});
      return 1;
    });
  }
  void TearDown() override {
    Application->DestroyComponents();
    Application->OnException = nullptr;
    screen_.reset();
    // A timer left running would fire into the next test and keep its modal loops waiting.
    EXPECT_EQ(NextTimerDue(), kNoDeadline) << "a timer outlived the test";
  }
  // A visible form at a known place on the screen.
  TForm* ShownForm(int x = 100, int y = 100, int w = 300, int h = 200) {
    auto* form = MakeForm<TForm>(Application);
    form->SetBounds(x, y, w, h);
    form->Show();
    screen_->Pump();
    return form;
  }
  POINT ScreenPoint(TControl* c, int x, int y) { return c->ClientToScreen(POINT{x, y}); }

  std::unique_ptr<HeadlessScreen> screen_;
  std::vector<ShownBox> boxes_;
};

}  // namespace wt
