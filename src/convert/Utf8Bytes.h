#pragma once
// Writing UTF-8 and CR LF into an output buffer, and recognising the common well-formed
// sequences, for the transcoder's loops.

#include <cstddef>

namespace wt {

// Writes the UTF-8 bytes of cp (a surrogate as U+FFFD) and returns the end.
inline char* PutUtf8(char* o, char32_t cp) {
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    *o++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *o++ = static_cast<char>(0xC0 | (cp >> 6));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *o++ = static_cast<char>(0xE0 | (cp >> 12));
    *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *o++ = static_cast<char>(0xF0 | (cp >> 18));
    *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *o++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return o;
}

inline char* PutLineEnd(char* o) {
  o[0] = '\r';
  o[1] = '\n';
  return o + 2;
}

inline bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed two- or three-byte sequence at p (at least 4 bytes readable),
// or 0 when it is anything else (longer, malformed, a surrogate): those take the full decoder.
inline size_t ShortSequenceLength(const unsigned char* p) {
  unsigned char b0 = p[0];
  if (b0 >= 0xC2 && b0 <= 0xDF) return IsContinuation(p[1]) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF && IsContinuation(p[1]) && IsContinuation(p[2])) {
    if (b0 == 0xE0 && p[1] < 0xA0) return 0;  // overlong
    if (b0 == 0xED && p[1] > 0x9F) return 0;  // a surrogate
    return 3;
  }
  return 0;
}

}  // namespace wt
