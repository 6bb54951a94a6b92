/*
 * Chooses and builds the window adapter for a control from its adapter kind, using the kind
 * hierarchy to route whole families to one concrete class. Every adapter it creates gets the
 * dialog mode applied before it is returned to the caller, who owns it.
 */
#include "skin/frame/AdapterFactory.h"

#include "platform/user/Window.h"
#include "skin/frame/ButtonWnds.h"
#include "skin/frame/ComboBoxWnd.h"
#include "skin/frame/EditWnd.h"

namespace wt {

std::unique_ptr<TacMainWnd> MakeWindowAdapter(TacAdapterKind kind, HWND window, std::u16string_view section,
                                              TsSkinManager* manager, TacAdapterData* data, bool dialog_mode) {
  using K = TacAdapterKind;
  // Invalid handles and the windowless graphic item produce no adapter.
  if (!IsWindow(window) || kind == K::GraphItem) return nullptr;
  std::unique_ptr<TacMainWnd> adapter;
  if (kind == K::CheckBoxWnd) {
    adapter = std::make_unique<TacCheckBoxWnd>(window, section, manager, data);
  } else if (AdapterDerivesFrom(kind, K::BtnWnd)) {
    // Kinds derived from BtnWnd, such as BitBtnWnd, share TacBtnWnd and receive the kind so it can
    // tell them apart.
    adapter = std::make_unique<TacBtnWnd>(window, section, manager, data, kind);
  } else if (kind == K::TreeViewWnd) {
    // TreeViewWnd derives from EditWnd, so this exact test must come before the EditWnd family
    // test, or it would get TacEditWnd.
    adapter = std::make_unique<TacTreeViewWnd>(window, section, manager, data);
  } else if (AdapterDerivesFrom(kind, K::ComboBoxWnd)) {
    // ComboBoxWnd and WWComboBoxWnd both derive from EditWnd. Checking them first keeps them out
    // of the edit branch below.
    adapter = std::make_unique<TacComboBoxWnd>(window, section, manager, data, kind);
  } else if (AdapterDerivesFrom(kind, K::EditWnd)) {
    adapter = std::make_unique<TacEditWnd>(window, section, manager, data, kind);
  } else {
    // Statics, icons, panels and the rest keep their own painting in the skin's colours.
    adapter = std::make_unique<TacMainWnd>(window, 1, section, manager, data, kind);
  }
  adapter->SetDialogMode(dialog_mode);
  return adapter;
}

}  // namespace wt
