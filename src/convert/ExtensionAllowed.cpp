/*
 * Folds ASCII letters to lower case, cuts a name's extension and tests it against a trimmed
 * semicolon list, where each item, the last included, ends at a ";".
 */
#include "convert/ExtensionAllowed.h"

namespace wt {

std::u16string AsciiLowerCase(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return out;
}

std::u16string_view ExtractFileExt(std::u16string_view name) {
  size_t dot = name.rfind(u'.');
  if (dot == std::u16string_view::npos) return {};
  // A dot inside a folder name, as in "a.b/c", gives no extension.
  if (name.find(u'/', dot) != std::u16string_view::npos) return {};
  return name.substr(dot);
}

bool ExtensionAllowed(std::u16string_view name, std::u16string_view filter) {
  std::u16string list = AsciiLowerCase(filter);
  size_t first = 0, last = list.size();
  while (first < last && list[first] <= u' ') ++first;
  while (last > first && list[last - 1] <= u' ') --last;
  list = list.substr(first, last - first);
  // Example: ".txt" becomes ".txt;", and an empty filter becomes ";", whose single empty item
  // admits names without extension.
  if (list.empty() || list.back() != u';') list += u';';

  std::u16string ext = AsciiLowerCase(ExtractFileExt(name));
  bool result = false;
  // Every item is visited, as the filter has always done.
  for (size_t start = 0, semi; (semi = list.find(u';', start)) != std::u16string::npos; start = semi + 1) {
    if (std::u16string_view(list).substr(start, semi - start) == ext) result = true;
  }
  return result;
}

}  // namespace wt
