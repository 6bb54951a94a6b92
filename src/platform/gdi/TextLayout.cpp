#include "platform/gdi/TextLayout.h"

#include <algorithm>

#include "platform/gdi/Text.h"

namespace wt::gdi {
namespace {

constexpr std::u16string_view kEllipsis = u"...";

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; }

// Characters of scripts written without spaces, where a line may break between any two.
bool IsIdeographic(char16_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0xD840 && c <= 0xD87F);
}

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int Pixels(long long v) { return static_cast<int>((v + 32) >> 6); }
// Whole pixels that hold a 26.6 width: a rectangle this wide fits the text.
int CeilPixels(long long v) { return static_cast<int>((v + 63) >> 6); }

// A line of a paragraph: [begin, end) of the text and, for wrapped lines, the 26.6 width the
// wrapping measured it with (what must fit the rectangle for the same line to come out again).
struct LineRange {
  size_t begin = 0;
  size_t end = 0;
  long long extent = -1;
};

struct Prefixed {
  std::u16string text;
  int underline = -1;
};

// "&x" marks x for underlining, "&&" is a literal "&", a final lone "&" disappears.
Prefixed StripPrefixes(std::u16string_view in) {
  Prefixed out;
  out.text.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != u'&') {
      out.text.push_back(in[i]);
      continue;
    }
    if (i + 1 >= in.size()) break;
    ++i;
    if (in[i] != u'&' && out.underline < 0) out.underline = static_cast<int>(out.text.size());
    out.text.push_back(in[i]);
  }
  return out;
}

class Layout {
 public:
  Layout(const TextLayoutOptions& o, const MeasureFn& m) : o_(o), measure_(m) {}

  // 26.6 advances of each unit of s, tabs measured as spaces (their width is set by position).
  std::vector<int> Advances(std::u16string_view s) const {
    std::u16string copy(s);
    for (char16_t& c : copy) if (c == u'\t') c = u' ';
    std::vector<int> adv;
    measure_(copy, &adv);
    adv.resize(s.size(), 0);
    return adv;
  }

  int NextTab(long long x) const {
    const long long tab = static_cast<long long>(o_.tab_width) * 64;
    return static_cast<int>((x / tab + 1) * tab);
  }

  bool ExpandTabs() const { return (o_.format & DT_EXPANDTABS) && o_.tab_width > 0; }

  // Width in 26.6 of s[from, to) laid out from x = 0 (tabs jump to stops).
  long long Width(std::u16string_view s, const std::vector<int>& adv, size_t from, size_t to) const {
    long long x = 0;
    for (size_t i = from; i < to; ++i) x = (s[i] == u'\t' && ExpandTabs()) ? NextTab(x) : x + adv[i];
    return x;
  }

  int LineWidth(std::u16string_view s) const {
    std::vector<int> adv = Advances(s);
    return Pixels(Width(s, adv, 0, s.size()));
  }

  bool CanBreakBefore(std::u16string_view s, size_t i) const {
    if (i == 0 || i >= s.size() || IsLowSurrogate(s[i])) return false;
    if (IsSpace(s[i - 1]) && !IsSpace(s[i])) return true;
    if (s[i - 1] == u'-' && !IsSpace(s[i])) return true;
    if (!(o_.format & DT_NOFULLWIDTHCHARBREAK) && (IsIdeographic(s[i]) || IsIdeographic(s[i - 1])))
      return !IsSpace(s[i]);
    return false;
  }

