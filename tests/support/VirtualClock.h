#pragma once
// The headless screen's virtual clock moved on as the application's message loop moves it:
// stopping at every timer deadline on the way (worker threads' waits included) and handling
// what is due there, synchronised calls of worker threads too.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/user/Timer.h"

namespace wt::test {

inline void AdvanceApplication(HeadlessScreen& screen, std::int64_t ms) {
  const std::int64_t target = screen.Now() + ms;
  for (;;) {
    const std::int64_t next = NextTimerDue();
    if (next == kNoDeadline || next > target) break;
    screen.Presenter().SetClock(next);
    Application->ProcessMessages();
  }
  screen.Presenter().SetClock(target);
  Application->ProcessMessages();
}

// A headless screen and the application for each test; a timer left running fails the test.
class HeadlessApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_ = std::make_unique<HeadlessScreen>();
    Application->Initialize();
  }
  void TearDown() override {
    Application->DestroyComponents();
    screen_.reset();
    EXPECT_EQ(NextTimerDue(), kNoDeadline) << "a timer outlived the test";
  }
  void Advance(std::int64_t ms) { AdvanceApplication(*screen_, ms); }

  std::unique_ptr<HeadlessScreen> screen_;
};

}  // namespace wt::test
