#include "convert/TranscoderBlocks.h"

#include <atomic>
#include <cstring>

#include "convert/Utf8Bytes.h"
#include "platform/kernel/CpuFeatures.h"
#include "platform/kernel/Unicode.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace wt {
namespace {

std::atomic<bool> vectors_allowed{true};

// ---- What a block needs -------------------------------------------------------------------
//
// For each of its 32 bytes one bit, lowest first: set for a byte from 0x80 up, a CR, an LF or a
// NUL, except the two bytes of a CR LF that lies wholly inside the block. 0: the block passes
// through as it is.
inline uint32_t WorkMask(uint32_t any, uint32_t cr, uint32_t lf) {
  uint32_t pair = cr & (lf >> 1);  // a CR whose LF follows in the block
  return any & ~(pair | (pair << 1));
}

#if defined(__x86_64__)
struct Sse2 {
  WT_ALWAYS_INLINE static uint32_t Work(const unsigned char* s) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
    const __m128i kCR = _mm_set1_epi8('\r'), kLF = _mm_set1_epi8('\n'), kZero = _mm_setzero_si128();
    __m128i cr_a = _mm_cmpeq_epi8(a, kCR), cr_b = _mm_cmpeq_epi8(b, kCR);
    __m128i lf_a = _mm_cmpeq_epi8(a, kLF), lf_b = _mm_cmpeq_epi8(b, kLF);
    // The sign bit of a byte is its "from 0x80 up".
    __m128i any_a = _mm_or_si128(_mm_or_si128(a, cr_a), _mm_or_si128(lf_a, _mm_cmpeq_epi8(a, kZero)));
    __m128i any_b = _mm_or_si128(_mm_or_si128(b, cr_b), _mm_or_si128(lf_b, _mm_cmpeq_epi8(b, kZero)));
    uint32_t any = Bits(any_a) | Bits(any_b) << 16;
    if (any == 0) return 0;
    return WorkMask(any, Bits(cr_a) | Bits(cr_b) << 16, Bits(lf_a) | Bits(lf_b) << 16);
  }
  WT_ALWAYS_INLINE static void Copy(char* d, const unsigned char* s) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 16), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16)));
  }
  WT_ALWAYS_INLINE static uint32_t Bits(__m128i v) { return static_cast<uint32_t>(_mm_movemask_epi8(v)); }
};

struct Avx2 {
  WT_AVX2_TARGET static inline uint32_t Work(const unsigned char* s) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    __m256i cr = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\r'));
    __m256i lf = _mm256_cmpeq_epi8(v, _mm256_set1_epi8('\n'));
    __m256i nul = _mm256_cmpeq_epi8(v, _mm256_setzero_si256());
    uint32_t any = Bits(_mm256_or_si256(_mm256_or_si256(v, cr), _mm256_or_si256(lf, nul)));
    if (any == 0) return 0;
    return WorkMask(any, Bits(cr), Bits(lf));
  }
  WT_AVX2_TARGET static inline void Copy(char* d, const unsigned char* s) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
  }
  WT_AVX2_TARGET static inline uint32_t Bits(__m256i v) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(v));
  }
};
#endif

// ---- The loop ------------------------------------------------------------------------------

// A CR, an LF or a NUL that needs work. Returns the bytes consumed: 1, or 0 for a NUL (the
// text is binary and the run stops). Without branches on the kind of line end, which follow no
// pattern in files of mixed line ends: CR LF is written every time, and kept unless this is the
// LF of a CR just handled.
WT_ALWAYS_INLINE size_t LineByte(unsigned char c, char*& d, bool& skip_lf, bool& line_open) {
  if (c == 0) return 0;
  const bool cr = c == '\r';
  PutLineEnd(d);
  d += (cr || !skip_lf) ? 2 : 0;
  skip_lf = cr;
  line_open = false;  // also after the LF of a CR: the CR ended the line
  return 1;
}

// Stores each block whole, then handles the bytes of its work mask in order, storing the rest
// of the block again behind each expansion. `handler` takes a byte from 0x80 up:
// Char(s, d, replaced) writes its character and returns the bytes it took (a UTF-8 sequence may
// reach into the next block: the next block then starts after it).
template <class V, class Handler>
WT_ALWAYS_INLINE size_t Blocks(BlockRun& r, const Handler& handler) {
  // A sequence of up to 4 bytes starting in the block, and the store behind it, stay inside.
  static_assert(kBlockLookahead >= 32 + 4 + 32);
  const unsigned char* const p = r.p;
  const size_t n = r.n;
  char* o = r.o;
  bool skip_lf = r.skip_lf, line_open = r.line_open;
  size_t replaced = 0;
  size_t i = 0;
  while (n - i >= kBlockLookahead) {
    const unsigned char* s = p + i;
    uint64_t work = V::Work(s);
    V::Copy(o, s);
    if (work == 0) {
      o += 32;
      i += 32;
      skip_lf = false;
      line_open = s[31] != '\n';  // an LF here ends a CR LF
      continue;
    }
    size_t done = 0;
    do {
      size_t k = static_cast<size_t>(__builtin_ctzll(work));
      size_t used;
      if (s[k] >= 0x80) {  // the common case in accented text: no line state to work out
        o += k - done;
        used = handler.Char(s + k, o, replaced);
        skip_lf = false;
        line_open = true;
      } else {
        skip_lf = skip_lf && k == done;  // bytes between end what a CR began
        o += k - done;
        used = LineByte(s[k], o, skip_lf, line_open);
        if (used == 0) {
          r.binary = true;
          r.o = o;
          r.replaced += replaced;
          return i + k;
        }
      }
      done = k + used;
      if constexpr (Handler::kOneByte) {
        work &= work - 1;
      } else {
        work &= ~((uint64_t{1} << done) - 1);
      }
      V::Copy(o, s + done);  // cheaper than deciding whether the next byte needs work too
    } while (work != 0);
    if (done < 32) {
      o += 32 - done;
      skip_lf = false;
      line_open = s[31] != '\n';
      done = 32;
    }
    i += done;
  }
  r.o = o;
  r.skip_lf = skip_lf;
  r.line_open = line_open;
  r.replaced += replaced;
  return i;
}

