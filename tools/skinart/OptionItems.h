#pragma once
// Reads the image items out of an options text the way the skin loader cuts them, so that the
// contact sheet shows exactly what each key's rectangle holds (and a wrong rectangle shows up).

#include <string>
#include <string_view>
#include <vector>

#include "Paint.h"

namespace wt::skinart {

struct OptionItem {
  std::string section, key;
  std::string source;  // "MASTER" for "@", "^" and "~" items, else the member name upper-cased
  Box rect;            // in the source image; whole image for "!" items (w = h = 0 until known)
  int states = 1;
  int mask_rows = 0;
  char notation = '@';
};

// Items in the order of the text. Values that are not items ("N/A", numbers) are skipped;
// malformed ones are reported in `errors`.
std::vector<OptionItem> ParseOptionItems(std::string_view text, std::vector<std::string>& errors);

// Section names in file order.
std::vector<std::string> ParseSectionNames(std::string_view text);

}  // namespace wt::skinart
