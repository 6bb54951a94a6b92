#pragma once
// UTF-16 is the string type of the whole system; UTF-8 appears only at the boundary to Linux.

#include <string>
#include <string_view>

namespace wt {

// UTF-8 to UTF-16 for text: each maximal invalid subsequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8 for text: an unpaired surrogate becomes U+FFFD (EF BF BD).
std::string Utf16ToUtf8(std::u16string_view utf16);

// File names cross the boundary losslessly: valid UTF-8 decodes normally and each byte that is
// not part of valid UTF-8 maps to U+DC80..U+DCFF ("surrogate escape"); the way back restores it.
std::u16string PathFromNative(std::string_view bytes);
std::string PathToNative(std::u16string_view path);

// The code point at `pos` (a surrogate pair counts as one), and how many code units it takes.
char32_t CodePointAt(std::u16string_view text, size_t pos, size_t* units = nullptr);

// Appends one code point as one or two UTF-16 code units.
void AppendCodePoint(std::u16string& out, char32_t cp);

// Appends one code point as UTF-8 (1 to 4 bytes); surrogates are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes one UTF-8 sequence at p (n bytes available): returns its length (1..4) and sets *cp,
// or returns 0 for invalid bytes and sets *invalid_len to the length of the maximal invalid
// subpart (what one U+FFFD replaces). An incomplete but valid prefix that reaches the end of the
// buffer also returns 0, with *invalid_len == n: a streaming caller keeps it for the next chunk.
size_t DecodeUtf8Sequence(const unsigned char* p, size_t n, char32_t* cp, size_t* invalid_len);

// Upper-cases text one code unit for one code unit with the locale-independent simple mapping
// (surrogate pairs as one character); characters whose upper case would change the length stay
// as they are.
std::u16string UpperCaseUnits(std::u16string_view text);

// Checks text fed in pieces for being valid UTF-8 (no surrogates, no overlong forms).
class Utf8Validator {
 public:
  void Feed(const unsigned char* p, size_t n);
  // One byte at a time, for callers that see most bytes through a faster path: while Expecting()
  // is false an ASCII byte changes nothing and need not be fed.
  void FeedByte(unsigned char b) { Feed(&b, 1); }
  bool Expecting() const { return pending_ != 0; }
  // True once the bytes can no longer be valid UTF-8, whatever follows.
  bool Broken() const { return !valid_; }
  // True when everything fed was valid UTF-8 and no sequence is left incomplete.
  bool Valid() const { return valid_ && pending_ == 0; }
  bool SawNonAscii() const { return non_ascii_; }

 private:
  bool valid_ = true;
  bool non_ascii_ = false;
  int pending_ = 0;          // continuation bytes still expected
  unsigned char lo_ = 0x80;  // allowed range of the next continuation byte
  unsigned char hi_ = 0xBF;
};

}  // namespace wt
