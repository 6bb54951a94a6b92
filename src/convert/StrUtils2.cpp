/*
 * Matches names against "*" and "?" patterns in one left-to-right scan, with 1-based positions.
 * Each "*" is handled by searching for the segment that follows it, and the last segment is
 * anchored to the end of the name.
 */
#include "convert/StrUtils2.h"

#include "platform/kernel/Unicode.h"

namespace wt {

size_t WildcardPos(std::u16string_view segment, std::u16string_view text) {
  if (segment.find(u'?') == std::u16string_view::npos) {
    size_t pos = text.find(segment);
    // Shifts to 1-based: "bc" in "abcd" is found at 1 and returned as 2.
    return pos == std::u16string_view::npos ? 0 : pos + 1;
  }
  if (text.size() < segment.size()) return 0;
  for (size_t s = 0; s + segment.size() <= text.size(); ++s) {
    bool all = true;
    for (size_t k = 0; k < segment.size(); ++k) {
      if (segment[k] != text[s + k] && segment[k] != u'?') {
        all = false;
        break;
      }
    }
    if (all) return s + 1;
  }
  return 0;
}

size_t CutAtStar(std::u16string& segment) {
  size_t star = segment.find(u'*');
  if (star == std::u16string::npos) return 0;
  segment.resize(star);
  return star + 1;
}

bool WildcardMatch(std::u16string_view name_in, std::u16string_view pattern_in, bool ignore_case) {
  if (pattern_in == name_in) return true;
  std::u16string pattern(pattern_in);
  // Runs of stars collapse to one, so "a***b" becomes "a*b".
  for (size_t pos; (pos = pattern.find(u"**")) != std::u16string::npos;) pattern.erase(pos, 1);
  if (pattern == u"*") return true;

  std::u16string name(name_in);
  const size_t ln = name.size(), lp = pattern.size();
  if (ignore_case) {
    name = UpperCaseUnits(name);
    pattern = UpperCaseUnits(pattern);
  }
  // Positions are 1-based as in the rules; name[i - 1] is the i-th character.
  size_t i = 1, j = 1;
  do {
    if (i <= ln && j <= lp && (name[i - 1] == pattern[j - 1] || pattern[j - 1] == u'?')) {
      ++i;
      ++j;
    } else if (j <= lp && pattern[j - 1] == u'*') {
      std::u16string rest = pattern.substr(j);
      std::u16string segment = rest;
      if (CutAtStar(segment) == 0) {
        if (rest.empty()) return true;
        // The tail is anchored at the end of the whole name.
        if (ln < rest.size()) return false;
        for (size_t k = 0; k < rest.size(); ++k) {
          char16_t t = rest[rest.size() - 1 - k];
          if (t != u'?' && t != name[ln - 1 - k]) return false;
        }
        return true;
      }
      // For name "xxabyy" and pattern "*ab*", the segment is "ab" and j moves from 1 to 4, onto
      // the second star.
      j += segment.size() + 1;
      std::u16string_view remaining = i <= ln ? std::u16string_view(name).substr(i - 1) : std::u16string_view();
      size_t p = WildcardPos(segment, remaining);
      if (p == 0) return false;
      // p = 3 there, so i becomes 1 + 3 − 1 + 2 = 5, just past "ab".
      i = i + p - 1 + segment.size();
    } else {
      return false;
    }
  } while (i <= ln && j <= lp);
  if (i <= ln) return false;
  // A name used up with pattern left over still matches when the pattern ends in "*", as "ab" does
  // against "ab*".
  if (j <= lp) return pattern[lp - 1] == u'*';
  return true;
}

}  // namespace wt
