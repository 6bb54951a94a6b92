// The hint box: a long path without spaces wraps inside the box instead of running off the
// screen, and the box stays in the work area.

#include "platform/user/HintWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/headless/HeadlessScreen.h"
#include "platform/user/User.h"
#include "platform/user/WindowHost.h"

namespace wt::test {
namespace {

TEST(HintWindowTest, ALongPathWrapsInsideTheBoxAndTheBoxStaysOnTheScreen) {
  auto screen = std::make_unique<HeadlessScreen>();
  // One folder name of 500 letters: no place where a line may break.
  const std::u16string path = u"/home/" + std::u16string(500, u'x');
  const SIZE one = CalcHintSize(u"/home", 400);
  const SIZE size = CalcHintSize(path, 400);
  EXPECT_LE(size.cx, 400 + one.cx);  // the box width, padding included
  EXPECT_GT(size.cy, 3 * one.cy);    // several lines
  const RECT work = GetWindowHost().WorkArea();
  HWND hint = ShowHint(path, POINT{work.right - 20, work.top + 20}, 400);
  ASSERT_NE(hint, nullptr);
  RECT r;
  GetWindowRect(hint, &r);
  EXPECT_GE(r.left, work.left);
  EXPECT_LE(r.right, work.right);
  EXPECT_LE(r.bottom, work.bottom);
  HideHint();
  DestroyWindow(hint);
}

// The longest path the system allows is too tall for the screen at the usual width: the hint
// takes the screen's width and still fits.
TEST(HintWindowTest, TheLongestPathTakesTheScreensWidthAndFits) {
  auto screen = std::make_unique<HeadlessScreen>(HeadlessOptions{.width = 800, .height = 600, .taskbarHeight = 0});
  std::u16string path;
  while (path.size() < 4000) path += u"/folder";
  const RECT work = GetWindowHost().WorkArea();
  ASSERT_GT(CalcHintSize(path, 400).cy, work.bottom - work.top);
  HWND hint = ShowHint(path, POINT{work.left + 20, work.top + 20}, 400);
  ASSERT_NE(hint, nullptr);
  RECT r;
  GetWindowRect(hint, &r);
  EXPECT_GT(r.right - r.left, 400);
  EXPECT_GE(r.left, work.left);
  EXPECT_LE(r.right, work.right);
  EXPECT_GE(r.top, work.top);
  EXPECT_LE(r.bottom, work.bottom);
  HideHint();
  DestroyWindow(hint);
}

}  // namespace
}  // namespace wt::test
