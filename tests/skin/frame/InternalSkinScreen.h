#pragma once
// Test support: an 800 x 600 headless screen (no taskbar) and a skin manager with the program's
// own skin and extended borders, as the main window has them; forms made in a test get their
// frame providers from the creation hook. Skips the test when the skin is not built in.

#include <gtest/gtest.h>

#include <memory>

#include "framework/Application.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/user/Timer.h"
#include "skin/common/SkinBroadcast.h"
#include "skin/data/InternalSkin.h"
#include "skin/data/SkinEngineStart.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/FrameSkinning.h"

namespace wt::test {

class InternalSkinScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_ = std::make_unique<HeadlessScreen>(HeadlessOptions{.width = 800, .height = 600, .taskbarHeight = 0});
    StartSkinEngine();
    InstallFrameworkSkinHost();
    InstallFrameSkinning();
    Application->Initialize();
    manager_ = new TsSkinManager(Application);
    manager_->BeginFormLoading();
    if (!AddInternalSkin(*manager_)) GTEST_SKIP() << "the program's own skin is not built in";
    manager_->SetExtendedBorders(true);
    manager_->SetSkinName(kInternalSkinName);
    manager_->Loaded();
  }
  void TearDown() override {
    Application->DestroyComponents();
    screen_.reset();
    EXPECT_EQ(NextTimerDue(), kNoDeadline) << "a timer outlived the test";
  }

  std::unique_ptr<HeadlessScreen> screen_;
  TsSkinManager* manager_ = nullptr;
};

}  // namespace wt::test
