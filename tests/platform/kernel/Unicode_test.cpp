/*
 * Tests conversion between UTF-8 and UTF-16, and the lossless mapping of native path bytes to
 * UTF-16 and back.
 */
#include "platform/kernel/Unicode.h"

#include <gtest/gtest.h>

#include <random>

namespace wt {
namespace {

// Each maximal invalid subpart becomes one U+FFFD. A truncated sequence collapses to one, while
// bytes that can never begin a valid sequence each get their own.
TEST(Unicode, Utf8DecodesValidTextAndReplacesEachMaximalInvalidSubpart) {
  struct Case {
    std::string in;
    std::u16string out;
  } cases[] = {
      {"abc", u"abc"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE2\x82\xAC", u"\u20AC"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xFF", u"\uFFFD"},
      {"a\xE2\x82", u"a\uFFFD"},             // truncated sequence: one replacement
      {"\xE2\x82x", u"\uFFFDx"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},         // overlong: lead byte never valid
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\x80\x80", u"\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.in), c.out) << c.in;
}

TEST(Unicode, Utf16EncodesUnpairedSurrogatesAsReplacement) {
  EXPECT_EQ(Utf16ToUtf8(u"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
  std::u16string lone_high = {u'a', char16_t(0xD800), u'b'};
  // The lone high surrogate becomes the encoded U+FFFD, and the letters around it are kept.
  EXPECT_EQ(Utf16ToUtf8(lone_high), "a\xEF\xBF\xBD" "b");
  std::u16string lone_low = {char16_t(0xDC00)};
  EXPECT_EQ(Utf16ToUtf8(lone_low), "\xEF\xBF\xBD");
}

TEST(Unicode, PathsRoundTripAnyBytes) {
  std::mt19937 rng(7);
  // 2000 random byte strings of length 0 to 11, with any byte value including NUL, must round-trip
  // exactly.
  for (int n = 0; n < 2000; ++n) {
    std::string bytes(rng() % 12, '\0');
    for (auto& b : bytes) b = static_cast<char>(rng() % 256);
    EXPECT_EQ(PathToNative(PathFromNative(bytes)), bytes);
  }
  // An invalid byte becomes 0xDC00 plus the byte, here 0xE9 giving 0xDCE9, and PathToNative turns
  // it back into that byte. Valid UTF-8 decodes normally.
  EXPECT_EQ(PathFromNative("caf\xE9"), std::u16string(u"caf") + char16_t(0xDCE9));
  EXPECT_EQ(PathFromNative("\xD0\x96.txt"), u"\u0416.txt");
}

}  // namespace
}  // namespace wt
