#pragma once
// Internal skins: packages kept in the form data of the skin manager. Loading a skin uses only
// an item's `Name` and its package bytes (`PackedData`, stored as the binary property "Data");
// the other properties are descriptive copies of the skin's globals.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Component.h"
#include "platform/gdi/PixelBitmap.h"

namespace wt {

class TsStoredSkin : public TPersistent {
 public:
  TsStoredSkin() = default;

  // Copies every property and the package bytes from another stored skin; anything else falls
  // back to the base behaviour.
  void Assign(const TPersistent* source) override;

  // Form streaming of the binary property "Data": reading loads the whole value, writing saves
  // all of it (also when empty).
  void ReadData(std::span<const std::uint8_t> bytes) { PackedData.assign(bytes.begin(), bytes.end()); }
  std::vector<std::uint8_t> WriteData() const { return PackedData; }

  std::u16string Name;
  PixelBitmap MasterBitmap;
  std::int32_t Shadow1Color = 0;
  std::int32_t Shadow1Offset = 0;
  std::int32_t Shadow1Blur = -1;
  std::int32_t Shadow1Transparency = 0;
  std::int32_t BorderColor = 0xFF00FF;
  double Version = 0;
  std::u16string Author;
  std::u16string Description;
  std::vector<std::uint8_t> PackedData;  // the complete package, byte for byte
};

class TsStoredSkins : public TPersistent {
 public:
  TsStoredSkins() = default;

  TsStoredSkin* Add();
  int Count() const { return static_cast<int>(items_.size()); }
  TsStoredSkin* Items(int index) const;  // nullptr out of range
  void Delete(int index);
  void Clear() { items_.clear(); }
  // The index of the first item whose Name equals `name` exactly (letter case counts), or -1.
  int IndexOf(std::u16string_view name) const;

  // The collection's own Assign does nothing.
  void Assign(const TPersistent*) override {}

 private:
  std::vector<std::unique_ptr<TsStoredSkin>> items_;
};

}  // namespace wt
