#include "platform/gdi/GdiObjectTable.h"

#include <cstdint>
#include <unordered_map>

#include "platform/gdi/SysColors.h"

namespace wt::gdi {
namespace {

struct Table {
  std::unordered_map<std::uintptr_t, std::shared_ptr<Object>> objects;
  // Handle values start high and step by 4, so that small integers (system colour brushes
  // given as index + 1) and null never name an object.
  std::uintptr_t next = 0x10000;
};

Table& TheTable() {
  static Table* table = new Table;  // never destroyed: handles may be freed during exit
  return *table;
}

}  // namespace

void* Register(std::shared_ptr<Object> object) {
  Table& t = TheTable();
  std::uintptr_t value = t.next;
  t.next += 4;
  t.objects.emplace(value, std::move(object));
  return reinterpret_cast<void*>(value);
}

std::shared_ptr<Object> Find(const void* handle) {
  Table& t = TheTable();
  auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second;
}

Object* FindRaw(const void* handle) {
  Table& t = TheTable();
  auto it = t.objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == t.objects.end() ? nullptr : it->second.get();
}

bool Unregister(const void* handle) {
  return TheTable().objects.erase(reinterpret_cast<std::uintptr_t>(handle)) > 0;
}

BrushObject* FindBrush(HBRUSH brush) {
  auto value = reinterpret_cast<std::uintptr_t>(brush);
  if (value >= 1 && value <= static_cast<std::uintptr_t>(kSysColorCount))
    brush = GetSysColorBrush(static_cast<int>(value) - 1);
  return FindAs<BrushObject>(brush, Kind::Brush);
}

}  // namespace wt::gdi
