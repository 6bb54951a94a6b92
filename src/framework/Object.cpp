/*
 * Gives each framework object a lazily created shared life flag that its destructor clears, so
 * weak references can tell a destroyed object from a live one. It also builds the class name from
 * runtime type information and compares names without regard to ASCII case.
 */
#include "framework/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/kernel/Unicode.h"

namespace wt {

TObject::~TObject() {
  // The flag exists only if LifeFlag was called. Weak references share it and outlive this object,
  // so they read false instead of using freed memory.
  if (alive_) *alive_ = false;
}

std::shared_ptr<const bool> TObject::LifeFlag() const {
  // Created on first request only, so objects never referenced weakly carry no flag. The member is
  // mutable because this method is const.
  if (!alive_) alive_ = std::make_shared<bool>(true);
  return alive_;
}

std::u16string TObject::ClassName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  // Falls back to the mangled name when demangling fails.
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  // Drop namespaces ("wt::", "(anonymous namespace)::") but keep template arguments intact.
  size_t end = name.find('<');
  // The search for "::" stops before the first '<'. For "wt::TList<wt::TItem>" the '<' is at 9, so
  // cut is 2 and the name becomes "TList<wt::TItem>".
  size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
  if (cut != std::string::npos) name.erase(0, cut + 2);
  return Utf8ToUtf16(name);
}

bool TObject::ClassNameIs(std::u16string_view name) const {
  std::u16string own = ClassName();
  if (own.size() != name.size()) return false;
  for (size_t i = 0; i < own.size(); ++i) {
    char16_t a = own[i], b = name[i];
    // Subtracting 32 maps only ASCII lowercase to uppercase; every other character must match
    // exactly.
    if (a >= u'a' && a <= u'z') a = static_cast<char16_t>(a - 32);
    if (b >= u'a' && b <= u'z') b = static_cast<char16_t>(b - 32);
    if (a != b) return false;
  }
  return true;
}

}  // namespace wt
