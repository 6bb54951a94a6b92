#pragma once
// Which adapter of the TacMainWnd family dresses a child window of a foreign dialog, chosen by
// its class name (compared without regard to letter case) and its styles, and with which skin
// section. Classes not in the table keep their own look.

#include <optional>
#include <string_view>

#include "platform/user/UserTypes.h"
#include "skin/frame/AdapterFamily.h"

namespace wt {

struct DialogChildAdapter {
  TacAdapterKind kind;
  std::u16string_view section;
  bool dialog_mode = false;  // the adapter runs in dialog mode (edits, lists, combo boxes, views)
};

// `visible` matters for edits only (a hidden edit is left alone).
std::optional<DialogChildAdapter> ChooseDialogChildAdapter(std::u16string_view class_name, DWORD style, DWORD ex_style,
                                                           bool visible = true);

}  // namespace wt
