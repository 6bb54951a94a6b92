/*
 * Tests the INI-style options reader: how lines, sections and keys are parsed, how the byte
 * encoding is detected, which integer and boolean notations are accepted, and how reads follow
 * PARENTCLASS chains. Lenient reads fall back to the default on a bad value, and strict reads
 * throw EConvertError. A seeded fuzz test feeds random texts built from line fragments and checks
 * that parsing and reading complete. The cases for each rule are checked through the public Read
 * methods, Sections and Keys.
 */
#include "skin/data/SkinOptions.h"

#include <gtest/gtest.h>

#include <random>

#include "framework/Exceptions.h"
#include "platform/gdi/SysColors.h"
#include "skin/data/SkinStrings.h"

namespace wt {
namespace {

// Copies each char as one byte, so the escapes in the string literal reach FromBytes unchanged.
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(SkinOptionsTest, ReadingRules) {
  // Lines before the first section are dropped, and section brackets and surrounding blanks are
  // trimmed. Comment lines and lines without '=' are skipped. Only the first '=' splits a line, so
  // the URL keeps "x=y". Keys are case-sensitive too: COLOR and color are separate keys.
  auto o = SkinOptions::FromText(
      u"KEY=before any section\r\n"
      u"  [ FORM ]  \r\n"
      u"; a comment\r\n"
      u"\tCOLOR = 12 \r\n"
      u"\r\n"
      u"URL=http://x=y\n"
      u"no equals sign\n"
      u"color=99\n"
      u"[EMPTY]\n");
  EXPECT_EQ(o.Sections(), (std::vector<std::u16string>{u"FORM", u"EMPTY"}));
  EXPECT_EQ(o.ReadString(u"FORM", u"COLOR", u"-"), u"12");
  EXPECT_EQ(o.ReadString(u"FORM", u"URL", u"-"), u"http://x=y");
  EXPECT_EQ(o.ReadInteger(u"FORM", u"color", 5), 99);
  EXPECT_EQ(o.ReadString(u"form", u"COLOR", u"-"), u"-") << "section names are case-sensitive";
  EXPECT_EQ(o.ReadString(u"FORM", u"KEY", u"-"), u"-");
  EXPECT_EQ(o.Keys(u"FORM"), (std::vector<std::u16string>{u"COLOR", u"URL", u"color"}));
  EXPECT_TRUE(o.HasSection(u"EMPTY"));
  EXPECT_TRUE(o.Keys(u"EMPTY").empty());
}

// The first value of a repeated key wins. A repeated section adds its new keys to the first
// occurrence and keeps that occurrence's place in the order.
TEST(SkinOptionsTest, FirstOccurrenceOfSectionOrKeyCounts) {
  auto o = SkinOptions::FromText(u"[A]\nCOLOR=1\nCOLOR=2\n[B]\nX=1\n[A]\nCOLOR=3\nHOTCOLOR=4\n");
  EXPECT_EQ(o.Sections(), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(o.ReadInteger(u"A", u"COLOR", 0), 1);
  EXPECT_EQ(o.ReadInteger(u"A", u"HOTCOLOR", 0), 4);
  EXPECT_EQ(o.Keys(u"A"), (std::vector<std::u16string>{u"COLOR", u"HOTCOLOR"}));
}

// A UTF-8, UTF-16 LE or UTF-16 BE byte order mark selects the decoding.
TEST(SkinOptionsTest, DecodesByByteOrderMarkOrAnsi) {
  std::string utf8 = "\xEF\xBB\xBF[S]\nK=\xC3\xA4\n";
  EXPECT_EQ(SkinOptions::FromBytes(Bytes(utf8)).ReadString(u"S", u"K", u""), u"\u00e4");
  std::vector<std::uint8_t> le = {0xFF, 0xFE};
  std::vector<std::uint8_t> be = {0xFE, 0xFF};
  // Builds both UTF-16 byte orders from the same text, one code unit at a time.
  for (char16_t c : std::u16string(u"[S]\nK=\u20ac\n")) {
    le.push_back(static_cast<std::uint8_t>(c));
    le.push_back(static_cast<std::uint8_t>(c >> 8));
    be.push_back(static_cast<std::uint8_t>(c >> 8));
    be.push_back(static_cast<std::uint8_t>(c));
  }
  EXPECT_EQ(SkinOptions::FromBytes(le).ReadString(u"S", u"K", u""), u"\u20ac");
  EXPECT_EQ(SkinOptions::FromBytes(be).ReadString(u"S", u"K", u""), u"\u20ac");
  // Without a mark the bytes are ANSI (Windows-1252 unless the environment chose another).
  EXPECT_EQ(SkinOptions::FromBytes(Bytes("[S]\nK=A\xE4\n")).ReadString(u"S", u"K", u"").substr(0, 1), u"A");
}

// Decimal numbers may carry a sign. Hex is written with $ or 0x in either case and may use all 32
// bits, so $FFFFFFFF wraps to -1. Decimals outside int32, nine hex digits, empty prefixes and
// trailing characters are all rejected.
TEST(SkinOptionsTest, IntegerNotations) {
  struct Case {
    std::u16string text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {u"12", 12}, {u"-5", -5}, {u"+7", 7}, {u"$FF", 255}, {u"0x1F", 31}, {u"0X1f", 31},
      {u"$FFFFFFFF", -1}, {u"2147483647", 2147483647}, {u"-2147483648", INT32_MIN},
      {u"2147483648", std::nullopt}, {u"", std::nullopt}, {u"abc", std::nullopt}, {u"1.5", std::nullopt},
      {u"$", std::nullopt}, {u"0x", std::nullopt}, {u"12a", std::nullopt}, {u"$100000000", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseSkinInteger(c.text), c.value) << std::string(c.text.begin(), c.text.end());
  }
}

// A missing key returns the default even in the strict read. Only a present but unparsable value
// throws.
TEST(SkinOptionsTest, StrictAndLenientReads) {
  auto o = SkinOptions::FromText(u"[S]\nA=abc\nB=\nC=0x10\n");
  EXPECT_EQ(o.ReadInteger(u"S", u"A", 7), 7);
  EXPECT_EQ(o.ReadInteger(u"S", u"B", 7), 7);
  EXPECT_EQ(o.ReadIntegerStrict(u"S", u"C", 7), 16);
  EXPECT_EQ(o.ReadIntegerStrict(u"S", u"MISSING", 7), 7);
  try {
    o.ReadIntegerStrict(u"S", u"A", 0);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), u"''abc'' is not a valid integer value");
  }
  EXPECT_THROW(o.ReadIntegerStrict(u"S", u"B", 0), EConvertError);
}

// TRUE, true and 1 read as true; yes reads as false.
TEST(SkinOptionsTest, Booleans) {
  auto o = SkinOptions::FromText(u"[S]\nA=TRUE\nB=1\nC=yes\nD=true\nE=0\n");
  EXPECT_TRUE(o.ReadBool(u"S", u"A", false));
  EXPECT_TRUE(o.ReadBool(u"S", u"B", false));
  EXPECT_FALSE(o.ReadBool(u"S", u"C", true));
  EXPECT_TRUE(o.ReadBool(u"S", u"D", false));
  EXPECT_FALSE(o.ReadBool(u"S", u"E", true));
}

// LOCAL sets COLOR=-1, which counts as not given, and CHILD's TEXT=? likewise passes the read up
// to BASE.
TEST(SkinOptionsTest, InheritedReads) {
  auto o = SkinOptions::FromText(
      u"[BASE]\nCOLOR=2\nTEXT=base\nSYS=-16777201\n"
      u"[CHILD]\nPARENTCLASS=BASE\nTEXT=?\n"
      u"[GRANDCHILD]\nPARENTCLASS=CHILD\n"
      u"[SELF]\nPARENTCLASS=SELF\n"
      u"[LOOPA]\nPARENTCLASS=LOOPB\n[LOOPB]\nPARENTCLASS=LOOPC\n[LOOPC]\nPARENTCLASS=LOOPA\n"
      u"[ORPHAN]\nPARENTCLASS=NOWHERE\n"
      u"[LOCAL]\nPARENTCLASS=BASE\nCOLOR=-1\nSYS=-16777201\n");
  EXPECT_EQ(o.ReadIntegerInherited(u"CHILD", u"COLOR", 16777215), 2);
  EXPECT_EQ(o.ReadIntegerInherited(u"GRANDCHILD", u"COLOR", 16777215), 2);
  EXPECT_EQ(o.ReadStringInherited(u"GRANDCHILD", u"TEXT", u"d"), u"base");
  EXPECT_EQ(o.ReadIntegerInherited(u"SELF", u"COLOR", 16777215), 16777215);
  // A three-section cycle, like a self-reference or a missing parent, ends the walk with the
  // default.
  EXPECT_EQ(o.ReadIntegerInherited(u"LOOPA", u"COLOR", 9), 9);
  EXPECT_EQ(o.ReadStringInherited(u"LOOPB", u"TEXT", u"d"), u"d");
  // The two-argument bool read defaults to false.
  EXPECT_FALSE(o.ReadBoolInherited(u"LOOPC", u"FADINGENABLED"));
  EXPECT_EQ(o.ReadIntegerInherited(u"ORPHAN", u"COLOR", 16777215), 16777215);
  // -1 counts as not given, so the parent's value is taken
  EXPECT_EQ(o.ReadIntegerInherited(u"LOCAL", u"COLOR", 0), 2);
  // an inherited system colour is converted, a local one is returned as written
  EXPECT_EQ(o.ReadIntegerInherited(u"CHILD", u"SYS", 0), static_cast<std::int32_t>(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(o.ReadIntegerInherited(u"LOCAL", u"SYS", 0), -16777201);
}

// Seeded random options texts: every line shape the parser meets, never a crash.
TEST(SkinOptionsFuzzTest, RandomTextsParseAndReadWithoutCrashing) {
  // The pieces include a lone surrogate and a NUL so that odd code units reach the parser.
  const std::u16string pieces[] = {u"[", u"]", u"=", u";", u"\n", u"\r", u" ", u"\t", u"PARENTCLASS", u"COLOR",
                                   u"A", u"B", u"-1", u"?", u"$", u"0x", u"9", u"\u00e4", u"\xD800", u"\0"};
  // The fixed seed makes every round reproducible.
  std::mt19937 rng(7);
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    int n = static_cast<int>(rng() % 60);
    for (int i = 0; i < n; ++i) text += pieces[rng() % std::size(pieces)];
    auto o = SkinOptions::FromText(text);
    for (const auto& s : o.Sections()) {
      o.ReadIntegerInherited(s, u"COLOR", 1);
      o.ReadStringInherited(s, u"A", u"x");
      // Every listed key must also be reported by HasKey.
      for (const auto& k : o.Keys(s)) EXPECT_TRUE(o.HasKey(s, k));
    }
  }
}

}  // namespace
}  // namespace wt
