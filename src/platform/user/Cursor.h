#pragma once
// Cursors: the standard shapes by id (LoadCursorW with a null instance) and the current cursor,
// which the screen shows. Cursor handles of standard shapes are shared and never freed.

#include "platform/user/UserConstants.h"
#include "platform/user/UserTypes.h"

namespace wt {

// nullptr for an unknown id or a named resource (no cursor resources exist).
HCURSOR LoadCursorW(HINSTANCE instance, const char16_t* name);
HCURSOR SetCursor(HCURSOR cursor);  // returns the previous cursor; nullptr hides it
HCURSOR GetCursor();
int ShowCursor(BOOL show);  // display counter; the cursor shows while it is >= 0

// For presenters: the IDC_* shape of a cursor handle, 0 for none.
UINT GetCursorShapeId(HCURSOR cursor);

}  // namespace wt
