/*
 * Tests Format's %s, %d, %x, %u and %% directives. A directive with no argument left, a trailing
 * lone % and an unknown directive all stay as written. It also checks the exception types: their
 * default messages, what() as UTF-8, Abort throwing EAbort, and EOSError carrying its code in the
 * message.
 */
#include "framework/Format.h"

#include <gtest/gtest.h>

#include "framework/Exceptions.h"

namespace wt {
namespace {

TEST(Format, DirectivesAndBadFormats) {
  struct Case {
    std::u16string got, want;
  } cases[] = {
      {Format(u"Cannot open file \"%s\". %s", {u"/a b", u"No such file"}), u"Cannot open file \"/a b\". No such file"},
      {Format(u"%d%%", {-5}), u"-5%"},
      {Format(u"%x/%u", {255, 7u}), u"ff/7"},
      {Format(u"%s and %s", {u"one"}), u"one and %s"},
      {Format(u"trailing %", {}), u"trailing %"},
      {Format(u"%q", {1}), u"%q"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Exceptions, MessagesAndUtf8What) {
  EConvertError e(u"'x' is not a valid integer value");
  EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  EXPECT_EQ(EReadError().Message(), u"Stream read error");
  EXPECT_EQ(EWriteError().Message(), u"Stream write error");
  EXPECT_THROW(Abort(), EAbort);
  try {
    RaiseLastOSError(2);
  } catch (const EOSError& os) {
    EXPECT_EQ(os.ErrorCode(), 2);
    EXPECT_NE(os.Message().find(u"Code: 2."), std::u16string::npos);
  }
}

}  // namespace
}  // namespace wt
