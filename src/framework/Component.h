#pragma once
// TComponent: the framework's component base class.
//
// Ownership: a component created with an owner is freed by that owner, the most recently created
// first; freeing a component removes it from its owner. Create owned components with Own<T>()
// (or `new T(owner)`), free them with Free() or leave them to their owner.
//
// References between components that may be freed independently are kept safe in two ways:
// FreeNotification() makes the referenced component send Notification(opRemove) before it goes,
// and ComponentRef<T> wraps that into a pointer that clears itself.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Object.h"
#include "framework/Set.h"

namespace wt {

enum TComponentStateItem : std::uint8_t {
  csLoading,      // being built from form data; cleared by Loaded
  csReading,      // its stored properties are being assigned
  csWriting,
  csDestroying,   // being freed
  csDesigning,    // shown in a designer; never set at run time
  csAncestor,
  csUpdating,
  csFixups,
  csFreeNotification,
  csInline,
  csDesignInstance,
};
using TComponentState = Set<TComponentStateItem>;

enum TOperation : std::uint8_t { opInsert, opRemove };

class TPersistent : public TObject {
 public:
  // Copies the settings of another object of a compatible class; EConvertError otherwise.
  virtual void Assign(const TPersistent* source);

 protected:
  virtual bool AssignTo(TPersistent* dest) const;
};

class ComponentRefBase;
class FormLoadScope;

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  // Frees the component: everybody who asked for notifications is told while the component is
  // still complete, then it is deleted. Free(nullptr) is allowed through the static form.
  void Free();
  static void Free(TComponent* component) {
    if (component) component->Free();
  }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;  // EListError when out of range
  int ComponentIndex() const;               // position in the owner's list, -1 without owner
  // The owned component with that name, compared without regard to ASCII case; nullptr if none.
  TComponent* FindComponent(std::u16string_view name) const;

  const std::u16string& Name() const { return name_; }
  // An identifier (letters, digits, "_", not starting with a digit) unique among the owner's
  // components, or empty; EComponentError otherwise.
  virtual void SetName(std::u16string_view name);

  std::intptr_t Tag() const { return tag_; }
  void SetTag(std::intptr_t tag) { tag_ = tag; }

  TComponentState ComponentState() const { return state_; }
  bool Loading() const { return state_.Contains(csLoading); }
  bool Destroying() const { return state_.Contains(csDestroying); }
  bool Designing() const { return state_.Contains(csDesigning); }
  // Design state for tests of design-time behaviour; also applied to owned components.
  void SetDesigning(bool designing, bool children = true);

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  void DestroyComponents();

  // Asks `component` to send Notification(component, opRemove) to this component before it is
  // freed (and the other way round). Idempotent.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Marks this component and its owned components as being destroyed.
  void MarkDestroying();

 protected:
  // Called with opInsert when a component gets this one's owner (or this one) as owner, and with
  // opRemove before a referenced component goes away. The base forwards to owned components and
  // clears ComponentRefs that point to a removed component; overrides must call it.
  virtual void Notification(TComponent* component, TOperation operation);
  // Called once the form data is complete; the base clears csLoading.
  virtual void Loaded();
  // Runs first when the component is freed with Free() (or by its owner), while it is still
  // complete: forms report OnDestroy here.
  virtual void BeforeDestroy() {}
  virtual void ValidateRename(TComponent* component, std::u16string_view current, std::u16string_view next);
  void SetComponentState(TComponentState state) { state_ = state; }
  void IncludeState(TComponentStateItem item) { state_.Include(item); }
  void ExcludeState(TComponentStateItem item) { state_.Exclude(item); }

 private:
  friend class ComponentRefBase;
  friend class FormLoadScope;

  // Everything that must happen while the dynamic type is still complete, run once.
  void BeforeDestruction();
  void SendFreeNotifications();
  void RemoveNotifyLink(TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> free_notifies_;
  std::vector<ComponentRefBase*> refs_;
  std::u16string name_;
  std::intptr_t tag_ = 0;
  TComponentState state_;
  bool before_destruction_done_ = false;
};

// Creates a component owned by `owner`: auto* finder = Own<TFileFinder>(this);
template <class T, class... A>
T* Own(TComponent* owner, A&&... args) {
  return new T(owner, std::forward<A>(args)...);
}

// Frees an unowned component held by a unique_ptr the framework way (notifications first).
struct ComponentDeleter {
  void operator()(TComponent* component) const { TComponent::Free(component); }
};
template <class T>
using ComponentPtr = std::unique_ptr<T, ComponentDeleter>;
template <class T, class... A>
ComponentPtr<T> MakeComponent(A&&... args) {
  return ComponentPtr<T>(new T(std::forward<A>(args)...));
}

class ComponentRefBase {
 public:
  ComponentRefBase(const ComponentRefBase&) = delete;
  ComponentRefBase& operator=(const ComponentRefBase&) = delete;

 protected:
  explicit ComponentRefBase(TComponent* holder);
  ~ComponentRefBase();
  void Reset(TComponent* target);
  TComponent* target_ = nullptr;

 private:
  friend class TComponent;
  TComponent* holder_;
};

// A reference from one component (the holder) to another that clears itself when the other is
// freed: the property `SStatusLabel` of the file finder is a ComponentRef<TsLabel>.
template <class T>
class ComponentRef : public ComponentRefBase {
 public:
  explicit ComponentRef(TComponent* holder) : ComponentRefBase(holder) {}
  ComponentRef& operator=(T* target) {
    Reset(target);
    return *this;
  }
  T* Get() const { return static_cast<T*>(static_cast<TComponent*>(target_)); }
  T* operator->() const { return Get(); }
  operator T*() const { return Get(); }
  explicit operator bool() const { return target_ != nullptr; }
};

}  // namespace wt
