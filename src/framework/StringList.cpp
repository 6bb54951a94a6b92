/*
 * Keeps strings and optional object pointers together in one vector of items, placed by binary
 * search when the list is sorted. Mutations are bracketed by Changing and Changed, which fire
 * OnChanging and OnChange at once or, inside BeginUpdate/EndUpdate, once for the whole batch.
 * Every comparison goes through Compare, which switches between code-unit order and CompareText's
 * case folding, so sorting, Find, IndexOf and the Name=Value lookups all follow CaseSensitive.
 * When the list owns its objects, FreeObject deletes an object whenever its item leaves the list.
 */
#include "framework/StringList.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "framework/Exceptions.h"
#include "platform/kernel/Unicode.h"

namespace wt {

// Walks both strings one code point at a time and folds each with ICU's default simple case
// folding before comparing, so "ABC" and "abc" compare equal. The result is the sign of the first
// folded code point that differs or, if none differs, of the remaining length.
int CompareText(std::u16string_view a, std::u16string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    size_t ua = 0, ub = 0;
    UChar32 ca = u_foldCase(static_cast<UChar32>(CodePointAt(a, i, &ua)), U_FOLD_CASE_DEFAULT);
    UChar32 cb = u_foldCase(static_cast<UChar32>(CodePointAt(b, j, &ub)), U_FOLD_CASE_DEFAULT);
    if (ca != cb) return ca < cb ? -1 : 1;
    // A reported width of zero still advances by one unit, so the loop always ends.
    i += ua ? ua : 1;
    j += ub ? ub : 1;
  }
  // A string that is a prefix of the other after folding sorts first: "ab" against "abc" returns
  // -1.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool SameText(std::u16string_view a, std::u16string_view b) { return CompareText(a, b) == 0; }

TStringList::TStringList(std::initializer_list<std::u16string_view> lines) {
  for (auto line : lines) Add(line);
}

TStringList::~TStringList() {
  if (owns_objects_)
    for (Item& item : items_) FreeObject(item.object);
}

void TStringList::FreeObject(TObject* object) {
  if (owns_objects_) delete object;
}

int TStringList::Compare(std::u16string_view a, std::u16string_view b) const {
  // Code-unit order, so every ASCII capital sorts before every ASCII small letter; the result is
  // normalised to -1, 0 or 1 like CompareText's.
  if (case_sensitive_) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  return CompareText(a, b);
}

void TStringList::CheckIndex(int index, bool allow_end) const {
  // With allow_end, Count() itself is accepted, which lets Insert append; on an empty list only
  // index 0 with allow_end passes.
  int limit = allow_end ? Count() : Count() - 1;
  if (index < 0 || index > limit) throw EListError(ListIndexError(index));
}

void TStringList::Changing() {
  // Inside BeginUpdate/EndUpdate the batch's single OnChanging has already fired.
  if (update_count_ == 0) OnChanging(this);
}

void TStringList::Changed() {
  if (update_count_ == 0)
    OnChange(this);
  else
    changed_while_updating_ = true;
}

void TStringList::BeginUpdate() {
  // Only the outermost BeginUpdate fires OnChanging and resets the flag; nested calls just count.
  if (update_count_++ == 0) {
    changed_while_updating_ = false;
    OnChanging(this);
  }
}

void TStringList::EndUpdate() {
  // An unmatched EndUpdate is ignored instead of driving the count negative; OnChange fires once,
  // at the outermost end, and only if something changed in between.
  if (update_count_ == 0) return;
  if (--update_count_ == 0 && changed_while_updating_) {
    changed_while_updating_ = false;
    OnChange(this);
  }
}

const std::u16string& TStringList::Strings(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].text;
}

void TStringList::SetStrings(int index, std::u16string_view s) {
  if (sorted_) throw EListError(u"Operation not allowed on sorted list");
  CheckIndex(index);
  Changing();
  items_[static_cast<size_t>(index)].text = s;
  Changed();
}

TObject* TStringList::Objects(int index) const {
  CheckIndex(index);
  return items_[static_cast<size_t>(index)].object;
}

