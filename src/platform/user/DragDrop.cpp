// Drop handles.

#include "platform/user/DragDrop.h"

#include <algorithm>
#include <map>

#include "platform/user/UserConstants.h"
#include "platform/user/Window.h"

namespace wt {

namespace {

struct Drop {
  std::vector<std::u16string> paths;
  POINT point{};
};

// The map is created on first use and never deleted, so drop handles stay findable for the whole
// run.
std::map<std::uintptr_t, Drop>& Drops() {
  static auto* drops = new std::map<std::uintptr_t, Drop>;
  return *drops;
}

// Each CreateDrop adds 4 before using the value, so the first handle is 0xD004. Handles are never
// reused, even after DragFinish.
std::uintptr_t nextDrop = 0xD000;

Drop* FindDrop(HDROP h) {
  auto it = Drops().find(reinterpret_cast<std::uintptr_t>(h));
  return it == Drops().end() ? nullptr : &it->second;
}

}  // namespace

namespace detail {
HDROP CreateDrop(const std::vector<std::u16string>& paths, POINT clientPoint) {
  nextDrop += 4;
  Drops()[nextDrop] = Drop{paths, clientPoint};
  return reinterpret_cast<HDROP>(nextDrop);
}
}  // namespace detail

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  LONG_PTR ex = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  if (!IsWindow(hwnd)) return;
  // Only WS_EX_ACCEPTFILES is set or cleared; the other extended style bits are kept.
  ex = accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES));
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, ex);
}

UINT DragQueryFileW(HDROP drop, UINT index, char16_t* buffer, UINT count) {
  Drop* d = FindDrop(drop);
  if (!d) return 0;
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(d->paths.size());
  if (index >= d->paths.size()) return 0;
  const std::u16string& p = d->paths[index];
  if (!buffer) return static_cast<UINT>(p.size());
  if (count == 0) return 0;
  // One unit is kept for the NUL. For a 10-character path and count 5, four characters are copied,
  // the NUL goes into buffer[4], and 4 is returned.
  UINT n = std::min<UINT>(static_cast<UINT>(p.size()), count - 1);
  std::copy_n(p.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  Drop* d = FindDrop(drop);
  if (!d || !point) return FALSE;
  *point = d->point;
  return TRUE;
}

// Erasing by key does nothing for an unknown handle.
void DragFinish(HDROP drop) { Drops().erase(reinterpret_cast<std::uintptr_t>(drop)); }

}  // namespace wt
