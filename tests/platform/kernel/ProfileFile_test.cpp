/*
 * Tests INI-style profile text. FindProfileValue reads a value from raw bytes by section and key.
 * SetProfileValue returns the text with one value set and every other line kept.
 * GetPrivateProfileString and WritePrivateProfileString apply the same reading and writing to a
 * file on disk. Matching ignores case and the spaces around names, and a seeded random run checks
 * that any text still gives back the value written to it.
 */
#include "platform/kernel/ProfileFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>

#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(ProfileFile, FindsValuesBySectionAndKeyWithoutRegardToCase) {
  // " [ general ] " matches General despite its spaces, and "  top = 42  " is trimmed to "42". The
  // second [General] section is never reached for Top.
  const std::string text =
      "\xEF\xBB\xBF; comment\r\n[Other]\r\nTop=1\r\n [ general ] \r\n  top = 42  \r\nFilter=\"quoted\"\r\n"
      "Empty=\r\nnoequals\r\n[General]\r\nTop=7\r\n";
  EXPECT_EQ(FindProfileValue(text, u"General", u"TOP"), u"42");  // first matching section wins
  // The surrounding quotes are removed from the value.
  EXPECT_EQ(FindProfileValue(text, u"general", u"Filter"), u"quoted");
  // "Empty=" gives an empty string, while a line with no '=' is no entry at all and gives nullopt.
  EXPECT_EQ(FindProfileValue(text, u"General", u"Empty"), u"");
  EXPECT_EQ(FindProfileValue(text, u"General", u"noequals"), std::nullopt);
  EXPECT_EQ(FindProfileValue(text, u"Other", u"top"), u"1");
  EXPECT_EQ(FindProfileValue(text, u"Missing", u"Top"), std::nullopt);
  // The value of 3000 'x' is cut to kProfileValueMax code units.
  EXPECT_EQ(FindProfileValue(std::string(3000, 'x').insert(0, "[S]\nK="), u"S", u"K")->size(), kProfileValueMax);
}

// The cases cover four things. An existing key is rewritten with the given spelling and without
// its spaces. A new key goes after the section's last entry and before the blank line. CRLF files
// keep CRLF. A new section goes after a blank line, with a newline added first when the text lacks
// one.
TEST(ProfileFile, SettingValuesKeepEveryOtherLine) {
  struct Case {
    std::string before;
    std::string after;
  } cases[] = {
      {"", "[General]\nTop=5\n"},
      {"[General]\nLeft=1\n", "[General]\nLeft=1\nTop=5\n"},
      {"[General]\ntop = 9\nLeft=1\n", "[General]\nTop=5\nLeft=1\n"},
      {"[General]\r\nLeft=1\r\n\r\n[Next]\r\nA=b\r\n", "[General]\r\nLeft=1\r\nTop=5\r\n\r\n[Next]\r\nA=b\r\n"},
      {"[Other]\nX=1", "[Other]\nX=1\n\n[General]\nTop=5\n"},
  };
  // Streaming c.before names the failing input.
  for (const auto& c : cases) EXPECT_EQ(SetProfileValue(c.before, u"General", u"Top", u"5"), c.after) << c.before;
  // A line break in a value would split the entry.
  EXPECT_EQ(SetProfileValue("", u"S", u"K", u"a\nb"), "[S]\nK=a b\n");
}

TEST(ProfileFile, WritesCreateTheFileAndReadsGiveDefaultsWhenMissing) {
  TempDir dir;
  std::u16string file = PathFromNative(dir / "config.ini");
  // Reading from a file that does not exist returns the default.
  EXPECT_EQ(GetPrivateProfileString(u"General", u"Filter", u"def", file), u"def");
  ASSERT_TRUE(WritePrivateProfileString(u"General", u"Filter", u".txt;\u00E9", file));
  ASSERT_TRUE(WritePrivateProfileString(u"General", u"A2U", u"1", file));
  // The file is written as UTF-8 with "\n" endings, with keys in the order they were written.
  EXPECT_EQ(ReadBytes(dir / "config.ini"), "[General]\nFilter=.txt;\xC3\xA9\nA2U=1\n");
  EXPECT_EQ(GetPrivateProfileString(u"General", u"Filter", u"def", file), u".txt;\u00E9");
}

TEST(ProfileFile, RandomTextNeverBreaksReadingOrWriting) {
  // The fixed seed makes every run produce the same 3000 texts.
  std::mt19937 rng(12345);
  const char alphabet[] = "[]=; \t\r\nabAB\"'\xC3\xA9\xFF";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    size_t len = rng() % 80;
    // "sizeof alphabet - 1" leaves out the terminating NUL. The set mixes structural characters
    // with non-ASCII and invalid bytes.
    for (size_t i = 0; i < len; ++i) text += alphabet[rng() % (sizeof alphabet - 1)];
    (void)FindProfileValue(text, u"a", u"b");
    std::string updated = SetProfileValue(text, u"a", u"b", u"v");
    // Whatever the text was, the value written is the value read back.
    EXPECT_EQ(FindProfileValue(updated, u"a", u"b"), u"v") << text;
  }
}

}  // namespace
}  // namespace wt
