/*
 * Registers and unregisters the standard window classes from one static table of ClassSpec rows.
 * Specs hands out the table and its row count, and both loops walk it in order.
 * RegisterStandardControls skips any name GetClassInfoExW already knows and registers the rest as
 * global classes. UnregisterStandardControls removes a class only when its registered window
 * procedure is the one in the table, so a class registered under the same name with another
 * procedure is left in place.
 */
#include "platform/user/StandardControls.h"

#include "platform/gdi/SysColors.h"
#include "platform/user/ControlConstants.h"
#include "platform/user/ControlSupport.h"
#include "platform/user/Cursor.h"
#include "platform/user/TreeViewConstants.h"
#include "platform/user/Window.h"

namespace wt {

namespace {

// One row of the class table; each field is copied into a WNDCLASSEXW field by
// RegisterStandardControls.
struct ClassSpec {
  const char16_t* name;
  WNDPROC proc;
  UINT style;
  int extra;
  UINT cursor;
  int background;  // system colour index + 1, 0 for none
};

}  // namespace

const ClassSpec* Specs(size_t* count);

void RegisterStandardControls() {
  size_t count = 0;
  const ClassSpec* specs = Specs(&count);
  for (size_t i = 0; i < count; ++i) {
    const ClassSpec& s = specs[i];
    WNDCLASSEXW existing;
    // An already registered name, whether from an earlier call or from other code, is kept as it
    // is, which is why a second call costs only the lookups.
    if (GetClassInfoExW(nullptr, s.name, &existing)) continue;
    WNDCLASSEXW wc;
    // CS_GLOBALCLASS is added to every row's own style bits.
    wc.style = s.style | CS_GLOBALCLASS;
    wc.lpfnWndProc = s.proc;
    wc.cbWndExtra = s.extra;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(s.cursor));
    // The colour index plus one is passed through as the brush value, so the dialog row's
    // COLOR_BTNFACE + 1 selects the button-face colour and 0 leaves the class with no background
    // brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(s.background));
    wc.lpszClassName = s.name;
    RegisterClassExW(&wc);
  }
}

void UnregisterStandardControls() {
  size_t count = 0;
  const ClassSpec* specs = Specs(&count);
  for (size_t i = 0; i < count; ++i) {
    WNDCLASSEXW existing;
    if (GetClassInfoExW(nullptr, specs[i].name, &existing) && existing.lpfnWndProc == specs[i].proc)
      UnregisterClassW(specs[i].name, nullptr);
  }
}

const ClassSpec* Specs(size_t* count) {
  // A function-local static array is built once, and its address stays valid for every later call
  // from either loop.
  static const ClassSpec specs[] = {
      {u"button", ButtonWindowProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, IDC_ARROW, 0},
      {u"static", StaticWindowProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, IDC_ARROW, 0},
      {u"edit", EditWindowProc, CS_DBLCLKS, kControlExtraBytes, IDC_IBEAM, 0},
      {u"listbox", ListBoxWindowProc, CS_DBLCLKS, kControlExtraBytes, IDC_ARROW, 0},
      {u"ComboLBox", ListBoxWindowProc, CS_DBLCLKS | CS_SAVEBITS | CS_DROPSHADOW, kControlExtraBytes, IDC_ARROW, 0},
      {u"combobox", ComboBoxWindowProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, IDC_ARROW, 0},
      {u"scrollbar", ScrollBarWindowProc, CS_DBLCLKS | CS_PARENTDC, kControlExtraBytes, IDC_ARROW, 0},
      {WC_TREEVIEWW, TreeViewWindowProc, CS_DBLCLKS, kControlExtraBytes, IDC_ARROW, 0},
      {u"#32770", DefDlgProcW, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW, COLOR_BTNFACE + 1},
      {u"#32768", PopupMenuWindowProc, CS_DBLCLKS | CS_SAVEBITS | CS_DROPSHADOW, kControlExtraBytes, IDC_ARROW, 0},
      {kHintWindowClass, HintWindowProc, CS_SAVEBITS | CS_DROPSHADOW, kControlExtraBytes, IDC_ARROW, 0},
  };
  *count = sizeof(specs) / sizeof(specs[0]);
  return specs;
}

}  // namespace wt
