#include "skin/common/BackgroundInfo.h"

namespace wt {

ParentBackground ToParentBackground(const BackgroundInfo& info) {
  ParentBackground g;
  g.OffsetX = info.OffsetX;
  g.OffsetY = info.OffsetY;
  if (info.FillKind == bfImage && info.Image != nullptr) {
    g.Bitmap = info.Image;
    g.FillColor = KeyColor;
    g.Ready = true;
  } else {
    g.FillColor = ResolveColor(info.Color);
  }
  return g;
}

}  // namespace wt
