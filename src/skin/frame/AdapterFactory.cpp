#include "skin/frame/AdapterFactory.h"

#include "platform/user/Window.h"

namespace wt {

std::unique_ptr<TacMainWnd> MakeWindowAdapter(TacAdapterKind kind, HWND window, std::u16string_view section,
                                              TsSkinManager* manager, TacAdapterData* data, bool dialog_mode) {
  if (!IsWindow(window) || kind == TacAdapterKind::GraphItem) return nullptr;
  std::unique_ptr<TacMainWnd> adapter = std::make_unique<TacMainWnd>(window, 1, section, manager, data, kind);
  adapter->SetDialogMode(dialog_mode);
  return adapter;
}

}  // namespace wt
