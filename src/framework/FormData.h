#pragma once
// Building a form from its stored data. The form's constructor assigns the stored properties in
// their stored order inside a load scope: while the scope is open the form and every component
// created for it carry csLoading and csReading, so a property setter can tell loading from a
// change at run time ("assigning SkinName loads the skin, telling the windows waits for
// Loaded"). When the scope closes, csReading is cleared everywhere and Loaded is called on the
// root and then on every component created inside, in creation order.
//
//   TForm1::TForm1(TComponent* owner) : TForm(owner) {
//     LoadFormData(this, [&] { SetCaption(u"..."); sSkinManager = Own<TsSkinManager>(this); ... });
//   }
//
// If the build raises an error, the states are cleared, Loaded is not called and the error goes
// on to the caller. Components freed during the build are skipped.

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/Component.h"

namespace wt {

class FormLoadScope {
 public:
  explicit FormLoadScope(TComponent* root);
  ~FormLoadScope() noexcept(false);  // raises the first error of a Loaded, never during unwinding
  FormLoadScope(const FormLoadScope&) = delete;
  FormLoadScope& operator=(const FormLoadScope&) = delete;

  // Called by TComponent when `component` gets `owner` as its owner: a component created for a
  // loading owner joins the innermost open scope.
  static void Adopt(TComponent* owner, TComponent* component);

 private:
  void Join(TComponent* component);

  std::vector<WeakRef<TComponent>> loaded_;
  FormLoadScope* outer_;
  int exceptions_at_start_;
};

void LoadFormData(TComponent* root, const std::function<void()>& build);

// The stored binary data of a form or component (such as the internal skin package), looked up
// among the resources embedded in the executable by name without regard to case; empty when
// there is none.
std::span<const std::uint8_t> FindFormResource(std::u16string_view name);

}  // namespace wt