#if defined(__x86_64__)
template <class Handler>
WT_AVX2_TARGET size_t BlocksAvx2(BlockRun& r, const Handler& handler) {
  return Blocks<Avx2>(r, handler);
}

template <class Handler>
size_t BlocksSse2(BlockRun& r, const Handler& handler) {
  return Blocks<Sse2>(r, handler);
}
#endif

template <class Handler>
size_t Run(VectorPath path, BlockRun& r, const Handler& handler) {
#if defined(__x86_64__)
  if (path == VectorPath::Avx2) return BlocksAvx2(r, handler);
  if (path == VectorPath::Sse2) return BlocksSse2(r, handler);
#else
  (void)path, (void)r, (void)handler;
#endif
  return 0;
}

// ---- The characters of each path -----------------------------------------------------------

struct SingleByteToUtf8Char {
  static constexpr bool kOneByte = true;  // every character is one byte of input
  const uint32_t* utf8;  // the bytes, first lowest, with their count in the top byte
  WT_ALWAYS_INLINE size_t Char(const unsigned char* s, char*& d, size_t&) const {
    uint32_t bytes = utf8[*s];
    std::memcpy(d, &bytes, 4);  // one store for every length; the bytes beyond get overwritten
    d += bytes >> 24;
    return 1;
  }
};

struct SingleByteToSingleByteChar {
  static constexpr bool kOneByte = true;
  const unsigned char* ansi;
  const unsigned char* replaced_bytes;
  WT_ALWAYS_INLINE size_t Char(const unsigned char* s, char*& d, size_t& replaced) const {
    *d++ = static_cast<char>(ansi[*s]);
    replaced += replaced_bytes[*s];
    return 1;
  }
};

// The character of the UTF-8 sequence at s (at least 4 bytes readable); each maximal malformed
// subsequence is one U+FFFD.
WT_ALWAYS_INLINE char32_t DecodeAt(const unsigned char* s, size_t* length) {
  size_t short_length = ShortSequenceLength(s);
  if (short_length == 2) {
    *length = 2;
    return ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
  }
  if (short_length == 3) {
    *length = 3;
    return ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
  }
  char32_t cp;
  size_t bad = 0;
  *length = DecodeUtf8Sequence(s, 4, &cp, &bad);
  if (*length == 0) {
    *length = bad;
    cp = 0xFFFD;
  }
  return cp;
}

struct Utf8ToUtf8Char {
  static constexpr bool kOneByte = false;
  size_t* undecodable;
  WT_ALWAYS_INLINE size_t Char(const unsigned char* s, char*& d, size_t&) const {
    size_t length = ShortSequenceLength(s);
    if (length != 0) {
      std::memcpy(d, s, 4);  // well-formed: as it is
      d += length;
      return length;
    }
    char32_t cp = DecodeAt(s, &length);
    *undecodable += cp == 0xFFFD;  // four-byte sequences never are U+FFFD: a malformed one
    d = PutUtf8(d, cp);
    return length;
  }
};

struct Utf8ToSingleByteChar {
  static constexpr bool kOneByte = false;
  const CodePage* page;
  const CodePage::EncodedByte* table;
  size_t* undecodable;
  WT_ALWAYS_INLINE size_t Char(const unsigned char* s, char*& d, size_t& replaced) const {
    size_t length;
    char32_t cp = DecodeAt(s, &length);
    // U+FFFD itself, well-formed, is three bytes EF BF BD; anything else that gives it is malformed.
    *undecodable += cp == 0xFFFD && !(length == 3 && s[0] == 0xEF && s[1] == 0xBF && s[2] == 0xBD);
    CodePage::EncodedByte e = cp < 0x10000 ? table[cp] : page->EncodeCodePoint(cp);
    replaced += e.fit != CodePage::Fit::Exact;
    *d++ = static_cast<char>(e.byte);
    return length;
  }
};

}  // namespace

VectorPath ChosenVectorPath() {
  if (!vectors_allowed.load(std::memory_order_relaxed)) return VectorPath::Plain;
#if defined(__x86_64__)
  return CpuHasAvx2() ? VectorPath::Avx2 : VectorPath::Sse2;
#else
  return VectorPath::Plain;
#endif
}

void AllowVectorTranscoding(bool allowed) { vectors_allowed = allowed; }

size_t SingleByteToUtf8Blocks(VectorPath path, BlockRun& run, const uint32_t* utf8_with_length) {
  return Run(path, run, SingleByteToUtf8Char{utf8_with_length});
}

size_t SingleByteToSingleByteBlocks(VectorPath path, BlockRun& run, const unsigned char* ansi,
                                    const unsigned char* replaced) {
  return Run(path, run, SingleByteToSingleByteChar{ansi, replaced});
}

size_t Utf8ToUtf8Blocks(VectorPath path, BlockRun& run) { return Run(path, run, Utf8ToUtf8Char{&run.undecodable}); }

size_t Utf8ToSingleByteBlocks(VectorPath path, BlockRun& run, const CodePage& page) {
  return Run(path, run, Utf8ToSingleByteChar{&page, page.encode_table(), &run.undecodable});
}

}  // namespace wt
