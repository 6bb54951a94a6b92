#pragma once
// A set of enumeration values, as the component properties use them (ComponentState,
// ControlStyle, BorderIcons, Anchors, ...). Values must lie in 0..63.

#include <cstdint>
#include <initializer_list>

namespace wt {

template <class E>
class Set {
 public:
  constexpr Set() = default;
  constexpr Set(std::initializer_list<E> items) {
    for (E e : items) bits_ |= Bit(e);
  }

  constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr Set& Include(E e) { bits_ |= Bit(e); return *this; }
  constexpr Set& Exclude(E e) { bits_ &= ~Bit(e); return *this; }
  constexpr Set& Assign(E e, bool on) { return on ? Include(e) : Exclude(e); }

  // Union, difference and intersection, as in the property language of the designers.
  friend constexpr Set operator+(Set a, Set b) { a.bits_ |= b.bits_; return a; }
  friend constexpr Set operator-(Set a, Set b) { a.bits_ &= ~b.bits_; return a; }
  friend constexpr Set operator*(Set a, Set b) { a.bits_ &= b.bits_; return a; }
  constexpr Set& operator+=(Set b) { bits_ |= b.bits_; return *this; }
  constexpr Set& operator-=(Set b) { bits_ &= ~b.bits_; return *this; }
  friend constexpr bool operator==(Set a, Set b) = default;

  constexpr std::uint64_t Bits() const { return bits_; }
  static constexpr Set FromBits(std::uint64_t bits) { Set s; s.bits_ = bits; return s; }

 private:
  static constexpr std::uint64_t Bit(E e) { return std::uint64_t{1} << static_cast<unsigned>(e); }
  std::uint64_t bits_ = 0;
};

}  // namespace wt
