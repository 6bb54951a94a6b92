/*
 * Keeps one item per dressed control, each owning its skin data and the window adapter built from
 * it. Scan first purges items whose adapter detached, then walks the root's owned components and,
 * recursively, its child controls. Supported windowed controls go through AddControlAs and
 * MakeAdapter, while labels are only recoloured. OnSkinItem is asked before a control is added and
 * may veto it or replace its section. Items are kept unordered, because a removal moves the last
 * item into the freed slot.
 */
#include "skin/frame/CtrlAdapter.h"

#include "framework/StdCtrls.h"
#include "framework/WinControl.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "skin/data/SkinCommands.h"
#include "skin/data/SkinManager.h"
#include "skin/frame/AdapterFactory.h"
#include "skin/frame/AdapterFamily.h"

namespace wt {
namespace {

constexpr std::intptr_t kEngineTag = -98;
constexpr std::intptr_t kKeepLookTag = 98;
// Scan sets this for its whole run, and a Scan that starts while it is set, from any adapter in
// the process, returns without doing anything.
bool g_scanning = false;  // one scan at a time in the whole process

// A control counts as skinned only when it has a handle and answers the skin's IsSkinnedQuery
// command with exactly 1; any other reply counts as not skinned.
bool IsSkinned(TWinControl* control) {
  return control->HandleAllocated() &&
         SendMessageW(control->Handle(), SkinCommand, MakeSkinCommandParam(SkinCode::IsSkinnedQuery), 0) == 1;
}

// A label whose class name does not begin with "Ts"; rfind at position 0 only tests the prefix.
bool IsPlainLabel(TComponent* c) {
  auto* label = dynamic_cast<TCustomLabel*>(c);
  return label != nullptr && label->ClassName().rfind(u"Ts", 0) != 0;
}

}  // namespace

TacCtrlAdapter::TacCtrlAdapter(TWinControl* form, TsSkinManager* manager) : form_(form), manager_(manager) {}

TacCtrlAdapter::~TacCtrlAdapter() { Clear(); }

TacAdapterItem* TacCtrlAdapter::Item(int index) {
  return index >= 0 && index < Count() ? &items_[static_cast<size_t>(index)] : nullptr;
}

int TacCtrlAdapter::IndexOf(const TControl* control) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].Control == control) return i;
  return -1;
}

// Windowed controls need a handle, no skin of their own and a class name in a ThirdParty list;
// OnSkinItem is not asked for them here but later, in AddControlAs. Labels need a listed class
// name and may be vetoed by OnSkinItem, whose section is thrown away.
bool TacCtrlAdapter::IsSupported(TComponent* component) const {
  if (component == nullptr || manager_ == nullptr || component->Tag() == kEngineTag) return false;
  if (auto* windowed = dynamic_cast<TWinControl*>(component)) {
    if (!windowed->HandleAllocated() || IsSkinned(windowed)) return false;
    return FindThirdPartyList(*manager_, windowed->ClassName()) >= 0;
  }
  if (dynamic_cast<TCustomLabel*>(component) == nullptr) return false;
  if (FindThirdPartyList(*manager_, component->ClassName()) < 0) return false;
  bool can = true;
  std::u16string section;
  if (OnSkinItem) OnSkinItem(component, can, section);
  return can;
}

void TacCtrlAdapter::AddControlAs(TComponent* component, std::u16string_view section) {
  auto* control = dynamic_cast<TWinControl*>(component);
  if (control == nullptr || control->Tag() == kEngineTag || control->Parent() == nullptr || IsSkinned(control)) return;
  bool can = true;
  // Starts from the caller's section so OnSkinItem can read and replace it; an empty result lets
  // MakeAdapter use the adapter kind's default.
  std::u16string chosen(section);
  if (OnSkinItem) OnSkinItem(component, can, chosen);
  if (!can) return;
  // A control already held reuses its item, so adding it twice keeps one entry and only updates
  // the section.
  int index = IndexOf(control);
  if (index < 0) {
    items_.push_back(TacAdapterItem{});
    index = Count() - 1;
    items_.back().Control = control;
    // The data lives on the heap so the pointer handed to the adapter stays valid when items_
    // grows and moves its items.
    items_.back().ItemData = std::make_unique<TacAdapterData>();
  }
  TacAdapterItem& item = items_[static_cast<size_t>(index)];
  item.ItemData->SkinSection = chosen;
  // An adapter that detached itself is dropped so a fresh one is built; if building fails the item
  // is removed, and after RemoveItem this index may name a different item.
  if (item.Adapter && !item.Adapter->Attached()) item.Adapter.reset();
  if (!item.Adapter && !MakeAdapter(item)) RemoveItem(index);
}

