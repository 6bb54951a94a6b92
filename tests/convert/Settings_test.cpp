/*
 * Tests how settings are parsed from, read from and written to an ini file in a temporary folder.
 * Integer text is checked case by case, missing files and bad values fall back to the defaults,
 * writing must keep foreign keys and sections, and a refused create must raise an error without
 * leaving a file behind.
 */
#include "convert/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "convert/IniFile.h"
#include "platform/kernel/Error.h"
#include "platform/kernel/FileFaults.h"
#include "platform/kernel/TempDir.h"
#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(Settings, IntegerTextFollowsTheStoredRules) {
  struct Case {
    std::u16string text;
    std::optional<int32_t> value;
  } cases[] = {{u"412", 412},         {u"-35", -35},        {u"0x20", 32},         {u"0X1f", 31},
               {u"$20", 32},          {u"abc", std::nullopt}, {u"", std::nullopt},  {u"0x", std::nullopt},
               {u"$", std::nullopt},  {u"2147483647", 2147483647}, {u"2147483648", std::nullopt},
               {u"-2147483648", INT32_MIN}, {u"$FFFFFFFF", -1}, {u"0x100000000", std::nullopt},
               {u"12a", std::nullopt}, {u"1 2", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseIniInteger(c.text), c.value) << ::testing::PrintToString(c.text);
}

TEST(Settings, MissingFileGivesDefaultsAndValuesReadAsStored) {
  TempDir dir;
  std::u16string file = PathFromNative(dir / "config.ini");
  Settings defaults = DefaultSettings(1920, 1080, 411, 135);
  // The window is centred: 1080 / 2 - 135 = 405 and 1920 / 2 - 411 = 549.
  EXPECT_EQ(defaults.top, 540 - 135);
  EXPECT_EQ(defaults.left, 960 - 411);
  Settings s = ReadSettings(file, defaults);
  EXPECT_EQ(s.filter, u".txt;.html;.htm;.php;.js;.css;.asp;.aspx;.xml;.tpl;");
  EXPECT_TRUE(s.a2u);
  EXPECT_TRUE(s.bak);

  WriteBytes(dir / "config.ini", "[General]\nTop=0x20\nLeft=$20\nFilter=\nA2U=2\nBak=yes\n");
  s = ReadSettings(file, defaults);
  EXPECT_EQ(s.top, 32);
  EXPECT_EQ(s.left, 32);
  EXPECT_EQ(s.filter, u"");  // the key exists: an empty filter
  // A2U=2 reads as true: any nonzero number counts.
  EXPECT_TRUE(s.a2u);
  EXPECT_TRUE(s.bak);  // "yes" is no number: the default
  WriteBytes(dir / "config.ini", "[General]\nA2U=0\nTop=abc\n");
  s = ReadSettings(file, defaults);
  EXPECT_FALSE(s.a2u);
  EXPECT_EQ(s.top, defaults.top);
}

TEST(Settings, WritingKeepsOtherKeysAndSections) {
  TempDir dir;
  std::u16string file = PathFromNative(dir / "config.ini");
  // Aggregate order is top, left, filter, a2u, bak, as the written text below confirms.
  Settings s{412, 735, u".txt;.md;", true, false};
  WriteSettings(file, s);
  EXPECT_EQ(ReadBytes(dir / "config.ini"), "[General]\nTop=412\nLeft=735\nFilter=.txt;.md;\nA2U=1\nBak=0\n");
  WriteBytes(dir / "config.ini", "[Other]\nKeep=1\n[General]\nExtra=x\nTop=1\n");
  s.top = -5;
  WriteSettings(file, s);
  // Keys already present are rewritten in place and missing ones are appended after them in the
  // section, while [Other] and Extra stay untouched.
  EXPECT_EQ(ReadBytes(dir / "config.ini"),
            "[Other]\nKeep=1\n[General]\nExtra=x\nTop=-5\nLeft=735\nFilter=.txt;.md;\nA2U=1\nBak=0\n");
}

TEST(Settings, ARefusedWriteRaisesUnableToWrite) {
  TempDir dir;
  std::u16string file = PathFromNative(dir / "config.ini");
  FileFaults faults;
  faults.create_error = EACCES;
  ScopedFileFaults scope(faults);
  try {
    WriteSettings(file, Settings{});
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), u"Unable to write to " + file);
  }
  // No partial file is left behind when the create fails.
  EXPECT_FALSE(testing::Exists(dir / "config.ini"));
}

}  // namespace
}  // namespace wt
