// Standard cursors and the current cursor.

#include "platform/user/Cursor.h"

#include "platform/user/WindowHost.h"

namespace wt {

namespace {

constexpr UINT kShapes[] = {IDC_ARROW,  IDC_IBEAM,   IDC_WAIT,    IDC_CROSS,   IDC_UPARROW,
                            IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL,
                            IDC_NO,     IDC_HAND,    IDC_APPSTARTING, IDC_HELP};

// A standard cursor's handle is an address inside this table, so it is unique and stable.
struct CursorTable {
  // One byte per shape, so the address of slots[i] identifies kShapes[i] and the index comes back
  // as a pointer difference.
  char slots[sizeof(kShapes) / sizeof(kShapes[0])] = {};
};
CursorTable table;

HCURSOR current = nullptr;
int showCount = 0;

}  // namespace

HCURSOR LoadCursorW(HINSTANCE instance, const char16_t* name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
  for (size_t i = 0; i < sizeof(kShapes) / sizeof(kShapes[0]); ++i) {
    // For example, IDC_IBEAM at index 1 yields &table.slots[1].
    if (kShapes[i] == id) return reinterpret_cast<HCURSOR>(&table.slots[i]);
  }
  return nullptr;
}

UINT GetCursorShapeId(HCURSOR cursor) {
  auto* p = reinterpret_cast<const char*>(cursor);
  // The range check turns null, and any handle not made by LoadCursorW, into 0.
  if (p < table.slots || p >= table.slots + sizeof(table.slots)) return 0;
  return kShapes[p - table.slots];
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR previous = current;
  // The host hears of SetCursor only when the cursor actually changes.
  if (cursor != current) {
    current = cursor;
    GetWindowHost().CursorChanged(cursor);
  }
  return previous;
}

HCURSOR GetCursor() { return current; }

int ShowCursor(BOOL show) {
  showCount += show ? 1 : -1;
  // showCount starts at 0, so one ShowCursor(FALSE) makes it -1 and the host gets nullptr. The
  // host is told on every call, even when nothing visible changes.
  GetWindowHost().CursorChanged(showCount >= 0 ? current : nullptr);
  return showCount;
}

}  // namespace wt
