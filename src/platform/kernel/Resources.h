#pragma once
// Binary resources carried inside the executable (the internal skin package, the form shadow
// templates, the edit glyphs). Each embedded file registers itself under a name before main()
// runs; code looks it up by that name without regard to letter case, as resource names are
// matched on the platform the program comes from ("acSHDA" finds "ACSHDA").
//
// Registration happens from static initialisers of the embedded objects (see tools/embed), so
// the table is built on first use and never freed; the bytes it points to are static data.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

// The bytes of the resource `name`, or an empty span when there is none.
std::span<const std::byte> FindResource(std::u16string_view name);

// Adds a resource. Returns false, and keeps the earlier one, when a resource of the same name
// (ignoring case) is already registered: two files under one name are a build mistake, and the
// first registered wins so that lookups do not depend on which object file ran last.
bool RegisterResource(std::u16string_view name, std::span<const std::byte> data);

// The names of all registered resources, in registration order (diagnostics and tests).
std::vector<std::u16string> ResourceNames();

// Used by generated code: registers in its constructor, so that a static object of this type in
// an object file adds the resource when the program starts.
class ResourceRegistration {
 public:
  ResourceRegistration(std::u16string_view name, const void* data, std::size_t size) {
    RegisterResource(name, {static_cast<const std::byte*>(data), size});
  }
};

}  // namespace wt
