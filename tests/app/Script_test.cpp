// The script language of the headless run mode: what each line becomes, and which lines are
// refused with their line number.

#include "app/Script.h"

#include <gtest/gtest.h>

namespace wt {
namespace {

TEST(Script, LinesBecomeCommandsWithTheirArguments) {
  std::vector<ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(ParseScript("# a comment\n"
                          "\n"
                          "  CLICK 303 -4  \r\n"
                          "type  two  spaces\n"
                          "type \"\"\n"
                          "expect-text lblProgress Done\n"
                          "expect-text sDirectoryEdit \"say \\\"hi\\\" \\\\ bye\"\n"
                          "expect-text Filter\n"
                          "drop a.txt \"with space/b c.txt\"\n"
                          "wait 250\n"
                          "expect-checked chka2u No\n"
                          "close\n",
                          &lines, &error))
      << error;
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].command, "click");
  EXPECT_EQ(lines[0].x, 303);
  EXPECT_EQ(lines[0].y, -4);
  EXPECT_EQ(lines[1].words, (std::vector<std::u16string>{u"two  spaces"}));  // the rest of the line
  EXPECT_EQ(lines[2].words, (std::vector<std::u16string>{u""}));
  EXPECT_EQ(lines[3].words, (std::vector<std::u16string>{u"lblProgress", u"Done"}));
  EXPECT_EQ(lines[4].words, (std::vector<std::u16string>{u"sDirectoryEdit", u"say \"hi\" \\ bye"}));
  // An expect-text with only a control name gets an empty expected text as its second word.
  EXPECT_EQ(lines[5].words, (std::vector<std::u16string>{u"Filter", u""}));
  EXPECT_EQ(lines[6].words, (std::vector<std::u16string>{u"a.txt", u"with space/b c.txt"}));
  EXPECT_EQ(lines[7].ms, 250);
  // The yes/no word is lowered: "No" is kept as "no".
  EXPECT_EQ(lines[8].words, (std::vector<std::u16string>{u"chka2u", u"no"}));
  EXPECT_EQ(lines[9].command, "close");
}

TEST(Script, PressReleaseAndPixelChecks) {
  std::vector<ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(ParseScript("press 303 38\nrelease 1 2\nexpect-pixel 5 6 2d25A0\n", &lines, &error)) << error;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].command, "press");
  EXPECT_EQ(lines[0].x, 303);
  EXPECT_EQ(lines[1].command, "release");
  EXPECT_EQ(lines[1].y, 2);
  EXPECT_EQ(lines[2].command, "expect-pixel");
  EXPECT_EQ(lines[2].x, 5);
  EXPECT_EQ(lines[2].y, 6);
  // Hex digits are read in either case. "2d25A0" gives red 2D, green 25 and blue A0, stored as
  // 0xA0252D.
  EXPECT_EQ(lines[2].color, 0xA0252Du);  // red in the low byte
}

TEST(Script, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"click 1 2\nfly 3\n", "2: unknown command 'fly'"},
      {"move 1\n", "1: move needs two whole numbers: X Y"},
      {"screen-click 1 2.5\n", "1: screen-click needs two whole numbers: X Y"},
      {"wait -1\n", "1: wait needs a number of milliseconds"},
      {"wait soon\n", "1: wait needs a number of milliseconds"},
      {"drop\n", "1: drop needs at least one path"},
      {"drop \"open\n", "1: drop: unbalanced quotes"},
      {"type \"a\" b\n", "1: type: unbalanced quotes"},
      {"key\n", "1: key needs one key name"},
      {"snapshot a.png b.png\n", "1: snapshot needs one file name"},
      {"expect-text\n", "1: expect-text needs a control name"},
      {"expect-enabled btnConvert maybe\n", "1: expect-enabled needs a control name and yes or no"},
      {"close now\n", "1: close takes no arguments"},
      {"press 1\n", "1: press needs two whole numbers: X Y"},
      {"expect-pixel 1 2\n", "1: expect-pixel needs two whole numbers and a colour: X Y RRGGBB"},
      {"expect-pixel 1 2 12345\n", "1: expect-pixel needs two whole numbers and a colour: X Y RRGGBB"},
      {"expect-pixel 1 2 12345G\n", "1: expect-pixel needs two whole numbers and a colour: X Y RRGGBB"},
      {"expect-pixel 1 2 +12345\n", "1: expect-pixel needs two whole numbers and a colour: X Y RRGGBB"},
  };
  // Each case parses with fresh output and error, so no message carries over from the case before.
  for (const Case& c : cases) {
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, &lines, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace wt