bool TacCtrlAdapter::MakeAdapter(TacAdapterItem& item) {
  auto* control = dynamic_cast<TWinControl*>(item.Control);
  if (control == nullptr || !control->HandleAllocated() || control->Parent() == nullptr) return false;
  int list = FindThirdPartyList(*manager_, control->ClassName());
  if (list < 0) return false;
  item.ItemData->OwnerControl = control;
  ThirdPartyAdapter kind = ThirdPartyAdapterFor(list);
  // An empty section, as Scan passes or OnSkinItem may leave, takes the kind's default.
  if (item.ItemData->SkinSection.empty()) item.ItemData->SkinSection = kind.default_section;
  item.Adapter = MakeWindowAdapter(kind.kind, control->Handle(), item.ItemData->SkinSection, manager_,
                                   item.ItemData.get());
  // Repaints the control so it shows in the skin at once.
  if (item.Adapter) control->Invalidate();
  return item.Adapter != nullptr;
}

void TacCtrlAdapter::RemoveItem(int index) {
  if (index < 0 || index >= Count()) return;
  // Swapping with the last item makes removal constant time, but the last item's index becomes
  // `index`, so indices must not be kept across a removal.
  if (index != Count() - 1) std::swap(items_[static_cast<size_t>(index)], items_.back());
  items_.pop_back();
}

void TacCtrlAdapter::SendToAll(UINT msg, WPARAM wp, LPARAM lp) {
  for (int i = 0; i < Count(); ++i) {
    TacAdapterItem& item = items_[static_cast<size_t>(i)];
    auto* control = dynamic_cast<TWinControl*>(item.Control);
    // SendMessageW is synchronous, so each adapter has handled the message before the next one is
    // sent.
    if (item.Adapter && item.Adapter->Attached() && control != nullptr && control->Parent() != nullptr)
      SendMessageW(item.Adapter->WndHandle(), msg, wp, lp);
  }
}

void TacCtrlAdapter::Purge() {
  // Walks backwards because RemoveItem moves the last item into slot i, and that item has already
  // been checked.
  for (int i = Count() - 1; i >= 0; --i) {
    TacAdapterItem& item = items_[static_cast<size_t>(i)];
    if (!item.Adapter || !item.Adapter->Attached()) RemoveItem(i);
  }
}

void TacCtrlAdapter::Clear() {
  // All adapters go first, newest first, so none outlives the ItemData it was given.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) it->Adapter.reset();
  items_.clear();
}

void TacCtrlAdapter::DressLabel(TControl* control) {
  auto* label = dynamic_cast<TCustomLabel*>(control);
  // Labels tagged kKeepLookTag keep their own look; others show the parent through and take the
  // manager's global font colour.
  if (label == nullptr || label->Tag() == kKeepLookTag) return;
  label->SetTransparent(true);
  label->Font().SetColor(static_cast<TColor>(manager_->GlobalFontColor()));
}

void TacCtrlAdapter::Scan(TWinControl* container) {
  // Does nothing unless the manager's rules include srThirdParty; Purge runs first so controls
  // with a detached adapter are rebuilt rather than kept.
  if (manager_ == nullptr || !manager_->SkinningRules().Contains(srThirdParty) || g_scanning) return;
  g_scanning = true;
  Purge();
  TWinControl* root = container != nullptr ? container : form_;
  if (root != nullptr) {
    ScanComponents(root);
    ScanControls(root);
  }
  g_scanning = false;
}

void TacCtrlAdapter::DressSupported(TComponent* c) {
  // Scan adds with an empty section, not with DefaultSection as AddControl does.
  if (dynamic_cast<TWinControl*>(c) != nullptr) AddControlAs(c, u"");
  else if (IsPlainLabel(c)) DressLabel(static_cast<TControl*>(c));
}

void TacCtrlAdapter::ScanComponents(TComponent* owner) {
  // Only components owned directly by `owner`; nested ones are reached through ScanControls.
  for (int i = 0; i < owner->ComponentCount(); ++i)
    if (TComponent* c = owner->Components(i); IsSupported(c)) DressSupported(c);
}

void TacCtrlAdapter::ScanControls(TWinControl* parent) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* c = parent->Controls(i);
    // A control met both here and in ScanComponents stays a single item, since AddControlAs finds
    // it by IndexOf.
    if (IsSupported(c)) DressSupported(c);
    else if (c->ClassName() == u"TLabel" && c->Tag() != kEngineTag) DressLabel(c);  // any plain label
    auto* windowed = dynamic_cast<TWinControl*>(c);
    // Recurses only into windowed children that have a handle and a parent.
    if (windowed != nullptr && windowed->HandleAllocated() && windowed->Parent() != nullptr) ScanControls(windowed);
  }
}

}  // namespace wt