  // Splits one paragraph (no line breaks inside) into lines no wider than the rectangle where
  // the words allow; adds [start, end) pairs of `s`.
  void Wrap(std::u16string_view s, size_t begin, size_t end, std::vector<LineRange>* out) const {
    const long long limit = static_cast<long long>(std::max(o_.width, 0)) * 64;
    std::vector<int> adv = Advances(s);
    size_t pos = begin;
    if (begin == end) {
      out->push_back(LineRange{begin, end, 0});
      return;
    }
    while (pos < end) {
      long long x = 0, content_x = 0, fit_extent = 0;
      size_t fit_end = 0, fit_next = 0;
      bool have_fit = false;
      size_t i = pos;
      for (; i < end; ++i) {
        if (i > pos && CanBreakBefore(s, i)) {
          if (content_x > limit) break;
          size_t e = i;
          while (e > pos && IsSpace(s[e - 1])) --e;
          fit_end = e;
          fit_next = i;
          fit_extent = content_x;
          have_fit = true;
        }
        x = (s[i] == u'\t' && ExpandTabs()) ? NextTab(x) : x + adv[i];
        if (!IsSpace(s[i])) content_x = x;
      }
      if (i == end && content_x <= limit) {
        size_t e = end;
        while (e > pos && IsSpace(s[e - 1])) --e;
        out->push_back(LineRange{pos, e, content_x});
        return;
      }
      if (have_fit) {
        out->push_back(LineRange{pos, fit_end, fit_extent});
        pos = fit_next;
        continue;
      }
      // The first word alone is wider than the line.
      size_t cut;
      if (o_.format & DT_EDITCONTROL) {
        // Break inside the word: as many units as fit, at least one character.
        long long w = 0;
        cut = pos;
        while (cut < end) {
          size_t next = cut + 1;
          while (next < end && IsLowSurrogate(s[next])) ++next;
          long long add = 0;
          for (size_t k = cut; k < next; ++k) add += adv[k];
          if (cut > pos && w + add > limit) break;
          w += add;
          cut = next;
        }
        out->push_back(LineRange{pos, cut, w});
        pos = cut;
      } else {
        // The word overflows its line (and is clipped); the next line starts after it.
        cut = pos + 1;
        while (cut < end && !CanBreakBefore(s, cut)) ++cut;
        size_t e = cut;
        while (e > pos && IsSpace(s[e - 1])) --e;
        out->push_back(LineRange{pos, e, Width(s, adv, pos, e)});
        pos = cut;
      }
      while (pos < end && IsSpace(s[pos]) && s[pos] != u'\t') ++pos;
    }
  }

  // Shortens a line to fit the width with "..." at its end; the underline follows or goes.
  void EndEllipsis(LayoutLine* line, bool forced) const {
    if (!forced && line->width <= o_.width) return;
    std::u16string& t = line->text;
    std::vector<int> adv = Advances(t);
    const long long limit = static_cast<long long>(o_.width) * 64;
    const long long dots = static_cast<long long>(LineWidth(kEllipsis)) * 64;
    // Start from the longest prefix the advances allow, then check by measuring for real.
    size_t k = 0;
    long long x = 0;
    while (k < t.size() && x + adv[k] + dots <= limit) x += adv[k++];
    for (;; --k) {
      while (k > 0 && k < t.size() && IsLowSurrogate(t[k])) --k;
      std::u16string candidate = t.substr(0, k);
      while (!candidate.empty() && IsSpace(candidate.back()) && forced) candidate.pop_back();
      candidate += kEllipsis;
      int w = LineWidth(candidate);
      if (w <= o_.width || k == 0) {
        if (line->underline >= static_cast<int>(k)) line->underline = -1;
        t = std::move(candidate);
        line->width = w;
        return;
      }
    }
  }

  // Keeps the last path component and as much of the start as fits: "/home/u/.../file.txt".
  void PathEllipsis(LayoutLine* line) const {
    if (line->width <= o_.width) return;
    const std::u16string t = line->text;
    size_t sep = t.find_last_of(u"/\\");
    if (sep == std::u16string::npos) {
      EndEllipsis(line, false);
      return;
    }
    const std::u16string tail = t.substr(sep);
    for (size_t k = sep;; --k) {
      while (k > 0 && IsLowSurrogate(t[k])) --k;
      std::u16string candidate = t.substr(0, k) + std::u16string(kEllipsis) + tail;
      int w = LineWidth(candidate);
      if (w <= o_.width) {
        if (line->underline >= static_cast<int>(sep)) {
          line->underline += static_cast<int>(k + kEllipsis.size()) - static_cast<int>(sep);
        } else if (line->underline >= static_cast<int>(k)) {
          line->underline = -1;
        }
        line->text = std::move(candidate);
        line->width = w;
        return;
      }
      if (k == 0) break;
    }
    // Even the last component alone is too wide: cut its end instead.
    line->text = std::u16string(kEllipsis) + tail;
    line->underline = -1;
    line->width = LineWidth(line->text);
    EndEllipsis(line, false);
  }

