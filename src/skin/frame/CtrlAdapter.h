#pragma once
// TacCtrlAdapter: the part of a form's frame provider that dresses the standard controls on the
// form. Scan walks the form (or a container on it), and every control whose class name is in
// one of the skin manager's ThirdParty lists gets its own skin data and a window adapter of the
// TacMainWnd family; plain labels become transparent and take the skin's label colour.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skin/frame/MainWnd.h"

namespace wt {

class TComponent;
class TControl;
class TWinControl;
class TsSkinManager;

// The provider's OnSkinItem: may veto a control (CanBeAdded false) or change its section.
using TacSkinItemEvent = std::function<void(TComponent* item, bool& can_be_added, std::u16string& section)>;

struct TacAdapterItem {
  TControl* Control = nullptr;
  std::unique_ptr<TacAdapterData> ItemData;
  std::unique_ptr<TacMainWnd> Adapter;
  int Reserved = -1;
};

class TacCtrlAdapter {
 public:
  TacCtrlAdapter(TWinControl* form, TsSkinManager* manager);
  ~TacCtrlAdapter();
  TacCtrlAdapter(const TacCtrlAdapter&) = delete;
  TacCtrlAdapter& operator=(const TacCtrlAdapter&) = delete;

  std::u16string DefaultSection;
  TacSkinItemEvent OnSkinItem;

  TWinControl* Form() const { return form_; }
  int Count() const { return static_cast<int>(items_.size()); }
  TacAdapterItem* Item(int index);  // nullptr out of range
  int IndexOf(const TControl* control) const;

  bool IsSupported(TComponent* component) const;
  void AddControl(TComponent* component) { AddControlAs(component, DefaultSection); }
  void AddControlAs(TComponent* component, std::u16string_view section);
  void RemoveItem(int index);  // the last item takes the freed place
  // Sends to every dressed control whose adapter is still attached and which has a parent.
  void SendToAll(UINT msg, WPARAM wp, LPARAM lp);
  void Purge();  // drops the items whose adapter detached itself
  void Clear();
  // Dresses everything supported inside `container` (the form when nullptr).
  void Scan(TWinControl* container = nullptr);

 private:
  void ScanComponents(TComponent* owner);
  void ScanControls(TWinControl* parent);
  void DressSupported(TComponent* component);
  void DressLabel(TControl* label);
  bool MakeAdapter(TacAdapterItem& item);

  TWinControl* form_;
  TsSkinManager* manager_;
  std::vector<TacAdapterItem> items_;
};

}  // namespace wt
