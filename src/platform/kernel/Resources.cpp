#include "platform/kernel/Resources.h"

#include <mutex>

#include <unicode/uchar.h>

#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

struct Entry {
  std::u16string name;    // as registered
  std::u16string folded;  // comparison key
  std::span<const std::byte> data;
};

// Upper-cases code point by code point with the simple (length-keeping) mapping, the way
// resource names are compared: "acshda", "AcShDa" and "ACSHDA" are one name.
std::u16string FoldName(std::u16string_view name) {
  std::u16string out;
  out.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    size_t units = 0;
    char32_t cp = CodePointAt(name, i, &units);
    AppendCodePoint(out, static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp))));
    i += units == 0 ? 1 : units;
  }
  return out;
}

// Function-local so that registrations from static initialisers of any object file find it
// constructed, whatever the order of initialisation between files.
struct Table {
  std::mutex lock;
  std::vector<Entry> entries;
};

Table& TheTable() {
  static Table* table = new Table;  // never destroyed: lookups may run during static teardown
  return *table;
}

}  // namespace

bool RegisterResource(std::u16string_view name, std::span<const std::byte> data) {
  Table& table = TheTable();
  std::u16string folded = FoldName(name);
  std::lock_guard guard(table.lock);
  for (const Entry& e : table.entries)
    if (e.folded == folded) return false;
  table.entries.push_back({std::u16string(name), std::move(folded), data});
  return true;
}

std::span<const std::byte> FindResource(std::u16string_view name) {
  Table& table = TheTable();
  std::u16string folded = FoldName(name);
  std::lock_guard guard(table.lock);
  for (const Entry& e : table.entries)
    if (e.folded == folded) return e.data;
  return {};
}

std::vector<std::u16string> ResourceNames() {
  Table& table = TheTable();
  std::lock_guard guard(table.lock);
  std::vector<std::u16string> names;
  names.reserve(table.entries.size());
  for (const Entry& e : table.entries) names.push_back(e.name);
  return names;
}

}  // namespace wt
