#pragma once
// Tiny crafted skins for the painter tests: a manager whose master bitmap the test draws pixel
// by pixel, items cut from it, and helpers to read pixels back.

#include <cstdint>
#include <random>
#include <string>

#include "platform/gdi/PixelBitmap.h"
#include "skin/common/SkinTestKit.h"
#include "skin/data/SkinManager.h"
#include "skin/paint/primitives/PixelColor.h"
#include "skin/paint/primitives/TacFast32.h"

namespace wt::test {

// A pixel value that names its source position: red = x, green = y, blue = tag (never the key).
inline Pixel32 Coded(int x, int y, int tag = 7) {
  return kAlphaMask | static_cast<Pixel32>(x & 0xFF) << 16 | static_cast<Pixel32>(y & 0xFF) << 8 |
         static_cast<Pixel32>(tag & 0xFF);
}

// A manager with a master bitmap of w x h whose every pixel is Coded(x, y).
class CraftedSkin {
 public:
  explicit CraftedSkin(int w = 64, int h = 64) : manager_(MakeComponent<TsSkinManager>(nullptr)) {
    manager_->Model().MasterBitmap = std::make_unique<PixelBitmap>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Master().Row32(y)[x] = Coded(x, y);
    MarkLoaded(*manager_);
  }
  TsSkinManager& manager() { return *manager_; }
  PixelBitmap& Master() { return *manager_->Model().MasterBitmap; }
  void Set(int x, int y, Pixel32 v) { Master().Row32(y)[x] = v; }

  int AddItem(TsMaskData item) {
    manager_->Model().SkinMaskTable.push_back(std::move(item));
    return static_cast<int>(manager_->Model().SkinMaskTable.size()) - 1;
  }
  TsMaskData& Item(int index) { return manager_->Model().SkinMaskTable[index]; }
  int AddSection(TsGeneralData section) {
    FillStateView(section);
    manager_->Model().SkinSectionTable.push_back(std::move(section));
    return static_cast<int>(manager_->Model().SkinSectionTable.size()) - 1;
  }
  TsGeneralData& Section(int index) { return manager_->Model().SkinSectionTable[index]; }

 private:
  ComponentPtr<TsSkinManager> manager_;
};

// A 32-bit bitmap with every pixel `v`.
inline PixelBitmap Filled(int w, int h, Pixel32 v) {
  PixelBitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.Row32(y)[x] = v;
  return b;
}

inline Pixel32 At(const PixelBitmap& b, int x, int y) { return b.Row32(y)[x]; }

}  // namespace wt::test
