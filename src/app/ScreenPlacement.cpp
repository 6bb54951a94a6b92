#include "app/ScreenPlacement.h"

#include <algorithm>

#include "platform/gdi/Rect.h"

namespace wt {

POINT PlaceOnWorkArea(const RECT& window, const RECT& screen, const RECT& workArea) {
  RECT visible;
  if (IntersectRect(&visible, &window, &screen)) return POINT{window.left, window.top};
  // Moved by the least that puts it inside; a window larger than the area keeps its top-left
  // corner (and so its caption) on it.
  const LONG width = RectWidth(window), height = RectHeight(window);
  const LONG left = std::max(workArea.left, std::min(window.left, workArea.right - width));
  const LONG top = std::max(workArea.top, std::min(window.top, workArea.bottom - height));
  return POINT{left, top};
}

}  // namespace wt
