/*
 * Tests a process-wide registry of named byte spans. Entries are added by RegisterResource or by a
 * static ResourceRegistration. FindResource looks them up without regard to letter case and
 * returns the registered span itself, and ResourceNames lists names as they were spelled.
 * Registrations outlive each test, so every test uses its own name, and its data is static so the
 * stored span stays valid.
 */
#include "platform/kernel/Resources.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <gtest/gtest.h>

namespace wt {
namespace {

// strlen leaves out the terminator, and the span points into text, which must outlive the
// registration.
std::span<const std::byte> Bytes(const char* text) {
  return {reinterpret_cast<const std::byte*>(text), std::strlen(text)};
}

// A registration through the static helper, as generated code does it.
const char kStaticData[] = "static bytes";
// Registered during static initialization, before any test runs. The size leaves out the trailing
// NUL.
const ResourceRegistration kStatic(u"TestStaticResource", kStaticData, sizeof kStaticData - 1);

TEST(Resources, FindsAResourceRegisteredByAStaticObject) {
  auto found = FindResource(u"TestStaticResource");
  ASSERT_EQ(found.size(), sizeof kStaticData - 1);
  // Equal pointers show that the registry hands back the original bytes, not a copy.
  EXPECT_EQ(found.data(), reinterpret_cast<const std::byte*>(kStaticData));
}

TEST(Resources, LookupIgnoresLetterCase) {
  // static keeps the bytes alive after the test returns, because the registry keeps only the
  // pointer.
  static const char data[] = "shadow";
  ASSERT_TRUE(RegisterResource(u"acShdTest", Bytes(data)));
  for (std::u16string_view name : {u"acShdTest", u"ACSHDTEST", u"acshdtest", u"AcShDtEsT"}) {
    auto found = FindResource(name);
    EXPECT_EQ(found.data(), reinterpret_cast<const std::byte*>(data)) << "lookup failed";
    EXPECT_EQ(found.size(), 6u);
  }
}

TEST(Resources, LookupIgnoresCaseOfNonAsciiLetters) {
  static const char data[] = "x";
  // Case folding also covers letters outside ASCII.
  ASSERT_TRUE(RegisterResource(u"\u00e4rger", Bytes(data)));  // lower-case a with diaeresis
  EXPECT_EQ(FindResource(u"\u00c4RGER").size(), 1u);
}

TEST(Resources, UnknownNamesAndNearMissesFindNothing) {
  static const char data[] = "glyph";
  ASSERT_TRUE(RegisterResource(u"SRTest", Bytes(data)));
  // A prefix, a trailing space and an empty name are not matches, and each gives an empty span.
  EXPECT_TRUE(FindResource(u"SRTes").empty());
  EXPECT_TRUE(FindResource(u"SRTest ").empty());
  EXPECT_TRUE(FindResource(u"").empty());
  EXPECT_TRUE(FindResource(u"NoSuchResource").empty());
}

TEST(Resources, FirstRegistrationOfANameWins) {
  static const char first[] = "first";
  static const char second[] = "second";
  ASSERT_TRUE(RegisterResource(u"DupTest", Bytes(first)));
  // A name that differs only in case counts as a duplicate. The call returns false and the first
  // bytes stay.
  EXPECT_FALSE(RegisterResource(u"DUPTEST", Bytes(second)));
  EXPECT_EQ(FindResource(u"duptest").data(), reinterpret_cast<const std::byte*>(first));
}

TEST(Resources, AnEmptyResourceIsRegisteredButHasNoBytes) {
  // An empty span registers fine. Lookup then looks the same as a missing name, and only
  // ResourceNames shows that it exists.
  EXPECT_TRUE(RegisterResource(u"EmptyTest", {}));
  EXPECT_TRUE(FindResource(u"EmptyTest").empty());
  auto names = ResourceNames();
  EXPECT_NE(std::find(names.begin(), names.end(), u"EmptyTest"), names.end());
}

TEST(Resources, NamesKeepTheirRegisteredSpelling) {
  static const char data[] = "n";
  ASSERT_TRUE(RegisterResource(u"MixedCaseName", Bytes(data)));
  auto names = ResourceNames();
  EXPECT_NE(std::find(names.begin(), names.end(), u"MixedCaseName"), names.end());
  // The stored name keeps its original case, not an upper-cased key.
  EXPECT_EQ(std::find(names.begin(), names.end(), u"MIXEDCASENAME"), names.end());
}

}  // namespace
}  // namespace wt
