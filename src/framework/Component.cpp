/*
 * Implements the component tree: each component keeps the components it owns, frees them newest
 * first when it goes, and is taken out of its owner's list when freed. Free notifications are
 * two-way links, so either side hears opRemove before the other goes, and ComponentRefs registered
 * with their holder are cleared by the same Notification. Destruction runs BeforeDestruction once,
 * from Free or the destructor, before the owned components are freed.
 */
#include "framework/Component.h"

#include <algorithm>

#include "framework/Exceptions.h"
#include "framework/Format.h"
#include "framework/FormData.h"

namespace wt {

namespace {

bool IsIdentifier(std::u16string_view name) {
  if (name.empty()) return false;
  // Only ASCII letters and underscore count, so a name such as "1st" or one with accented letters
  // is rejected.
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
  if (!letter(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [&](char16_t c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

bool SameTextAscii(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i], y = b[i];
    // Only a–z are folded, so "Label1" matches "LABEL1" but non-ASCII letters must match exactly.
    if (x >= u'a' && x <= u'z') x = static_cast<char16_t>(x - 32);
    if (y >= u'a' && y <= u'z') y = static_cast<char16_t>(y - 32);
    if (x != y) return false;
  }
  return true;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

// ---- TPersistent

void TPersistent::Assign(const TPersistent* source) {
  // The copy succeeds only when the source's AssignTo returns true; a null source, or the base
  // AssignTo which declines, throws EConvertError.
  if (source && source->AssignTo(this)) return;
  throw EConvertError(Format(u"Cannot assign a %s to a %s",
                             {source ? source->ClassName() : std::u16string(u"nil"), ClassName()}));
}

bool TPersistent::AssignTo(TPersistent*) const { return false; }

// ---- TComponent

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  BeforeDestruction();
  DestroyComponents();
  // Refs living in this object were destroyed with the derived parts; any left are detached.
  for (ComponentRefBase* ref : refs_) ref->holder_ = nullptr;
}

void TComponent::Free() {
  BeforeDestruction();
  delete this;
}

void TComponent::BeforeDestruction() {
  // The flag makes the steps run once even though both Free and the destructor call this.
  if (before_destruction_done_) return;
  before_destruction_done_ = true;
  BeforeDestroy();
  MarkDestroying();
  SendFreeNotifications();
  // Removal from the owner comes last, after this component's own notifications have been sent.
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::MarkDestroying() {
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  // Already-marked components stop the walk; every owned component below is marked, so their
  // removals from this owner skip the opRemove notification.
  for (TComponent* c : components_) c->MarkDestroying();
}

void TComponent::SendFreeNotifications() {
  // Each partner is unlinked before it hears of us, so a handler that frees more components
  // never meets a stale entry.
  while (!free_notifies_.empty()) {
    TComponent* other = free_notifies_.back();
    free_notifies_.pop_back();
    other->RemoveNotifyLink(this);
    other->Notification(this, opRemove);
  }
}

void TComponent::RemoveNotifyLink(TComponent* component) { Erase(free_notifies_, component); }

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) throw EListError(ListIndexError(index));
  return components_[static_cast<size_t>(index)];
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  auto it = std::find(owner_->components_.begin(), owner_->components_.end(), this);
  return it == owner_->components_.end() ? -1 : static_cast<int>(it - owner_->components_.begin());
}

TComponent* TComponent::FindComponent(std::u16string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameTextAscii(c->name_, name)) return c;
  return nullptr;
}

void TComponent::ValidateRename(TComponent* component, std::u16string_view, std::u16string_view next) {
  if (next.empty()) return;
  // A clash counts only with another component, so renaming a component to a different case of its
  // own name passes.
  TComponent* existing = FindComponent(next);
  if (existing && existing != component)
    throw EComponentError(Format(u"A component named %s already exists", {next}));
}

void TComponent::SetName(std::u16string_view name) {
  if (name == name_) return;
  if (!name.empty() && !IsIdentifier(name))
    throw EComponentError(Format(u"\"%s\" is not a valid component name", {name}));
  // Checked before assigning, so on either exception the old name stays.
  if (owner_) owner_->ValidateRename(this, name_, name);
  name_ = std::u16string(name);
}

void TComponent::SetDesigning(bool designing, bool children) {
  state_.Assign(csDesigning, designing);
  if (children)
    for (TComponent* c : components_) c->SetDesigning(designing, true);
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->owner_ == this) return;
  // Validated before leaving the old owner, so a name clash throws with the component still where
  // it was.
  ValidateRename(component, u"", component->name_);
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
  if (state_.Contains(csDesigning)) component->SetDesigning(true);
  FormLoadScope::Adopt(this, component);
  Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component) {
  if (!component || component->owner_ != this) return;
  if (!state_.Contains(csDestroying)) {
    WeakRef<TComponent> self(this);
    Notification(component, opRemove);
    // The handler may have freed this owner; the weak reference then turns empty and the list is
    // left alone.
    if (!self) return;
  }
  Erase(components_, component);
  component->owner_ = nullptr;
}

void TComponent::DestroyComponents() {
  // The most recent first; each is taken out of the list before it is freed, so components freed
  // as a side effect (by a handler) are never freed twice.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    // Clearing owner_ first makes the child's own BeforeDestruction find no owner and skip
    // RemoveComponent.
    c->owner_ = nullptr;
    c->Free();
  }
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  // Links are stored on both sides without duplicates, so calling this twice changes nothing.
  if (std::find(free_notifies_.begin(), free_notifies_.end(), component) == free_notifies_.end())
    free_notifies_.push_back(component);
  if (std::find(component->free_notifies_.begin(), component->free_notifies_.end(), this) ==
      component->free_notifies_.end())
    component->free_notifies_.push_back(this);
  state_.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  RemoveNotifyLink(component);
  component->RemoveNotifyLink(this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component) {
    RemoveFreeNotification(component);
    for (ComponentRefBase* ref : refs_)
      if (ref->target_ == component) ref->target_ = nullptr;
  }
  // Owned components hear of insertions and removals among their siblings. The list may change
  // under a handler, so walk a snapshot of weak references.
  if (components_.empty()) return;
  // E.g. when a component is inserted, every owned component except the new one gets opInsert.
  std::vector<WeakRef<TComponent>> owned(components_.begin(), components_.end());
  for (auto& ref : owned)
    if (TComponent* c = ref.Get(); c && c != component) c->Notification(component, operation);
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

// ---- ComponentRefBase

ComponentRefBase::ComponentRefBase(TComponent* holder) : holder_(holder) {
  // The ref registers with its holder so the holder's opRemove can clear it and the holder's
  // destructor can detach it.
  if (holder_) holder_->refs_.push_back(this);
}

ComponentRefBase::~ComponentRefBase() {
  if (holder_) Erase(holder_->refs_, this);
}

void ComponentRefBase::Reset(TComponent* target) {
  if (target == target_) return;
  target_ = target;
  // The link is left in place for an old target: a later notification for it is harmless.
  if (target_ && holder_) holder_->FreeNotification(target_);
}

}  // namespace wt
