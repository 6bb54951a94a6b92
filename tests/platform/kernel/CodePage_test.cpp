/*
 * Tests CodePage lookup by number, by name and by locale, and its conversion between byte strings
 * and UTF-16. Decode maps bytes to characters, and Encode maps back while counting characters it
 * could not encode exactly. Get and Find return shared instances, compared here by pointer.
 */
#include "platform/kernel/CodePage.h"

#include <gtest/gtest.h>

namespace wt {
namespace {

TEST(CodePage, Windows1252DecodesLikeWindowsIncludingTheFiveUnassignedBytes) {
  const CodePage* cp = CodePage::Get(1252);
  ASSERT_NE(cp, nullptr);
  EXPECT_TRUE(cp->single_byte());
  EXPECT_EQ(cp->name(), "windows-1252");
  // Bytes that windows-1252 leaves unassigned decode to the control character of the same value
  // instead of failing.
  EXPECT_EQ(cp->Decode("\x80\x81\x8D\x8F\x90\x9D\xE9\x41"), u"\u20AC\u0081\u008D\u008F\u0090\u009D\u00E9A");
}

TEST(CodePage, EncodingUsesExactBytesThenBestFitThenQuestionMark) {
  const CodePage* cp = CodePage::Get(1252);
  struct Case {
    std::u16string in;
    std::string out;
    size_t replaced;
  } cases[] = {
      {u"\u20AC", "\x80", 0},         // euro sign
      {u"\u0081", "\x81", 0},         // unassigned byte round-trips
      {u"\u0416", "?", 1},            // Cyrillic: no equivalent
      {u"\u0100", "A", 1},            // A with macron: best fit
      {u"\u2002", " ", 1},            // en space: best fit
      {u"\U0001D400", "A", 1},        // mathematical bold A, a surrogate pair
      {u"\U0001F600", "?", 1},        // emoji: one "?" for the pair
      {std::u16string(1, 0xD800), "?", 1},  // unpaired surrogate
  };
  for (const auto& c : cases) {
    // Preset to 99 so that a case expecting 0 shows Encode wrote the count.
    size_t replaced = 99;
    EXPECT_EQ(cp->Encode(c.in, &replaced), c.out);
    EXPECT_EQ(replaced, c.replaced);
  }
}

TEST(CodePage, MultiByteCodePagesRoundTripAndReplace) {
  const CodePage* cp = CodePage::Get(932);
  ASSERT_NE(cp, nullptr);
  EXPECT_FALSE(cp->single_byte());
  std::u16string text = u"\u65E5\u672C abc";
  size_t replaced = 99;
  std::string bytes = cp->Encode(text, &replaced);
  EXPECT_EQ(replaced, 0u);
  EXPECT_EQ(bytes, "\x93\xFA\x96\x7B abc");
  // Decoding the encoded bytes restores the input, so text the code page holds round-trips.
  EXPECT_EQ(cp->Decode(bytes), text);
  // Cyrillic is in 932; A with ring falls back to "A"; a Thai letter has no equivalent.
  EXPECT_EQ(cp->Encode(u"\u0416\u00C5\u0E01x", &replaced), std::string("\x84\x47") + "A?x");
  EXPECT_EQ(replaced, 2u);
}

TEST(CodePage, FindAcceptsNumbersAndNamesAndRejectsUnknownOnes) {
  // Find accepts a cp-prefixed number, a name with different capitals and a bare number, resolving
  // each to the same object as Get; an unknown name gives nullptr.
  EXPECT_EQ(CodePage::Find("cp1251"), CodePage::Get(1251));
  EXPECT_EQ(CodePage::Find("Windows-1251"), CodePage::Get(1251));
  EXPECT_EQ(CodePage::Find("1251")->name(), "windows-1251");
  EXPECT_EQ(CodePage::Find("no-such-code-page"), nullptr);
}

TEST(CodePage, LocalesMapToTheirWindowsCodePage) {
  struct Case {
    const char* locale;
    int cp;
  } cases[] = {{"de_DE.UTF-8", 1252}, {"C", 1252},       {"pl_PL", 1250},       {"ru_RU.UTF-8", 1251},
               {"el_GR", 1253},       {"tr_TR", 1254},   {"he_IL", 1255},       {"ar_EG", 1256},
               {"lt_LT", 1257},       {"vi_VN", 1258},   {"th_TH", 874},        {"ja_JP.UTF-8", 932},
               {"zh_CN.UTF-8", 936},  {"ko_KR", 949},    {"zh_TW.UTF-8", 950},  {"sr_RS@latin", 1250},
               {"sr_RS", 1251}};
  // Language and territory choose the code page, while an encoding suffix such as .UTF-8 leaves it
  // unchanged. The plain C locale falls back to 1252, and the @latin modifier moves Serbian from
  // 1251 to 1250.
  for (const auto& c : cases) EXPECT_EQ(CodePageForLocale(c.locale), c.cp) << c.locale;
}

}  // namespace
}  // namespace wt
