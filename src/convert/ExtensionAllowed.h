#pragma once
// The extension filter: a semicolon-separated list of extensions such as ".txt;.html;".

#include <string>
#include <string_view>

namespace wt {

// The filter text a new installation starts with.
inline constexpr std::u16string_view kDefaultFilter = u".txt;.html;.htm;.php;.js;.css;.asp;.aspx;.xml;.tpl;";

// Whether `name` (a bare name or a full path) has an extension listed in `filter`. Items are
// compared exactly after ASCII-only lower-casing; an empty item admits names without extension.
bool ExtensionAllowed(std::u16string_view name, std::u16string_view filter);

// The extension of a name: from the last "." that no "/" follows, to the end; empty when none.
std::u16string_view ExtractFileExt(std::u16string_view name);

// Folds A to Z to a to z and leaves every other character alone.
std::u16string AsciiLowerCase(std::u16string_view text);

}  // namespace wt
