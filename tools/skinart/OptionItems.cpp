/*
 * Splits an INI-like options text into trimmed lines, tracks the current [section], and turns each
 * key = value whose value starts with '@', '^', '~' or '!' into an OptionItem. '@', '^' and '~'
 * values are fixed-column: Field reads numbers at set 1-based positions, and a left, top, right,
 * bottom rectangle is stored as x, y, w, h. '!' values are '!'-separated fields naming another
 * image. ParseSectionNames collects only the section headers.
 */
#include "OptionItems.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace wt::skinart {
namespace {

// Strips every character up to and including space, so tabs and the '\r' of CRLF text are removed
// too.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

template <typename F>
void ForEachLine(std::string_view text, F f) {
  while (!text.empty()) {
    // A last line without '\n' gives npos; substr then takes the rest and the loop ends after it.
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    f(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

// Number at 1-based characters [from, from + len) of a fixed-position value.
bool Field(std::string_view v, size_t from, size_t len, int& out) {
  // Example: from 7, len 4 reads indexes 6 to 9, so the value needs at least 10 characters.
  if (v.size() < from - 1 + len) return false;
  std::string_view digits = v.substr(from - 1, len);
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  // The whole field must parse: a leading space or any trailing non-digit makes it fail.
  return r.ec == std::errc() && r.ptr == digits.data() + digits.size();
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::vector<std::string> ParseSectionNames(std::string_view text) {
  std::vector<std::string> names;
  ForEachLine(text, [&](std::string_view line) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
      names.emplace_back(Trim(line.substr(1, line.size() - 2)));
  });
  return names;
}

std::vector<OptionItem> ParseOptionItems(std::string_view text, std::vector<std::string>& errors) {
  std::vector<OptionItem> items;
  std::string section;
  ForEachLine(text, [&](std::string_view line) {
    // Blank lines and lines starting with ';' are skipped.
    if (line.empty() || line.front() == ';') return;
    if (line.front() == '[' && line.back() == ']') {
      section = std::string(Trim(line.substr(1, line.size() - 2)));
      return;
    }
    size_t eq = line.find('=');
    // Lines without '=' and keys before the first section are ignored.
    if (eq == std::string_view::npos || section.empty()) return;
    std::string key(Trim(line.substr(0, eq)));
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.empty() || (section == "GLOBALINFO" && key == "MASTERBITMAP")) return;
    // Defaults: source "MASTER", one state, no mask rows; notation is the value's first character.
    OptionItem item{section, key, "MASTER", {}, 1, 0, value.front()};
    int l = 0, t = 0, r = 0, b = 0;
    bool ok = true;
    switch (value.front()) {
      case '@':
        // '@' columns: rectangle at 2-5, 7-10, 12-15 and 17-20, states at 22, mask rows at 24; the
        // separator characters between them are not checked.
        ok = Field(value, 2, 4, l) && Field(value, 7, 4, t) && Field(value, 12, 4, r) &&
             Field(value, 17, 4, b) && Field(value, 22, 1, item.states) && Field(value, 24, 1, item.mask_rows);
        break;
      case '^':
        ok = Field(value, 2, 4, l) && Field(value, 7, 4, t) && Field(value, 12, 4, r) &&
             Field(value, 17, 4, b) && Field(value, 42, 1, item.states) && Field(value, 44, 1, item.mask_rows);
        break;
      case '~':
        ok = Field(value, 2, 4, l) && Field(value, 7, 4, t) && Field(value, 12, 4, r) && Field(value, 17, 4, b);
        // '~' has no states field; mask rows are read at column 25 only when the value is longer
        // than 24 characters.
        if (ok && value.size() > 24) ok = Field(value, 25, 1, item.mask_rows);
        break;
      case '!': {
        std::vector<std::string_view> fields;
        std::string_view rest = value.substr(1);
        // Splitting always yields at least one field, so fields[0] exists even for a bare "!".
        while (true) {
          size_t bang = rest.find('!');
          fields.push_back(rest.substr(0, bang));
          if (bang == std::string_view::npos) break;
          rest.remove_prefix(bang + 1);
        }
        item.source = Upper(fields[0]);
        // A field that does not parse leaves the default (1 state, 0 mask rows); rect stays empty
        // for '!' items.
        if (fields.size() > 1) std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), item.states);
        if (fields.size() > 2) std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), item.mask_rows);
        items.push_back(item);
        return;
      }
      default:
        return;  // colours, flags, "N/A" and the like
    }
    if (!ok) {
      errors.push_back("[" + section + "] " + key + ": malformed item \"" + std::string(value) + "\"");
      return;
    }
    // Right and bottom are exclusive: 10,20,40,30 becomes x 10, y 20, w 30, h 10.
    item.rect = {l, t, r - l, b - t};
    items.push_back(item);
  });
  return items;
}

}  // namespace wt::skinart
