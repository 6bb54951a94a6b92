/*
 * Keeps image lists as heap ImageListTag objects whose addresses are the handles; every entry
 * point checks a handle against the Live set before using it. Each image is a new icon built from
 * the source icon's pixels, owned by the list, destroyed on replace, remove or destroy, and drawn
 * at the list's size.
 */
#include "platform/user/ImageList.h"

#include <unordered_set>
#include <vector>

#include "platform/gdi/Icon.h"

namespace wt {

struct ImageListTag {
  int cx = 16;
  int cy = 16;
  std::vector<HICON> icons;  // owned copies
};

namespace {

// Lists that exist; a stale or made-up handle is refused instead of followed.
std::unordered_set<HIMAGELIST>& Live() {
  static std::unordered_set<HIMAGELIST> lists;
  return lists;
}

HIMAGELIST Valid(HIMAGELIST list) { return list && Live().count(list) ? list : nullptr; }

// Returns nullptr when the icon is null or has no pixels, which makes ImageList_ReplaceIcon fail.
HICON CopyIcon(HICON icon) {
  const PixelBitmap* pixels = icon ? GetIconPixels(icon) : nullptr;
  return pixels ? CreateIconFromPixels(*pixels) : nullptr;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int, int) {
  if (cx <= 0 || cy <= 0 || cx > 256 || cy > 256) return nullptr;
  auto* list = new ImageListTag;
  list->cx = cx;
  list->cy = cy;
  Live().insert(list);
  return list;
}

bool ImageList_Destroy(HIMAGELIST list) {
  if (!Valid(list)) return false;
  for (HICON icon : list->icons) DestroyIcon(icon);
  Live().erase(list);
  delete list;
  return true;
}

int ImageList_GetImageCount(HIMAGELIST list) { return Valid(list) ? static_cast<int>(list->icons.size()) : 0; }

bool ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  if (!Valid(list)) return false;
  if (cx) *cx = list->cx;
  if (cy) *cy = list->cy;
  return true;
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  if (!Valid(list)) return -1;
  HICON copy = CopyIcon(icon);
  if (!copy) return -1;
  // With three images, index -1 appends and returns 3, index 1 replaces image 1, and index 3 fails
  // and destroys the copy.
  if (index < 0) {
    list->icons.push_back(copy);
    return static_cast<int>(list->icons.size()) - 1;
  }
  if (index >= static_cast<int>(list->icons.size())) {
    DestroyIcon(copy);
    return -1;
  }
  DestroyIcon(list->icons[static_cast<size_t>(index)]);
  list->icons[static_cast<size_t>(index)] = copy;
  return index;
}

bool ImageList_Remove(HIMAGELIST list, int index) {
  if (!Valid(list)) return false;
  if (index < 0) {
    for (HICON icon : list->icons) DestroyIcon(icon);
    list->icons.clear();
    return true;
  }
  if (index >= static_cast<int>(list->icons.size())) return false;
  DestroyIcon(list->icons[static_cast<size_t>(index)]);
  // Later images shift down one place, so their indices change.
  list->icons.erase(list->icons.begin() + index);
  return true;
}

bool ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT) {
  if (!Valid(list) || index < 0 || index >= static_cast<int>(list->icons.size())) return false;
  // The style argument is ignored; the icon is drawn stretched to the list's cx by cy.
  return DrawIconEx(dc, x, y, list->icons[static_cast<size_t>(index)], list->cx, list->cy, 0, nullptr, DI_NORMAL);
}

}  // namespace wt
