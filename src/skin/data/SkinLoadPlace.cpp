/*
 * Keeps per-thread state for one skin load: the place the loader last reached and the warnings it
 * gathered. ResetSkinLoadPlace starts a load, and TakeSkinLoadWarnings hands the warnings over,
 * leaving the list empty.
 */
#include "skin/data/SkinLoadPlace.h"

#include <utility>

namespace wt {
namespace {

thread_local SkinLoadPlace t_place;
thread_local std::vector<std::u16string> t_warnings;

}  // namespace

SkinLoadPlace& CurrentSkinLoadPlace() { return t_place; }

void ResetSkinLoadPlace() {
  t_place = {};
  t_warnings.clear();
}

std::u16string DescribeSkinLoadPlace(const SkinLoadPlace& place) {
  // A member takes precedence over a section and key.
  if (!place.member.empty()) return u"member \"" + place.member + u"\"";
  if (place.section.empty()) return {};
  return u"\"Options.dat\", section [" + place.section + u"], key " + place.key;
}

void AddSkinLoadWarning(std::u16string text) { t_warnings.push_back(std::move(text)); }

std::vector<std::u16string> TakeSkinLoadWarnings() { return std::exchange(t_warnings, {}); }

}  // namespace wt
