/*
 * Tests case mapping that keeps the length, byte-by-byte UTF-8 validation, system error texts,
 * pattern filling, and path normalization by name.
 */
#include <gtest/gtest.h>

#include "platform/kernel/Error.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

// UpperCaseUnits changes a character only when its upper-case form has the same number of UTF-16
// units, so the length never changes.
TEST(UnicodeCase, UpperCasingKeepsTheLengthInCodeUnits) {
  EXPECT_EQ(UpperCaseUnits(u"abc.txt"), u"ABC.TXT");
  EXPECT_EQ(UpperCaseUnits(u"\u00E4\u0436"), u"\u00C4\u0416");
  EXPECT_EQ(UpperCaseUnits(u"\u00DF"), u"\u00DF");       // sharp s would grow: stays
  EXPECT_EQ(UpperCaseUnits(u"\U00010428"), u"\U00010400");  // Deseret, a surrogate pair
  // A lone low surrogate is passed through unchanged.
  EXPECT_EQ(UpperCaseUnits(std::u16string(1, 0xDC80)), std::u16string(1, 0xDC80));
}

TEST(UnicodeCase, ValidatorAcceptsOnlyCompleteWellFormedUtf8) {
  struct Case {
    std::string bytes;
    bool valid;
    bool non_ascii;
  } cases[] = {{"plain", true, false},          {"caf\xC3\xA9", true, true}, {"\xC3", false, true},
               {"\xC3(", false, true},          {"\xED\xA0\x80", false, true}, {"\xC0\xAF", false, true},
               {"\xF0\x9F\x98\x80", true, true}, {"\xE9t\xE9", false, true}};
  for (const auto& c : cases) {
    Utf8Validator v;
    // Feeding one byte at a time tests sequences split at any point. The validator keeps its state
    // between bytes.
    for (char b : c.bytes) v.FeedByte(static_cast<unsigned char>(b));  // split anywhere
    EXPECT_EQ(v.Valid(), c.valid) << c.bytes;
    // SawNonAscii turns true on any byte of 0x80 or above, even when the input is invalid.
    EXPECT_EQ(v.SawNonAscii(), c.non_ascii) << c.bytes;
  }
}

TEST(ErrorTexts, SystemTextsLoseTrailingFullStopsAndPatternsFillIn) {
  // The system text loses its trailing full stop.
  EXPECT_EQ(SystemErrorText(ENOENT), u"No such file or directory");
  // Each %s takes the next argument in order, and "%%" gives a literal "%".
  EXPECT_EQ(FormatText(u"Cannot open file \"%s\". %s", {u"/a", u"Denied"}), u"Cannot open file \"/a\". Denied");
  EXPECT_EQ(FormatText(u"100%% %s", {u"x"}), u"100% x");
}

TEST(Paths, FullPathNameResolvesDotsByName) {
  // Dots are resolved as text, without checking the disk. ".." at "/" stays "/", a trailing slash
  // is kept, and a relative name becomes absolute.
  EXPECT_EQ(FullPathName(u"/a/./b/../c"), u"/a/c");
  EXPECT_EQ(FullPathName(u"/.."), u"/");
  EXPECT_EQ(FullPathName(u"/a/b/"), u"/a/b/");
  EXPECT_EQ(FullPathName(u"x").front(), u'/');
  EXPECT_TRUE(ExecutableFolder().ends_with(u"/"));
}

}  // namespace
}  // namespace wt
