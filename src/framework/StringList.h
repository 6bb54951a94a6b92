#pragma once
// TStringList: an ordered list of strings, each with an optional associated object, optionally
// sorted, with "Name=Value" access and a Text form in lines. Comparison is by code unit, or with
// Unicode simple case folding when CaseSensitive is off (the default).

#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Event.h"

namespace wt {

enum TDuplicates : std::uint8_t { dupIgnore, dupAccept, dupError };

class TStringList : public TObject {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::u16string_view> lines);
  ~TStringList() override;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  const std::u16string& Strings(int index) const;  // EListError when out of range
  const std::u16string& operator[](int index) const { return Strings(index); }
  void SetStrings(int index, std::u16string_view s);  // EListError on a sorted list
  TObject* Objects(int index) const;
  void SetObjects(int index, TObject* object);

  // Adds at the end, or at the sorted position; returns the index (-1 when dupIgnore dropped it).
  int Add(std::u16string_view s);
  int AddObject(std::u16string_view s, TObject* object);
  void AddStrings(const TStringList& other);
  void Insert(int index, std::u16string_view s);  // EListError on a sorted list
  void Delete(int index);
  void Clear();
  void Exchange(int a, int b);
  void Move(int from, int to);
  void Assign(const TStringList& other);

  int IndexOf(std::u16string_view s) const;
  int IndexOfObject(const TObject* object) const;
  // Binary search on a sorted list: true and the index when found, else the insertion index.
  bool Find(std::u16string_view s, int& index) const;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  void Sort();
  void CustomSort(const std::function<int(const TStringList&, int, int)>& compare);
  bool CaseSensitive() const { return case_sensitive_; }
  void SetCaseSensitive(bool on);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }
  // The list frees its objects when they are removed and when it is destroyed.
  bool OwnsObjects() const { return owns_objects_; }
  void SetOwnsObjects(bool owns) { owns_objects_ = owns; }

  // Lines joined with LineBreak after each line; SetText splits at CR LF, LF and lone CR.
  std::u16string Text() const;
  void SetText(std::u16string_view text);
  const std::u16string& LineBreak() const { return line_break_; }
  void SetLineBreak(std::u16string_view lb) { line_break_ = lb; }
  // Lines joined with a delimiter, without quoting.
  std::u16string DelimitedText(char16_t delimiter = u',') const;

  // "Name=Value" lines.
  std::u16string Names(int index) const;
  std::u16string ValueFromIndex(int index) const;
  int IndexOfName(std::u16string_view name) const;
  std::u16string Values(std::u16string_view name) const;
  void SetValues(std::u16string_view name, std::u16string_view value);  // empty value deletes

  // Change notification, batched between BeginUpdate and EndUpdate.
  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;
  void BeginUpdate();
  void EndUpdate();

  int Compare(std::u16string_view a, std::u16string_view b) const;

  auto begin() const { return StringIterator{items_.begin()}; }
  auto end() const { return StringIterator{items_.end()}; }

 private:
  struct Item {
    std::u16string text;
    TObject* object = nullptr;
  };
  struct StringIterator {
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::u16string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::u16string*;
    using reference = const std::u16string&;
    std::vector<Item>::const_iterator it;
    const std::u16string& operator*() const { return it->text; }
    StringIterator& operator++() { ++it; return *this; }
    StringIterator operator++(int) { auto old = *this; ++it; return old; }
    bool operator==(const StringIterator& o) const { return it == o.it; }
  };

  void CheckIndex(int index, bool allow_end = false) const;
  void Changing();
  void Changed();
  void InsertItem(int index, std::u16string_view s, TObject* object);
  void FreeObject(TObject* object);

  std::vector<Item> items_;
  bool sorted_ = false;
  bool case_sensitive_ = false;
  bool owns_objects_ = false;
  TDuplicates duplicates_ = dupIgnore;
  std::u16string line_break_ = u"\r\n";
  int update_count_ = 0;
  bool changed_while_updating_ = false;
};

using TStrings = TStringList;

// Compares without regard to case (Unicode simple case folding); <0, 0, >0.
int CompareText(std::u16string_view a, std::u16string_view b);
bool SameText(std::u16string_view a, std::u16string_view b);

}  // namespace wt
