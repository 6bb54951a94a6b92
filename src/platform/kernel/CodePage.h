#pragma once
// Legacy code pages ("ANSI") through ICU's Windows tables.
//
// Decoding: the Windows mapping of every byte (for 1252 the five unassigned bytes 81, 8D, 8F,
// 90, 9D become U+0081, U+008D, U+008F, U+0090, U+009D, as Windows does); a byte or sequence the
// table does not define becomes U+FFFD.
// Encoding: a character the code page lacks becomes its best-fit character when its
// compatibility decomposition without combining marks is one character the code page holds
// (U+0100 becomes "A", U+2002 a space), else the default character "?". Every such replacement
// is counted, so callers can warn about lost characters.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct UConverter;

namespace wt {

class CodePage {
 public:
  // By number (1252) or by name ("windows-1252", "cp1252", "1252", or any name ICU knows);
  // nullptr when there is no such table. Instances live for the whole process.
  static const CodePage* Find(std::string_view number_or_name);
  static const CodePage* Get(int number);

  int number() const { return number_; }  // 0 for a code page known only by name
  const std::string& name() const { return name_; }  // as shown to users: "windows-1252"
  bool single_byte() const { return single_byte_; }
  // Whether the code page can stand for "ANSI": ASCII's letters, digits and line ends are
  // themselves (one byte each, the same as in ASCII) and every character
  // takes one or two bytes, without shift states (UTF-8, which can be the ANSI code page too, is
  // taken as well). UTF-16, UTF-32, UTF-7, EBCDIC, ISO-2022 and four-byte code pages are not.
  bool ansi_capable() const { return ansi_capable_; }

  // Single-byte code pages: the character of every byte.
  const char16_t* decode_table() const { return decode_.data(); }
  // Single-byte code pages: the byte for every BMP code unit, with how it was found.
  enum class Fit : unsigned char { Exact, BestFit, Default };
  struct EncodedByte {
    unsigned char byte;
    Fit fit;
  };
  const EncodedByte* encode_table() const;
  // Single-byte code pages: the byte for any code point (supplementary ones included).
  EncodedByte EncodeCodePoint(char32_t cp) const;

  // New ICU converters for this code page (multi-byte code pages stream through them); the
  // encoder follows the substitution rules above and counts its replacements.
  struct ConverterDeleter {
    void operator()(UConverter* c) const;
  };
  using ConverterPtr = std::unique_ptr<UConverter, ConverterDeleter>;
  ConverterPtr OpenDecoder() const;
  struct IcuEncoder {
    ConverterPtr converter;
    size_t replaced = 0;  // characters written as a best fit or as the default character
    bool nested = false;  // inside the substitution of a best fit
  };
  std::unique_ptr<IcuEncoder> OpenEncoder() const;

  // Whole-text helpers (the platform's multi-byte/wide-character conversions).
  std::u16string Decode(std::string_view bytes) const;
  std::string Encode(std::u16string_view text, size_t* replaced = nullptr) const;

 private:
  CodePage(int number, std::string name, std::string icu_name);
  void BuildEncodeTable() const;

  int number_;
  std::string name_;
  std::string icu_name_;
  bool single_byte_ = false;
  bool ansi_capable_ = false;
  std::vector<char16_t> decode_;
  mutable std::once_flag encode_once_;
  mutable std::vector<EncodedByte> encode_;
};

// The single character that a character falls back to when a code page lacks it: its
// compatibility decomposition with combining marks removed, when that is one character other
// than itself; 0 otherwise.
char32_t BestFitBase(char32_t cp);

// The code page that Windows uses for a locale name such as "de_DE.UTF-8" (1252 when unknown).
int CodePageForLocale(std::string_view locale);

// "ANSI": chosen once from WENDTEXT_CODEPAGE, else from LC_ALL, LC_CTYPE, LANG; else 1252.
const CodePage& AnsiCodePage();
// Replaces the choice (the command line's --codepage). Call before any conversion starts.
void SetAnsiCodePage(const CodePage& code_page);

}  // namespace wt
