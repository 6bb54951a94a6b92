/*
 * Implements copying of stored skin items and the owning list that holds them. Items live behind
 * unique_ptr, so a pointer returned by Add or Items keeps pointing to the same item when later
 * items are added. It stays valid until that item is deleted or the list is cleared.
 */
#include "skin/data/StoredSkins.h"

namespace wt {

void TsStoredSkin::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TsStoredSkin*>(source);
  if (other == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  // Self-assignment returns before any member is touched.
  if (other == this) return;
  PackedData = other->PackedData;
  Name = other->Name;
  MasterBitmap = other->MasterBitmap;
  Shadow1Color = other->Shadow1Color;
  Shadow1Offset = other->Shadow1Offset;
  Shadow1Blur = other->Shadow1Blur;
  Shadow1Transparency = other->Shadow1Transparency;
  BorderColor = other->BorderColor;
  Version = other->Version;
  Author = other->Author;
  Description = other->Description;
}

TsStoredSkin* TsStoredSkins::Add() {
  items_.push_back(std::make_unique<TsStoredSkin>());
  return items_.back().get();
}

TsStoredSkin* TsStoredSkins::Items(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

void TsStoredSkins::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  // Out-of-range indices are ignored. A deletion shifts every later item down by one index.
  items_.erase(items_.begin() + index);
}

int TsStoredSkins::IndexOf(std::u16string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    if (items_[static_cast<std::size_t>(i)]->Name == name) return i;
  }
  return -1;
}

}  // namespace wt
