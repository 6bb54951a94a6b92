#include "platform/gdi/SysColors.h"

#include <array>
#include <memory>

#include "platform/gdi/GdiObjectTable.h"

namespace wt {
namespace {

constexpr std::array<COLORREF, kSysColorCount> kDefaults = {
    RGB(200, 200, 200),  // scroll bar
    RGB(0, 0, 0),        // desktop
    RGB(153, 180, 209),  // active caption
    RGB(191, 205, 219),  // inactive caption
    RGB(240, 240, 240),  // menu
    RGB(255, 255, 255),  // window
    RGB(100, 100, 100),  // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(0, 0, 0),        // caption text
    RGB(180, 180, 180),  // active border
    RGB(244, 247, 252),  // inactive border
    RGB(171, 171, 171),  // application workspace
    RGB(0, 120, 215),    // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(240, 240, 240),  // button face
    RGB(160, 160, 160),  // button shadow
    RGB(109, 109, 109),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(105, 105, 105),  // 3-D dark shadow
    RGB(227, 227, 227),  // 3-D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(0, 0, 0),        // (unused entry)
    RGB(0, 102, 204),    // hot-tracked item
    RGB(185, 209, 234),  // gradient active caption
    RGB(215, 228, 242),  // gradient inactive caption
    RGB(0, 120, 215),    // menu highlight
    RGB(240, 240, 240),  // menu bar
};

std::array<COLORREF, kSysColorCount>& Current() {
  static std::array<COLORREF, kSysColorCount> colors = kDefaults;
  return colors;
}

bool InRange(int index) { return index >= 0 && index < kSysColorCount; }

}  // namespace

COLORREF GetSysColor(int index) { return InRange(index) ? Current()[index] : 0; }

COLORREF DefaultSysColor(int index) { return InRange(index) ? kDefaults[index] : 0; }

HBRUSH GetSysColorBrush(int index) {
  if (!InRange(index)) return nullptr;
  static std::array<HBRUSH, kSysColorCount> brushes{};
  if (!brushes[index]) {
    auto brush = std::make_shared<gdi::BrushObject>();
    brush->stock = true;
    brush->sys_color = index;
    brushes[index] = static_cast<HBRUSH>(gdi::Register(brush));
  }
  return brushes[index];
}

bool SetSysColors(int count, const int* indexes, const COLORREF* colors) {
  if (count <= 0 || !indexes || !colors) return false;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    if (!InRange(indexes[i])) continue;
    Current()[indexes[i]] = colors[i] & 0x00FFFFFF;
    any = true;
  }
  return any;
}

void ResetSysColors() { Current() = kDefaults; }

}  // namespace wt
