/*
 * Answers which skin-control kind numbers fall into each behaviour set, and which skin section
 * name a kind takes when none is named. Each set is a list of inclusive ranges checked by
 * InRanges, and a single kind is written as a range whose two ends are equal.
 */
#include "skin/common/ControlKinds.h"

#include <initializer_list>

namespace wt {
namespace {

struct KindRange {
  int first;
  int last;
};

// True when kind lies in any range, both ends included: kind 84 matches {76, 84}, kind 85 does
// not.
bool InRanges(int kind, std::initializer_list<KindRange> ranges) {
  for (const KindRange& r : ranges) {
    if (kind >= r.first && kind <= r.last) return true;
  }
  return false;
}

}  // namespace

bool IsEditLikeKind(int kind) { return InRanges(kind, {{2, 18}, {41, 41}, {76, 84}, {96, 96}, {131, 140}}); }

bool IsContainerKind(int kind) { return InRanges(kind, {{19, 19}, {51, 74}, {110, 110}, {141, 161}}); }

bool IsKindWithoutGlow(int kind) {
  return InRanges(kind, {{51, 52}, {54, 54}, {56, 60}, {68, 68}, {73, 74}, {92, 94}, {110, 110}, {141, 141},
                         {143, 143}, {151, 151}, {161, 161}, {226, 226}});
}

// The tests run top to bottom and the first match wins. A kind in no list, such as 9, which
// IsEditLikeKind accepts, falls through to the owner's class name, while 227 gives "EDIT" though
// IsEditLikeKind rejects it.
std::u16string DefaultSectionOfKind(int kind, std::u16string_view owner_class_name) {
  auto is = [kind](std::initializer_list<KindRange> ranges) { return InRanges(kind, ranges); };
  if (is({{2, 8}, {10, 10}, {41, 41}, {76, 76}, {78, 78}, {83, 85}, {96, 96}, {131, 131}, {140, 140}, {227, 227}}))
    return u"EDIT";
  if (is({{11, 18}, {81, 82}})) return u"COMBOBOX";
  if (kind == 19) return u"BAR";
  if (kind == 20) return u"BARTITLE";
  if (is({{32, 32}, {152, 152}})) return u"CHECKBOX";
  if (kind == 33) return u"RADIOBUTTON";
  if (is({{51, 51}, {59, 59}, {68, 68}, {73, 73}})) return u"PANEL";
  if (is({{52, 52}, {58, 58}})) return u"PANEL_LOW";
  if (is({{53, 54}, {60, 60}})) return u"TOOLBAR";
  if (kind == 56) return u"DRAGBAR";
  if (kind == 57) return u"TABSHEET";
  if (is({{74, 74}, {226, 226}})) return u"GROUPBOX";
  if (kind == 75) return u"SPLITTER";
  if (is({{92, 92}, {95, 95}})) return u"SPEEDBUTTON";
  if (is({{93, 94}})) return u"BUTTON";
  if (kind == 98) return u"TOOLBUTTON";
  if (is({{141, 141}, {143, 143}})) return u"PAGECONTROL";
  if (kind == 151) return u"STATUSBAR";
  if (kind == 161) return u"GAUGE";
  if (kind == 165) return u"TRACKBAR";
  return std::u16string(owner_class_name);
}

}  // namespace wt
