#pragma once
// Events: method-pointer-like callables that may be unassigned; calling an unassigned event does
// nothing. An event is assigned a lambda, a free function, or an object with one of its methods:
//
//   button->OnClick = {this, &TForm1::btnConvertClick};
//   finder->OnFileFound = [&](TObject*, const std::u16string& dir, const TSearchRec& rec, bool& stop) {...};
//   if (OnClose.Assigned()) OnClose(this, action);
//
// Parameters passed by reference (Stop, CanBeAdded, Action) let the handler answer.
// Two safety rules hold: an event bound to a framework object (TObject) reads unassigned once
// that object is destroyed, and a handler may reassign or clear the very event that is running.

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/Object.h"

namespace wt {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(std::nullptr_t) {}

  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Event> && std::is_invocable_v<F&, Args...> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t>)
  Event(F&& f) : fn_(std::make_shared<const Handler>(std::forward<F>(f))) {}

  // An object's method. For framework objects the binding dies with the object.
  template <class C, class M>
    requires std::is_member_function_pointer_v<M>
  Event(C* object, M method) {
    if (!object || !method) return;
    if constexpr (std::is_base_of_v<TObject, C>) {
      target_ = object->LifeFlag();
    }
    fn_ = std::make_shared<const Handler>(
        [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
    object_ = object;
  }

  bool Assigned() const { return fn_ && (!target_ || *target_); }
  explicit operator bool() const { return Assigned(); }
  void Clear() { *this = Event(); }

  // The object a method event was bound to (nullptr for lambdas and when it is gone).
  const void* Target() const { return Assigned() ? object_ : nullptr; }

  void operator()(Args... args) const {
    if (!Assigned()) return;
    std::shared_ptr<const Handler> keep = fn_;  // survives reassignment inside the handler
    (*keep)(std::forward<Args>(args)...);
  }

 private:
  std::shared_ptr<const Handler> fn_;
  std::shared_ptr<const bool> target_;
  const void* object_ = nullptr;
};

using TNotifyEvent = Event<TObject*>;

}  // namespace wt
