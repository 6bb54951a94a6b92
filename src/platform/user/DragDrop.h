#pragma once
// Files dropped onto windows. A window that accepts files (DragAcceptFiles, or the extended
// style WS_EX_ACCEPTFILES) receives WM_DROPFILES with a drop handle in wParam; the handle lists
// the dropped paths and stays valid until DragFinish.

#include <string>
#include <vector>

#include "platform/user/UserTypes.h"

namespace wt {

void DragAcceptFiles(HWND hwnd, BOOL accept);
// index 0xFFFFFFFF: the number of files. buffer nullptr: the length of path `index` without the
// terminating NUL. Otherwise copies at most count - 1 characters and a NUL and returns the
// characters copied. 0 for a bad handle or index.
UINT DragQueryFileW(HDROP drop, UINT index, char16_t* buffer, UINT count);
// The drop point in the client coordinates of the window that received the drop.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Frees the handle; a second call with the same handle does nothing.
void DragFinish(HDROP drop);

namespace detail {
HDROP CreateDrop(const std::vector<std::u16string>& paths, POINT clientPoint);
}  // namespace detail

}  // namespace wt
