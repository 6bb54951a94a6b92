// Window classes: registration, lookup by name or atom, and class data.

#include <algorithm>

#include "platform/user/Window.h"
#include "platform/user/WindowObject.h"

namespace wt {

namespace {

// Folds only ASCII a to z to upper case; every other code unit, non-ASCII letters included, is
// compared exactly as it is.
char16_t Fold(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
  return c;
}

// Case-insensitive equality under Fold; names of different lengths never match.
bool SameName(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Fold(a[i]) != Fold(b[i])) return false;
  }
  return true;
}

// "#32770" names an atom by number.
bool ParseAtomName(std::u16string_view name, ATOM* atom) {
  // Accepts "#" followed by one or more decimal digits and writes *atom only on success. The bound
  // is checked after each digit, so long digit strings can't overflow value: "#70000" fails at the
  // fifth digit (70000 > 0xFFFF), while "#12" yields 12.
  if (name.size() < 2 || name[0] != u'#') return false;
  unsigned value = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < u'0' || name[i] > u'9') return false;
    value = value * 10 + (name[i] - u'0');
    if (value > 0xFFFF) return false;
  }
  *atom = static_cast<ATOM>(value);
  return true;
}

}  // namespace

namespace detail {

// Integer atoms (IS_INTRESOURCE) and "#digits" strings both match by atom number, and other
// strings match registered names case-insensitively. The search is linear over the registration
// list and returns the first hit.
std::shared_ptr<WindowClass> FindClass(const char16_t* nameOrAtom) {
  if (!nameOrAtom) return nullptr;
  State& s = GetState();
  ATOM atom = 0;
  bool byAtom = IS_INTRESOURCE(nameOrAtom);
  if (byAtom) {
    atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(nameOrAtom));
  } else if (ParseAtomName(nameOrAtom, &atom)) {
    byAtom = true;
  }
  for (auto& c : s.classes) {
    if (byAtom ? c->atom == atom : SameName(c->name, nameOrAtom)) return c;
  }
  return nullptr;
}

}  // namespace detail

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  // A missing name or procedure, or a negative extra size, is refused with 0, and so is a name or
  // atom that is already registered.
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || wc->cbClsExtra < 0 || wc->cbWndExtra < 0) {
    return 0;
  }
  if (detail::FindClass(wc->lpszClassName)) return 0;
  detail::State& s = detail::GetState();
  auto c = std::make_shared<detail::WindowClass>();
  ATOM atom = 0;
  // An integer atom keeps its number and gets a "#digits" name so that name lookups also find it:
  // atom 123 becomes "#123". Zero never reaches this point, because a null name was refused above.
  if (IS_INTRESOURCE(wc->lpszClassName)) {
    atom = static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(wc->lpszClassName));
    c->name = u"#" + [&] {
      std::u16string digits;
      for (unsigned v = atom; v; v /= 10) digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
      return digits;
    }();
  } else {
    c->name = wc->lpszClassName;
    // A string in "#digits" form takes that number as its atom; any other name takes the next
    // counter value, which starts at 0xC000.
    if (!ParseAtomName(c->name, &atom)) atom = s.nextAtom++;
  }
  c->atom = atom;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->classExtra = wc->cbClsExtra;
  c->windowExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->iconSmall = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  // Class extra bytes round up to whole pointer-sized slots, all zeroed: with an 8-byte LONG_PTR,
  // 10 bytes give (10 + 7) / 8 = 2 slots.
  c->extra.assign((wc->cbClsExtra + sizeof(LONG_PTR) - 1) / sizeof(LONG_PTR), 0);
  s.classes.push_back(c);
  return atom;
}

BOOL UnregisterClassW(const char16_t* name, HINSTANCE) {
  auto c = detail::FindClass(name);
  // The instance is ignored, and a class that still has live windows stays registered.
  if (!c || c->windows > 0) return FALSE;
  auto& list = detail::GetState().classes;
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE, const char16_t* name, WNDCLASSEXW* wc) {
  auto c = detail::FindClass(name);
  if (!c || !wc) return FALSE;
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->classExtra;
  wc->cbWndExtra = c->windowExtra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hIconSm = c->iconSmall;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  // The returned name points into the class record's own string, so it stays usable only while
  // that record exists.
  wc->lpszClassName = c->name.c_str();
  return TRUE;
}

int GetClassNameW(HWND hwnd, char16_t* buffer, int maxCount) {
  detail::Window* w = detail::Find(hwnd);
  if (!w || !buffer || maxCount <= 0) return 0;
  // Truncates to maxCount - 1 units and always terminates: "Button" with maxCount 4 writes "But"
  // and returns 3.
  int n = std::min<int>(static_cast<int>(w->cls->name.size()), maxCount - 1);
  std::copy_n(w->cls->name.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

std::u16string GetClassNameString(HWND hwnd) {
  detail::Window* w = detail::Find(hwnd);
  return w ? w->cls->name : std::u16string();
}

ULONG_PTR GetClassLongPtrW(HWND hwnd, int index) {
  detail::Window* w = detail::Find(hwnd);
  if (!w) return 0;
  detail::WindowClass& c = *w->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM: return reinterpret_cast<ULONG_PTR>(c.iconSmall);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.windowExtra);
    case GCL_CBCLSEXTRA: return static_cast<ULONG_PTR>(c.classExtra);
    default:
      // Other indexes address the extra slots by byte offset. The offset must be non-negative, a
      // multiple of the pointer size and inside the slots: with two 8-byte slots, 8 reads slot 1,
      // while 4 or 16 read 0.
      if (index >= 0 && index % sizeof(LONG_PTR) == 0 &&
          static_cast<size_t>(index) / sizeof(LONG_PTR) < c.extra.size()) {
        return static_cast<ULONG_PTR>(c.extra[index / sizeof(LONG_PTR)]);
      }
      return 0;
  }
}

ULONG_PTR SetClassLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  detail::Window* w = detail::Find(hwnd);
  if (!w) return 0;
  // The previous value is read before any change so that it can be returned. Indexes without a
  // setter below, the two size entries included, fall through to the extra-slot check.
  ULONG_PTR old = GetClassLongPtrW(hwnd, index);
  detail::WindowClass& c = *w->cls;
  switch (index) {
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCLP_HICONSM: c.iconSmall = reinterpret_cast<HICON>(value); break;
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    default:
      if (index >= 0 && index % sizeof(LONG_PTR) == 0 &&
          static_cast<size_t>(index) / sizeof(LONG_PTR) < c.extra.size()) {
        c.extra[index / sizeof(LONG_PTR)] = value;
        break;
      }
      // An index that matches nothing returns 0 and changes nothing.
      return 0;
  }
  return old;
}

}  // namespace wt