  const TextLayoutOptions& o_;
  const MeasureFn& measure_;
};

}  // namespace

std::vector<int> TabSegmentStarts(std::u16string_view line, const std::vector<int>& advances,
                                  int tab_width) {
  std::vector<int> starts{0};
  long long x = 0;
  const long long tab = static_cast<long long>(std::max(tab_width, 1)) * 64;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == u'\t') {
      x = (x / tab + 1) * tab;
      starts.push_back(Pixels(x));
    } else {
      x += i < advances.size() ? advances[i] : 0;
    }
  }
  return starts;
}

namespace {

TextLayoutResult LayOutOnce(std::u16string_view input, const TextLayoutOptions& options,
                            const MeasureFn& measure) {
  TextLayoutResult result;
  const UINT f = options.format;
  Prefixed p;
  if (f & DT_NOPREFIX) p.text = std::u16string(input);
  else p = StripPrefixes(input);
  if (p.text.empty()) return result;
  std::u16string& s = p.text;
  if (!(f & DT_EXPANDTABS) || options.tab_width <= 0)
    std::replace(s.begin(), s.end(), u'\t', u' ');

  Layout layout(options, measure);
  // Lines as ranges of s: one per paragraph, or wrapped.
  std::vector<LineRange> ranges;
  if (f & DT_SINGLELINE) {
    for (char16_t& c : s) if (c == u'\r' || c == u'\n') c = u' ';
    ranges.push_back(LineRange{0, s.size()});
  } else {
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i) {
      if (i < s.size() && s[i] != u'\r' && s[i] != u'\n') continue;
      if (f & DT_WORDBREAK) layout.Wrap(s, start, i, &ranges);
      else ranges.push_back(LineRange{start, i});
      if (i < s.size() && s[i] == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }

  // An edit control shows no partly visible last line.
  bool cut = false;
  if ((f & DT_EDITCONTROL) && !(f & DT_SINGLELINE) && !(f & DT_CALCRECT) && options.line_height > 0) {
    size_t visible = static_cast<size_t>(std::max(options.height, 0) / options.line_height);
    if (ranges.size() > visible) {
      ranges.resize(std::max<size_t>(visible, 1));
      cut = true;
    }
  }

  for (size_t n = 0; n < ranges.size(); ++n) {
    const auto [begin, end, extent] = ranges[n];
    LayoutLine line;
    line.text = s.substr(begin, end - begin);
    if (p.underline >= static_cast<int>(begin) && p.underline < static_cast<int>(end))
      line.underline = p.underline - static_cast<int>(begin);
    line.width = layout.LineWidth(line.text);
    // Measuring applies ellipses too, so that the measured width is the drawn one.
    const bool last_of_cut = cut && n + 1 == ranges.size();
    if (f & DT_PATH_ELLIPSIS) layout.PathEllipsis(&line);
    else if (f & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) layout.EndEllipsis(&line, last_of_cut);
    // Wrapping decided by the unrounded width: the rectangle must hold all of it.
    result.max_width = std::max({result.max_width, line.width, extent >= 0 ? CeilPixels(extent) : 0});
    result.lines.push_back(std::move(line));
  }
  return result;
}

}  // namespace

TextLayoutResult LayOutText(std::u16string_view input, const TextLayoutOptions& options,
                            const MeasureFn& measure) {
  TextLayoutResult result = LayOutOnce(input, options, measure);
  const UINT f = options.format;
  if (!(f & DT_CALCRECT) || !(f & DT_WORDBREAK) || (f & DT_SINGLELINE)) return result;
  // Measured within a width, the text needs at most that width, and laid out in what it needs
  // it breaks the same way. Only a word wider than the rectangle widens it; the lines are then
  // those of the wider rectangle, as drawing in it will give them.
  TextLayoutOptions wider = options;
  for (int pass = 0; pass < 3 && result.max_width > wider.width; ++pass) {
    wider.width = result.max_width;
    result = LayOutOnce(input, wider, measure);
  }
  return result;
}

}  // namespace wt::gdi
