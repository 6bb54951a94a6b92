#pragma once
// The record by which a control asks its parent for what lies behind it (the skin command
// GetBackground), and its condensed form for the painters.
//
//   asker                                   parent
//   FillKind = 0, DrawRequested = d   -->   answers colour (FillKind 1, Color)
//   OffsetX/Y, Area in the asker's          or image (FillKind 2, Image + OffsetX/Y: where
//   coordinates                             the asker's origin lies in Image);
//                                           with DrawRequested it paints Area of TargetDC

#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelBitmap.h"
#include "skin/paint/primitives/ParentBackground.h"

namespace wt {

enum BackgroundFillKind : std::uint8_t {
  bfNotAnswered = 0,
  bfColor = 1,
  bfImage = 2,
};

struct BackgroundInfo {
  PixelBitmap* Image = nullptr;  // the parent's cached image, when the answer is an image
  COLORREF Color = 0;            // the fill colour, when the answer is a colour
  std::int32_t OffsetX = 0;      // where the asker's origin lies inside Image
  std::int32_t OffsetY = 0;
  RECT Area{};                   // the area to fill or copy, in the asker's coordinates
  std::uint8_t FillKind = bfNotAnswered;
  bool DrawRequested = false;    // draw the answer into TargetDC rather than return it
  HDC TargetDC = nullptr;
};

// An image answer gives the image with the answer's offsets and fill colour KeyColor (Ready);
// a colour answer no image, the offsets and the answer's colour resolved (not Ready); no answer
// gives fill colour KeyColor, not Ready: the parent told nothing.
ParentBackground ToParentBackground(const BackgroundInfo& info);

}  // namespace wt
