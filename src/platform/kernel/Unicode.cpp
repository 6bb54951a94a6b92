/*
 * Converts between UTF-8 bytes and UTF-16 text through one decoder, DecodeOne, which accepts only
 * shortest forms, no surrogates and nothing above U+10FFFF. Text conversions replace each invalid
 * subpart with U+FFFD. Path conversions instead escape each bad byte as a lone low surrogate
 * U+DC80–U+DCFF and turn it back into that byte on the way out. Utf8Validator checks UTF-8 fed in
 * pieces, keeping its state between Feed calls.
 */
#include "platform/kernel/Unicode.h"

#include <unicode/uchar.h>

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// True when the 16 bytes at p are all below 0x80.
inline bool BlockIsAscii(const unsigned char* p) {
#if defined(__SSE2__)
  // movemask gathers the top bit of each of the 16 bytes, so zero means none is set; the load is
  // unaligned, so p needs no alignment.
  return _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0;
#else
  uint64_t a, b;
  // memcpy reads unaligned bytes without breaking aliasing rules.
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 8, 8);
  return ((a | b) & 0x8080808080808080ULL) == 0;
#endif
}

// Length of the valid UTF-8 sequence at p (1..4), or 0 when the bytes there are invalid; in that
// case *invalid_len is the length of the maximal subpart that is still a valid prefix (at least 1),
// which is what one U+FFFD replaces.
size_t DecodeOne(const unsigned char* p, size_t n, char32_t* cp, size_t* invalid_len) {
  unsigned char b0 = p[0];
  if (b0 < 0x80) {
    *cp = b0;
    return 1;
  }
  size_t need;
  char32_t value;
  // Example: E0 80 is overlong, so lo becomes A0, 80 fails the range check and *invalid_len is 1.
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 could only start overlong forms, so they fall to the invalid branch along with lone
  // continuation bytes and F5–FF.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 2;
    value = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 3;
    value = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 4;
    value = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    // F4 followed by 90 or more would lie above U+10FFFF.
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    *invalid_len = 1;
    return 0;
  }
  for (size_t k = 1; k < need; ++k) {
    // Example: "E2 82" at the end of the input stops at k = 2 with n = 2, so one U+FFFD covers
    // both bytes.
    if (k >= n) {
      *invalid_len = k;
      return 0;
    }
    unsigned char b = p[k];
    unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
    // The failing byte is not counted in *invalid_len, so the caller decodes it again as the start
    // of the next sequence.
    if (b < min || b > max) {
      *invalid_len = k;
      return 0;
    }
    // Example: C3 A9 gives (0x03 << 6) | 0x29 = U+00E9.
    value = (value << 6) | (b & 0x3F);
  }
  *cp = value;
  return need;
}

}  // namespace

void AppendCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    // Example: U+1F600 minus 0x10000 is 0xF600, giving D83D (0x3D) and DE00 (0x200).
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

char32_t CodePointAt(std::u16string_view text, size_t pos, size_t* units) {
  char16_t c = text[pos];
  // A high surrogate without a low one after it, and any lone low surrogate, comes back as itself
  // with one unit.
  if (c >= 0xD800 && c <= 0xDBFF && pos + 1 < text.size()) {
    char16_t d = text[pos + 1];
    if (d >= 0xDC00 && d <= 0xDFFF) {
      if (units) *units = 2;
      return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (d - 0xDC00);
    }
  }
  if (units) *units = 1;
  return c;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // One unit per byte is an upper bound: four bytes give two units, and each U+FFFD replaces at
  // least one byte.
  out.reserve(utf8.size());
  auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  size_t n = utf8.size(), i = 0;
  while (i < n) {
    char32_t cp;
    size_t bad = 0;
    size_t len = DecodeOne(p + i, n - i, &cp, &bad);
    if (len) {
      AppendCodePoint(out, cp);
      i += len;
    } else {
      out.push_back(static_cast<char16_t>(kReplacement));
      i += bad;
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates have no UTF-8 form. Example: U+00E9 takes the second branch, giving C3 A9.
  if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size();) {
    size_t units;
    char32_t cp = CodePointAt(utf16, i, &units);
    if (cp >= 0xD800 && cp <= 0xDFFF) cp = kReplacement;
    AppendUtf8(out, cp);
    i += units;
  }
  return out;
}

std::u16string PathFromNative(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size(), i = 0;
  while (i < n) {
    char32_t cp;
    size_t bad = 0;
    size_t len = DecodeOne(p + i, n - i, &cp, &bad);
    if (len) {
      AppendCodePoint(out, cp);
      i += len;
    } else {
      // Every byte of an invalid run is escaped on its own, so the way back is exact.
      out.push_back(static_cast<char16_t>(0xDC00 + p[i]));
      i += 1;
    }
  }
  return out;
}

std::string PathToNative(std::u16string_view path) {
  std::string out;
  out.reserve(path.size());
  for (size_t i = 0; i < path.size();) {
    size_t units;
    char32_t cp = CodePointAt(path, i, &units);
    // CodePointAt returns an escape unit alone, since it is a low surrogate; U+DCFF becomes the
    // byte FF again.
    if (cp >= 0xDC80 && cp <= 0xDCFF) {
      out.push_back(static_cast<char>(cp - 0xDC00));
    } else {
      AppendUtf8(out, cp >= 0xD800 && cp <= 0xDFFF ? kReplacement : cp);
    }
    i += units;
  }
  return out;
}

size_t DecodeUtf8Sequence(const unsigned char* p, size_t n, char32_t* cp, size_t* invalid_len) {
  return DecodeOne(p, n, cp, invalid_len);
}

std::u16string UpperCaseUnits(std::u16string_view text) {
  std::u16string out(text);
  for (size_t i = 0; i < out.size();) {
    size_t units;
    char32_t cp = CodePointAt(out, i, &units);
    char32_t upper = static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp)));
    // Only mappings that keep the unit count are applied, so the result has text's length and
    // positions in one index the other.
    if (upper != cp && (upper >= 0x10000) == (units == 2)) {
      if (units == 1) {
        out[i] = static_cast<char16_t>(upper);
      } else {
        upper -= 0x10000;
        out[i] = static_cast<char16_t>(0xD800 + (upper >> 10));
        out[i + 1] = static_cast<char16_t>(0xDC00 + (upper & 0x3FF));
      }
    }
    i += units;
  }
  return out;
}

void Utf8Validator::Feed(const unsigned char* p, size_t n) {
  // Once invalid, the stream stays invalid and later bytes are ignored.
  if (!valid_) return;
  for (size_t i = 0; i < n; ++i) {
    // Between characters, whole blocks of ASCII change nothing: skip them 16 bytes at a time.
    while (pending_ == 0 && n - i >= 16 && BlockIsAscii(p + i)) i += 16;
    if (i == n) break;
    unsigned char b = p[i];
    if (pending_ > 0) {
      // lo_ and hi_ are narrowed only for the second byte after E0, ED, F0 or F4, then reset to
      // 80–BF.
      if (b < lo_ || b > hi_) {
        valid_ = false;
        return;
      }
      lo_ = 0x80;
      hi_ = 0xBF;
      --pending_;
      continue;
    }
    if (b < 0x80) continue;
    non_ascii_ = true;
    if (b >= 0xC2 && b <= 0xDF) {
      pending_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      pending_ = 2;
      if (b == 0xE0) lo_ = 0xA0;
      if (b == 0xED) hi_ = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      pending_ = 3;
      if (b == 0xF0) lo_ = 0x90;
      if (b == 0xF4) hi_ = 0x8F;
    } else {
      valid_ = false;
      return;
    }
  }
}

}  // namespace wt
