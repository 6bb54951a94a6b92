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
  } else if (info.FillKind == bfColor) {
    g.FillColor = ResolveColor(info.Color);
  }  // unanswered: the key colour, the parent told nothing
  return g;
}

}  // namespace wt
