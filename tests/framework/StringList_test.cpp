/*
 * These tests cover the string list's line splitting and joining, its sorted mode with the three
 * duplicate policies, and case-sensitive versus case-folding search over non-ASCII text. They also
 * check range-checked indexing, name/value pairs, change notifications batched by update brackets,
 * and freeing of owned objects on delete and destruction.
 */
#include "framework/StringList.h"

#include <gtest/gtest.h>

#include "framework/Exceptions.h"

namespace wt {
namespace {

TEST(StringList, TextSplitsAtEveryLineEndAndJoinsWithTheLineBreak) {
  struct Case {
    std::u16string text;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
      {u"a\n\nb\n", {u"a", u"", u"b"}},
      {u" \r\nTButton", {u" ", u"TButton"}},
      {u"\n\r", {u"", u""}},
  };
  // A trailing line break adds no empty last line. CR LF, LF and a lone CR each end one line, and
  // "\n\r" counts as two breaks because only CR followed by LF is joined.
  for (const auto& c : cases) {
    TStringList list;
    list.SetText(c.text);
    std::vector<std::u16string> got(list.begin(), list.end());
    EXPECT_EQ(got, c.lines);
  }
  TStringList list{u"x", u"y"};
  // Text puts the line break after every line, including the last, and the default break is CR LF.
  EXPECT_EQ(list.Text(), u"x\r\ny\r\n");
  list.SetLineBreak(u"\n");
  EXPECT_EQ(list.Text(), u"x\ny\n");
}

TEST(StringList, SortedListKeepsOrderAndHandlesDuplicates) {
  TStringList list;
  list.SetSorted(true);
  for (auto s : {u"pear", u"Apple", u"fig", u"apple"}) list.Add(s);
  // Sorting ignores case, giving Apple, fig, pear, and "apple" is dropped as a duplicate of
  // "Apple".
  EXPECT_EQ(list.Count(), 3) << "dupIgnore drops a case-insensitive duplicate";
  EXPECT_EQ(list[0], u"Apple");
  EXPECT_EQ(list[2], u"pear");
  EXPECT_EQ(list.IndexOf(u"FIG"), 1);
  list.SetDuplicates(dupError);
  EXPECT_THROW(list.Add(u"PEAR"), EListError);
  // Insert at an explicit index is refused on a sorted list, whatever the duplicate setting.
  EXPECT_THROW(list.Insert(0, u"x"), EListError);
  list.SetDuplicates(dupAccept);
  list.Add(u"Fig");
  EXPECT_EQ(list.Count(), 4);
}

TEST(StringList, CaseSensitiveSearch) {
  TStringList list{u"TButton", u"TCheckBox"};
  // Searches ignore case until SetCaseSensitive(true).
  EXPECT_EQ(list.IndexOf(u"tbutton"), 0);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf(u"tbutton"), -1);
  EXPECT_EQ(list.IndexOf(u"TCheckBox"), 1);
}

TEST(StringList, CaseFoldingCoversNonAsciiLetters) {
  EXPECT_TRUE(SameText(u"ПРИВЕТ", u"привет"));
  EXPECT_TRUE(SameText(u"Ärger", u"äRGER"));
  EXPECT_LT(CompareText(u"a", u"B"), 0);
  // After an equal prefix, the longer string compares greater.
  EXPECT_GT(CompareText(u"ab", u"A"), 0);
}

TEST(StringList, IndexErrorsAreRaisedNotUndefined) {
  TStringList list{u"a"};
  EXPECT_THROW(list.Strings(1), EListError);
  EXPECT_THROW(list.Strings(-1), EListError);
  EXPECT_THROW(list.Delete(5), EListError);
  EXPECT_THROW(list.Insert(3, u"x"), EListError);
  // Insert accepts an index equal to Count, which appends, but rejects anything beyond it.
  list.Insert(1, u"end");
  EXPECT_EQ(list[1], u"end");
  try {
    list.Strings(7);
  } catch (const EListError& e) {
    // The message carries the offending index.
    EXPECT_EQ(e.Message(), u"List index out of bounds (7)");
  }
}

TEST(StringList, NameValuePairs) {
  TStringList list;
  list.SetValues(u"Left", u"10");
  list.SetValues(u"Top", u"20");
  // Names match regardless of case, so this replaces the value of "Left" without adding a third
  // entry.
  list.SetValues(u"left", u"11");
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Values(u"LEFT"), u"11");
  EXPECT_EQ(list.Names(1), u"Top");
  // Setting an empty value removes the pair, and a missing name reads back as an empty string.
  list.SetValues(u"Top", u"");
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Values(u"Top"), u"");
}

TEST(StringList, ChangeEventsAreBatchedByUpdates) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&](TObject*) { ++changes; };
  list.Add(u"a");
  EXPECT_EQ(changes, 1);
  list.BeginUpdate();
  list.Add(u"b");
  list.Add(u"c");
  list.EndUpdate();
  // Two Adds inside BeginUpdate/EndUpdate raise a single change.
  EXPECT_EQ(changes, 2);
  list.SetText(u"x\ny");
  // SetText replaces the whole content as one change, even though it yields two lines.
  EXPECT_EQ(changes, 3);
}

TEST(StringList, OwnedObjectsAreFreed) {
  // The shared counter records each Counted destructor call.
  auto flag = std::make_shared<int>(0);
  struct Counted : TObject {
    explicit Counted(std::shared_ptr<int> f) : f_(std::move(f)) {}
    ~Counted() override { ++*f_; }
    std::shared_ptr<int> f_;
  };
  {
    TStringList list;
    list.SetOwnsObjects(true);
    list.AddObject(u"a", new Counted(flag));
    list.AddObject(u"b", new Counted(flag));
    list.Delete(0);
    // With OwnsObjects set, Delete destroys the object of the removed line.
    EXPECT_EQ(*flag, 1);
  }
  // Destroying the list destroys the remaining owned object.
  EXPECT_EQ(*flag, 2);
}

}  // namespace
}  // namespace wt
