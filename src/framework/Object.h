#pragma once
// TObject: the root of the framework's classes. It knows its class name (the C++ class name
// without namespaces, so "TForm1" for wt::TForm1 or app::TForm1) and hands out weak references
// that turn null when the object is destroyed. Framework code that calls out (events, handlers,
// notifications) and keeps working afterwards holds such a reference across the call, so that a
// handler may free the object it was called for.

#include <memory>
#include <string>

namespace wt {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject();

  virtual std::u16string ClassName() const;
  bool ClassNameIs(std::u16string_view name) const;  // ignores ASCII letter case

  // Shared with weak references; reads false once the destructor has run.
  std::shared_ptr<const bool> LifeFlag() const;

 private:
  mutable std::shared_ptr<bool> alive_;
};

// A pointer that knows when its object is gone. Single-threaded (the user-interface thread).
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  WeakRef(T* object) : object_(object), alive_(object ? object->LifeFlag() : nullptr) {}

  T* Get() const { return alive_ && *alive_ ? object_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  // True while the object lives; the same as bool, for code that reads better with a name.
  bool Alive() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }

 private:
  T* object_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

}  // namespace wt