void TStringList::SetObjects(int index, TObject* object) {
  CheckIndex(index);
  Changing();
  Item& item = items_[static_cast<size_t>(index)];
  // Setting the same pointer again must not free it, since the item keeps it.
  if (item.object != object) FreeObject(item.object);
  item.object = object;
  Changed();
}

void TStringList::InsertItem(int index, std::u16string_view s, TObject* object) {
  Changing();
  items_.insert(items_.begin() + index, Item{std::u16string(s), object});
  Changed();
}

int TStringList::Add(std::u16string_view s) { return AddObject(s, nullptr); }

int TStringList::AddObject(std::u16string_view s, TObject* object) {
  int index = Count();
  if (sorted_) {
    // Find moves index to the sorted insertion point, so with dupAccept a duplicate goes before
    // the equal entries already there; unsorted lists always append.
    if (Find(s, index)) {
      if (duplicates_ == dupIgnore) return -1;
      if (duplicates_ == dupError) throw EListError(u"String list does not allow duplicates");
    }
  }
  InsertItem(index, s, object);
  return index;
}

void TStringList::AddStrings(const TStringList& other) {
  BeginUpdate();
  // Each item goes through AddObject, so a sorted target places it and applies its duplicate rule,
  // while the notifications collapse into one pair.
  for (int i = 0; i < other.Count(); ++i) AddObject(other.items_[static_cast<size_t>(i)].text, other.items_[static_cast<size_t>(i)].object);
  EndUpdate();
}

void TStringList::Insert(int index, std::u16string_view s) {
  if (sorted_) throw EListError(u"Operation not allowed on sorted list");
  CheckIndex(index, true);
  InsertItem(index, s, nullptr);
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  // The item leaves the list before its object is freed, so the object's destructor never finds it
  // still listed.
  TObject* object = items_[static_cast<size_t>(index)].object;
  items_.erase(items_.begin() + index);
  FreeObject(object);
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  Changing();
  // Swapping empties the list before any object is freed; an empty list sends no notifications at
  // all.
  std::vector<Item> old;
  old.swap(items_);
  for (Item& item : old) FreeObject(item.object);
  Changed();
}

void TStringList::Exchange(int a, int b) {
  CheckIndex(a);
  CheckIndex(b);
  Changing();
  std::swap(items_[static_cast<size_t>(a)], items_[static_cast<size_t>(b)]);
  Changed();
}

void TStringList::Move(int from, int to) {
  CheckIndex(from);
  CheckIndex(to);
  // Both indices must be existing ones. Erasing and reinserting leaves the item at index to:
  // moving 0 to 2 in [A,B,C] gives [B,C,A].
  if (from == to) return;
  Changing();
  Item item = std::move(items_[static_cast<size_t>(from)]);
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, std::move(item));
  Changed();
}

void TStringList::Assign(const TStringList& other) {
  if (&other == this) return;
  BeginUpdate();
  Clear();
  // Items are copied without AddObject, so the source's order and duplicates are kept unless this
  // list is sorted.
  for (const Item& item : other.items_) items_.push_back(item);
  if (sorted_) Sort();
  // The copy calls no Changed, so the flag is set by hand to make EndUpdate fire OnChange even
  // when the list was empty before.
  changed_while_updating_ = true;
  EndUpdate();
}

int TStringList::IndexOf(std::u16string_view s) const {
  if (sorted_) {
    int index = 0;
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (Compare(items_[static_cast<size_t>(i)].text, s) == 0) return i;
  return -1;
}

int TStringList::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].object == object) return i;
  return -1;
}

bool TStringList::Find(std::u16string_view s, int& index) const {
  // The first of equal entries, so that IndexOf on a list with duplicates is stable.
  int lo = 0, hi = Count() - 1;
  bool found = false;
  // On equality the search keeps narrowing to the left, so lo ends at the first equal entry or, if
  // none, at the insertion point: for [a,b,b,c] and "b" it ends with lo 1 and true; for "bb" with
  // lo 3 and false.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = Compare(items_[static_cast<size_t>(mid)].text, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

void TStringList::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  // The items are sorted before the flag is set; switching sorting off leaves the order as it is.
  if (sorted) Sort();
  sorted_ = sorted;
}

