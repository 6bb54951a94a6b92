#pragma once
// The platform's image lists: a numbered set of same-sized images with alpha, as tree views and
// the shell's icon list use them. An image is stored as a copy of the icon it was made from and
// drawn blended at the list's size. Handles stay valid until ImageList_Destroy.

#include "platform/gdi/GdiTypes.h"

namespace wt {

struct ImageListTag;
using HIMAGELIST = ImageListTag*;

inline constexpr UINT ILC_COLOR32 = 0x0020;
inline constexpr UINT ILC_MASK = 0x0001;
inline constexpr UINT ILD_NORMAL = 0x0000;
inline constexpr UINT ILD_TRANSPARENT = 0x0001;

// `initial` and `grow` are accepted for compatibility and ignored: the list grows as needed.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
bool ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
bool ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);
// Adds a copy of the icon (index -1) or replaces image `index`; returns the index, -1 on failure.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
bool ImageList_Remove(HIMAGELIST list, int index);  // -1 removes all
// Draws image `index` with its top-left corner at (x, y); false for a bad list or index.
bool ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);

}  // namespace wt
