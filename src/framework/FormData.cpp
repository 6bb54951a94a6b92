/*
 * Runs the load scopes. A thread-local pointer names the innermost open FormLoadScope, and nested
 * scopes chain through outer_. A component joins a scope when it is created for an owner that is
 * reading, and it gains csLoading and csReading. The destructor clears these states and calls
 * Loaded on the components in join order. Weak references let it skip components freed in between.
 */
#include "framework/FormData.h"

#include "platform/kernel/Resources.h"

#include <exception>

namespace wt {

namespace {
thread_local FormLoadScope* innermost = nullptr;
}

FormLoadScope::FormLoadScope(TComponent* root)
    : outer_(innermost), exceptions_at_start_(std::uncaught_exceptions()) {
  innermost = this;
  if (root) Join(root);
}

void FormLoadScope::Join(TComponent* component) {
  component->IncludeState(csLoading);
  component->IncludeState(csReading);
  loaded_.emplace_back(component);
}

void FormLoadScope::Adopt(TComponent* owner, TComponent* component) {
  // Components are adopted only while a scope is open on this thread and their owner is still
  // reading.
  if (!innermost || !owner->ComponentState().Contains(csReading)) return;
  innermost->Join(component);
}

FormLoadScope::~FormLoadScope() noexcept(false) {
  innermost = outer_;
  // csReading is cleared on every component first, so no component is still reading when any
  // Loaded runs.
  for (auto& ref : loaded_)
    if (TComponent* c = ref.Get()) c->ExcludeState(csReading);
  if (std::uncaught_exceptions() > exceptions_at_start_) {
    for (auto& ref : loaded_)
      if (TComponent* c = ref.Get()) c->ExcludeState(csLoading);
    return;
  }
  // Loaded may raise; the rest still leave the loading state, and the first error goes on.
  std::exception_ptr first_error;
  for (auto& ref : loaded_) {
    TComponent* c = ref.Get();
    if (!c) continue;
    try {
      c->Loaded();
    } catch (...) {
      if (!first_error) first_error = std::current_exception();
    }
    // The reference is read again because Loaded may free the component.
    if (TComponent* still = ref.Get()) still->ExcludeState(csLoading);
  }
  if (first_error) std::rethrow_exception(first_error);
}

void LoadFormData(TComponent* root, const std::function<void()>& build) {
  FormLoadScope scope(root);
  build();
}

std::span<const std::uint8_t> FindFormResource(std::u16string_view name) {
  std::span<const std::byte> bytes = FindResource(name);
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

}  // namespace wt
