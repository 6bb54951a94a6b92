#pragma once
// Makes the window adapter of a kind for a window: the painting adapters where the family has
// one, the base adapter (skin commands, hook, text) for the others.

#include <memory>
#include <string_view>

#include "skin/frame/MainWnd.h"

namespace wt {

std::unique_ptr<TacMainWnd> MakeWindowAdapter(TacAdapterKind kind, HWND window, std::u16string_view section,
                                              TsSkinManager* manager, TacAdapterData* data = nullptr,
                                              bool dialog_mode = false);

}  // namespace wt
