/*
 * Decodes the whole input by its leading mark (UTF-16 LE, UTF-16 BE, UTF-8, otherwise the code
 * page) and reports binary on any NUL character. Otherwise it splits the text into lines at CR, LF
 * or CR LF, ends every line with CR LF and encodes the result. Replaced characters are counted
 * only when encoding to the code page.
 */
#pragma once
// A plain, whole-file model of a conversion, written straight from the rules (decode by mark,
// split into lines, join with CR LF, encode), to check the streaming converter against.

#include <string>

#include "convert/ConversionDirection.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Unicode.h"

namespace wt::testing {

struct ReferenceResult {
  std::string bytes;
  size_t replaced = 0;
  bool binary = false;
};

inline ReferenceResult ReferenceConvert(const std::string& in, ConversionDirection direction, const CodePage& cp,
                                        bool write_mark = true) {
  ReferenceResult r;
  std::u16string text;
  auto u = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
  if (in.size() >= 2 && u(0) == 0xFF && u(1) == 0xFE) {
    // The i + 1 < size test drops a final odd byte of a UTF-16 input.
    for (size_t i = 2; i + 1 < in.size(); i += 2) text += static_cast<char16_t>(u(i) | (u(i + 1) << 8));
  } else if (in.size() >= 2 && u(0) == 0xFE && u(1) == 0xFF) {
    for (size_t i = 2; i + 1 < in.size(); i += 2) text += static_cast<char16_t>((u(i) << 8) | u(i + 1));
  } else if (in.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
    text = Utf8ToUtf16(in.substr(3));
  } else {
    text = cp.Decode(in);
  }
  if (text.find(char16_t(0)) != std::u16string::npos) {
    r.binary = true;
    return r;
  }
  std::vector<std::u16string> lines;
  std::u16string line;
  bool pending = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      lines.push_back(line);
      line.clear();
      pending = false;
      // CR LF counts as one break, whereas LF CR gives two: "a\n\rb" yields the lines "a", "" and
      // "b".
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      line += c;
      pending = true;
    }
  }
  // A last line without a break still gets CR LF; input with no characters yields no lines and so
  // no text at all.
  if (pending) lines.push_back(line);
  std::u16string joined;
  for (const auto& l : lines) joined += l + u"\r\n";
  if (direction == ConversionDirection::AnsiToUtf8) {
    // The UTF-8 mark is written only in this direction and only when write_mark is set.
    r.bytes = (write_mark ? "\xEF\xBB\xBF" : "") + Utf16ToUtf8(joined);
  } else {
    r.bytes = cp.Encode(joined, &r.replaced);
  }
  return r;
}

}  // namespace wt::testing