void TStringList::Sort() {
  CustomSort([](const TStringList& list, int a, int b) { return list.Compare(list[a], list[b]); });
}

void TStringList::CustomSort(const std::function<int(const TStringList&, int, int)>& compare) {
  // With fewer than two items there is nothing to reorder and no notification is sent.
  if (Count() < 2) return;
  Changing();
  // Sort an index permutation so that the comparer sees the list as it was.
  std::vector<int> order(items_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // stable_sort keeps equal items in their current order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
  std::vector<Item> sorted;
  sorted.reserve(items_.size());
  for (int i : order) sorted.push_back(std::move(items_[static_cast<size_t>(i)]));
  items_.swap(sorted);
  Changed();
}

void TStringList::SetCaseSensitive(bool on) {
  if (on == case_sensitive_) return;
  case_sensitive_ = on;
  // Case folding changes the order, so a sorted list is sorted again for the new comparison.
  if (sorted_) Sort();
}

std::u16string TStringList::Text() const {
  std::u16string out;
  for (const Item& item : items_) {
    // The line break follows every line, the last included; an empty list gives an empty string.
    out += item.text;
    out += line_break_;
  }
  return out;
}

void TStringList::SetText(std::u16string_view text) {
  BeginUpdate();
  Clear();
  size_t start = 0;
  // A trailing break adds no empty last line, while an empty line between two breaks is kept:
  // "a\r\nb\rc\n" gives a, b, c and "a\n\nb" gives a, an empty line, b.
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) {
      Add(text.substr(start));
      break;
    }
    Add(text.substr(start, end - start));
    start = end + 1;
    // A CR directly followed by LF is one break; a lone CR or LF is one break each.
    if (text[end] == u'\r' && start < text.size() && text[start] == u'\n') ++start;
  }
  // As in Assign, lines added into a cleared list need the flag set by hand for OnChange to fire.
  changed_while_updating_ = true;
  EndUpdate();
}

std::u16string TStringList::DelimitedText(char16_t delimiter) const {
  std::u16string out;
  for (size_t i = 0; i < items_.size(); ++i) {
    // The delimiter goes only between items, never before the first or after the last.
    if (i) out += delimiter;
    out += items_[i].text;
  }
  return out;
}

std::u16string TStringList::Names(int index) const {
  const std::u16string& s = Strings(index);
  // The name ends at the first '=', so "a=b=c" has the name a and the value b=c; a line without
  // '=' has an empty name and an empty value.
  size_t eq = s.find(u'=');
  return eq == std::u16string::npos ? std::u16string() : s.substr(0, eq);
}

std::u16string TStringList::ValueFromIndex(int index) const {
  const std::u16string& s = Strings(index);
  size_t eq = s.find(u'=');
  return eq == std::u16string::npos ? std::u16string() : s.substr(eq + 1);
}

int TStringList::IndexOfName(std::u16string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::u16string& s = items_[static_cast<size_t>(i)].text;
    size_t eq = s.find(u'=');
    // Names are matched with Compare, so CaseSensitive applies; the search is linear even on a
    // sorted list, and lines without '=' never match.
    if (eq != std::u16string::npos && Compare(std::u16string_view(s).substr(0, eq), name) == 0) return i;
  }
  return -1;
}

std::u16string TStringList::Values(std::u16string_view name) const {
  int i = IndexOfName(name);
  return i < 0 ? std::u16string() : ValueFromIndex(i);
}

void TStringList::SetValues(std::u16string_view name, std::u16string_view value) {
  int i = IndexOfName(name);
  std::u16string line(name);
  line += u'=';
  line += value;
  // An empty value deletes the entry, or does nothing when there is none.
  if (value.empty()) {
    if (i >= 0) Delete(i);
  } else if (i < 0) {
    Add(line);
  } else if (sorted_) {
    Delete(i);
    Add(line);
  } else {
    SetStrings(i, line);
  }
}

}  // namespace wt
