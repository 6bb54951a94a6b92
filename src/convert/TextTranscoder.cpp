#include "convert/TextTranscoder.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "convert/TranscoderBlocks.h"
#include "convert/Utf8Bytes.h"

namespace wt {
namespace {

// Room kept free beyond a slice's worst case: 32-byte and 4-byte stores write past the bytes
// they mean, and a pending surrogate or the final CR LF may add a few.
constexpr size_t kSlack = 64;
// The smallest slice worth converting; also longer than any incomplete character, so a slice
// that is not the last always consumes something.
constexpr size_t kMinSlice = 256;

// Byte classes of a single-byte source.
enum : unsigned char { kChar, kCR, kLF, kNul };

// Targets of the character-by-character path: how one character and one line end are written.
struct Utf8Target {
  char* o;
  void Put(char32_t cp) { o = PutUtf8(o, cp); }
  void LineEnd() { o = PutLineEnd(o); }
};

struct SingleByteTarget {
  char* o;
  const CodePage* page;
  const CodePage::EncodedByte* table;
  size_t* replaced;
  void Put(char32_t cp) {
    CodePage::EncodedByte e = cp < 0x10000 ? table[cp] : page->EncodeCodePoint(cp);
    if (e.fit != CodePage::Fit::Exact) ++*replaced;
    *o++ = static_cast<char>(e.byte);
  }
  void LineEnd() { o = PutLineEnd(o); }
};

// Multi-byte code pages: characters are collected as UTF-16 and encoded by ICU per slice.
struct MultiByteTarget {
  std::u16string* staging;
  void Put(char32_t cp) { AppendCodePoint(*staging, cp); }
  void LineEnd() { staging->append(u"\r\n"); }
};

// ICU's substitution of U+FFFD for bytes it cannot decode, counting them.
void CountingSubstitute(const void* context, UConverterToUnicodeArgs* args, const char* bytes, int32_t length,
                        UConverterCallbackReason reason, UErrorCode* status) {
  if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
    ++*static_cast<size_t*>(const_cast<void*>(context));
  }
  UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, args, bytes, length, reason, status);
}

}  // namespace

// What a single-byte code page's bytes become, worked out once per code page for the process.
struct TextTranscoder::SingleByteTables {
  unsigned char byte_class[256];
  uint32_t utf8[256];  // the UTF-8 bytes of each byte's character, first byte lowest, for 4-byte stores
  unsigned char utf8_length[256];
  uint32_t utf8_with_length[256];  // the same bytes (at most three) with their count in the top byte
  unsigned char undecodable[256];  // 1 when the code page does not define the byte
  bool has_undecodable = false;    // some byte is
  // Bytes below 0x80 stand for themselves and the others for characters other than CR, LF
  // and NUL: what the vector loops take for granted.
  bool ascii_identity = true;
  // Rewriting the code page as itself (a file without mark, converted to ANSI). Filled on first
  // use only: it needs the code page's encoding table, which takes a while to build.
  unsigned char ansi[256];           // the byte the code page writes for each byte's character
  unsigned char ansi_replaced[256];  // 1 when that byte is a best fit or the default character
  bool ansi_ascii_identity = true;   // bytes below 0x80 are written as themselves

  // The tables of a code page, built once for the process; `with_ansi` adds the second part.
  static const SingleByteTables& For(const CodePage& page, bool with_ansi) {
    static std::mutex mutex;
    static std::map<const CodePage*, std::unique_ptr<SingleByteTables>> cache;
    std::lock_guard<std::mutex> lock(mutex);
    auto& entry = cache[&page];
    if (!entry) entry.reset(new SingleByteTables(page));
    if (with_ansi && !entry->has_ansi_) entry->AddAnsi(page);
    return *entry;
  }

 private:
  explicit SingleByteTables(const CodePage& page) {
    const char16_t* decode = page.decode_table();
    for (int b = 0; b < 256; ++b) {
      char16_t u = decode[b];
      byte_class[b] = u == u'\r' ? kCR : u == u'\n' ? kLF : u == 0 ? kNul : kChar;
      char bytes[4] = {0, 0, 0, 0};
      utf8_length[b] = static_cast<unsigned char>(PutUtf8(bytes, u) - bytes);
      undecodable[b] = u == 0xFFFD;
      has_undecodable |= u == 0xFFFD;
      std::memcpy(&utf8[b], bytes, 4);
      utf8_with_length[b] = (utf8[b] & 0xFFFFFFu) | uint32_t{utf8_length[b]} << 24;
      if (b < 0x80 ? u != b : byte_class[b] != kChar || utf8_length[b] > 3) ascii_identity = false;
    }
  }

  void AddAnsi(const CodePage& page) {
    const char16_t* decode = page.decode_table();
    const CodePage::EncodedByte* encode = page.encode_table();
    for (int b = 0; b < 256; ++b) {
      ansi[b] = encode[decode[b]].byte;
      ansi_replaced[b] = encode[decode[b]].fit != CodePage::Fit::Exact;
      if (b < 0x80 && (ansi[b] != b || ansi_replaced[b])) ansi_ascii_identity = false;
    }
    has_ansi_ = true;
  }

  bool has_ansi_ = false;
};

struct TextTranscoder::MultiByteState {
  size_t undecodable = 0;                         // counted by the decoder's callback
  CodePage::ConverterPtr decoder;                 // ANSI source
  std::unique_ptr<CodePage::IcuEncoder> encoder;  // ANSI target
  std::u16string units;                           // decoded source text of one slice
  std::u16string staging;                         // target text waiting to be encoded
};

TextTranscoder::TextTranscoder(SourceEncoding source, ConversionDirection target, const CodePage& ansi,
                               ByteSink* sink, size_t capacity)
    : source_(source), direction_(target), ansi_(ansi), sink_(sink) {
  validate_ = source == SourceEncoding::Ansi;
  const bool to_utf8 = target == ConversionDirection::AnsiToUtf8;
  const bool mb_source = source == SourceEncoding::Ansi && !ansi.single_byte();
  const bool mb_target = !to_utf8 && !ansi.single_byte();
  if (mb_source || mb_target) {
    mb_ = std::make_unique<MultiByteState>();
    if (mb_source) {
      mb_->decoder = ansi.OpenDecoder();
      UErrorCode status = U_ZERO_ERROR;
      ucnv_setToUCallBack(mb_->decoder.get(), CountingSubstitute, &mb_->undecodable, nullptr, nullptr, &status);
    }
    if (mb_target) mb_->encoder = ansi.OpenEncoder();
  }
  if (!to_utf8 && ansi.single_byte()) {
    encode_table_ = ansi.encode_table();
    ascii_encodes_to_itself_ = true;
    for (int c = 0; c < 0x80; ++c) {
      const CodePage::EncodedByte& e = encode_table_[c];
      if (e.byte != c || e.fit != CodePage::Fit::Exact) ascii_encodes_to_itself_ = false;
    }
  }
  const VectorPath vectors = ChosenVectorPath();
  // Worst cases per input byte: a single byte or a malformed UTF-8 byte may become three UTF-8
  // bytes, an LF two (CR LF); the character-by-character path allows for four.
  if (source == SourceEncoding::Ansi && ansi.single_byte()) {
    tables_ = &SingleByteTables::For(ansi, !to_utf8);
    path_ = to_utf8 ? Path::SingleByteToUtf8 : Path::SingleByteToSingleByte;
    expansion_ = to_utf8 ? 3 : 2;
    if (tables_->ascii_identity && (to_utf8 || tables_->ansi_ascii_identity)) blocks_ = vectors;
  } else if (source == SourceEncoding::Utf8 && (to_utf8 || ansi.single_byte())) {
    path_ = to_utf8 ? Path::Utf8ToUtf8 : Path::Utf8ToSingleByte;
    expansion_ = to_utf8 ? 3 : 2;
    if (to_utf8 || ascii_encodes_to_itself_) blocks_ = vectors;
  }
  capacity_ = std::max(capacity, 2 * (kSlack + expansion_ * kMinSlice));
}

TextTranscoder::~TextTranscoder() = default;

size_t TextTranscoder::CapacityFor(uint64_t input_size, size_t limit) {
  uint64_t whole = 4 * input_size + 4 * kSlack;
  return static_cast<size_t>(std::min<uint64_t>(whole, limit));
}

size_t TextTranscoder::undecodable() const { return undecodable_ + (mb_ ? mb_->undecodable : 0); }

size_t TextTranscoder::replaced() const { return replaced_ + (mb_ && mb_->encoder ? mb_->encoder->replaced : 0); }

void TextTranscoder::HandOver() {
  if (used_ == 0) return;
  if (sink_ && sink_error_ == 0) sink_error_ = sink_->Take(out_, used_);
  bytes_written_ += used_;
  used_ = 0;
}

// Makes sure `bytes` more fit: hands the buffer over when they do not, and grows it only for a
// request larger than the whole buffer (an ICU conversion that expanded beyond the estimate).
void TextTranscoder::MakeRoom(size_t bytes) {
  if (out_.capacity() == 0) {
    ByteBuffer fresh(std::max(capacity_, bytes));
    out_.swap(fresh);
  }
  if (out_.capacity() - used_ >= bytes) return;
  HandOver();
  if (out_.capacity() < bytes) {
    ByteBuffer bigger(bytes);
    out_.swap(bigger);
  }
}

void TextTranscoder::WritePrefix(const char* bytes, size_t size) {
  MakeRoom(size + kSlack);
  std::memcpy(out_.data() + used_, bytes, size);
  used_ += size;
}

size_t TextTranscoder::Feed(const unsigned char* data, size_t size, bool eof) {
  if (Failed()) return size;
  // ANSI sources are consumed whole, so the check for UTF-8 sees every byte exactly once.
  if (validate_ && !validator_.Broken()) validator_.Feed(data, size);
  size_t pos = 0;
  for (;;) {
    if (out_.capacity() == 0 || out_.capacity() - used_ < kSlack + expansion_ * kMinSlice) {
      MakeRoom(kSlack + expansion_ * kMinSlice);
    }
    size_t fits = (out_.capacity() - used_ - kSlack) / expansion_;
    size_t slice = std::min(size - pos, fits);
    bool last = slice == size - pos;
    size_t consumed = FeedSlice(data + pos, slice, eof && last);
    pos += consumed;
    if (Failed()) return size;
    if (last) return pos;
  }
}

size_t TextTranscoder::FeedSlice(const unsigned char* p, size_t n, bool eof) {
  switch (path_) {
    case Path::SingleByteToUtf8: return FeedSingleByte<true>(p, n);
    case Path::SingleByteToSingleByte: return FeedSingleByte<false>(p, n);
    case Path::Utf8ToUtf8: return FeedUtf8<true>(p, n, eof);
    case Path::Utf8ToSingleByte: return FeedUtf8<false>(p, n, eof);
    case Path::Generic: return FeedGeneric(p, n, eof);
  }
  return n;
}

// Single-byte code page in, UTF-8 (kToUtf8) or the same code page out: whole blocks through the
// vector loops where the code page allows (see TranscoderBlocks.h), the rest byte by byte.
template <bool kToUtf8>
size_t TextTranscoder::FeedSingleByte(const unsigned char* p, size_t n) {
  const SingleByteTables& t = *tables_;
  BlockRun run{p, n, out_.data() + used_, skip_lf_, line_open_};
  size_t i = blocks_ == VectorPath::Plain ? 0
             : kToUtf8 ? SingleByteToUtf8Blocks(blocks_, run, t.utf8_with_length)
                       : SingleByteToSingleByteBlocks(blocks_, run, t.ansi, t.ansi_replaced);
  if ((binary_ = run.binary)) return n;
  char* o = run.o;
  bool skip_lf = run.skip_lf, line_open = run.line_open;
  size_t replaced = run.replaced, undecodable = 0;
  // Bytes the code page does not define, counted apart from the blocks (few code pages have any).
  if (t.has_undecodable) {
    for (size_t k = 0; k < i; ++k) undecodable += t.undecodable[p[k]];
  }
  for (; i < n; ++i) {
    unsigned char c = p[i];
    switch (t.byte_class[c]) {
      case kCR:
        o = PutLineEnd(o);
        skip_lf = true;
        line_open = false;
        continue;
      case kLF:
        if (skip_lf) {
          skip_lf = false;
        } else {
          o = PutLineEnd(o);
          line_open = false;
        }
        continue;
      case kNul:
        binary_ = true;
        return n;
      default:
        undecodable += t.undecodable[c];
        if constexpr (kToUtf8) {
          std::memcpy(o, &t.utf8[c], 4);
          o += t.utf8_length[c];
        } else {
          *o++ = static_cast<char>(t.ansi[c]);
          replaced += t.ansi_replaced[c];
        }
        skip_lf = false;
        line_open = true;
    }
  }
  used_ = static_cast<size_t>(o - out_.data());
  skip_lf_ = skip_lf;
  line_open_ = line_open;
  replaced_ += replaced;
  undecodable_ += undecodable;
  return n;
}

// UTF-8 in, UTF-8 (kToUtf8: well-formed sequences are copied as they are) or a single-byte code
// page out. Each maximal malformed subsequence counts as one U+FFFD. Whole blocks go through the
// vector loops, the rest character by character.
template <bool kToUtf8>
size_t TextTranscoder::FeedUtf8(const unsigned char* p, size_t n, bool eof) {
  BlockRun run{p, n, out_.data() + used_, skip_lf_, line_open_};
  size_t i = blocks_ == VectorPath::Plain ? 0
             : kToUtf8 ? Utf8ToUtf8Blocks(blocks_, run)
                       : Utf8ToSingleByteBlocks(blocks_, run, ansi_);
  if ((binary_ = run.binary)) return n;
  undecodable_ += run.undecodable;
  const CodePage::EncodedByte* table = encode_table_;
  char* o = run.o;
  bool skip_lf = run.skip_lf, line_open = run.line_open;
  size_t replaced = run.replaced;
  auto put = [&](char32_t cp) {
    if constexpr (kToUtf8) {
      o = PutUtf8(o, cp);
    } else {
      CodePage::EncodedByte e = cp < 0x10000 ? table[cp] : ansi_.EncodeCodePoint(cp);
      replaced += e.fit != CodePage::Fit::Exact;
      *o++ = static_cast<char>(e.byte);
    }
  };
  while (i < n) {
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      if (c == '\r') {
        o = PutLineEnd(o);
        skip_lf = true;
        line_open = false;
      } else if (c == '\n') {
        if (skip_lf) {
          skip_lf = false;
        } else {
          o = PutLineEnd(o);
          line_open = false;
        }
      } else if (c == 0) {
        binary_ = true;
        return n;
      } else {
        put(c);
        skip_lf = false;
        line_open = true;
      }
      continue;
    }
    char32_t cp;
    size_t bad = 0;
    size_t length = DecodeUtf8Sequence(p + i, n - i, &cp, &bad);
    if (length == 0 && !eof && bad == n - i && c >= 0xC2 && c <= 0xF4) {
      n = i;  // an incomplete character: the rest comes with the next chunk
      break;
    }
    if (length == 0) {
      cp = 0xFFFD;
      length = bad;
      ++undecodable_;
    }
    put(cp);
    i += length;
    skip_lf = false;
    line_open = true;
  }
  used_ = static_cast<size_t>(o - out_.data());
  skip_lf_ = skip_lf;
  line_open_ = line_open;
  replaced_ += replaced;
  return n;
}

template <class Target>
void TextTranscoder::LineEnd(Target& target) {
  target.LineEnd();
  line_open_ = false;
}

template <class Target>
void TextTranscoder::Put(Target& target, char32_t cp) {
  if (cp == u'\r') {
    LineEnd(target);
    skip_lf_ = true;
    return;
  }
  if (cp == u'\n') {
    if (skip_lf_) {
      skip_lf_ = false;
      return;
    }
    LineEnd(target);
    return;
  }
  if (cp == 0) binary_ = true;
  skip_lf_ = false;
  line_open_ = true;
  target.Put(cp);
}

template <class Target>
void TextTranscoder::DecodeUnits(Target& target, const char16_t* u, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char16_t c = u[i];
    if (pending_high_) {
      char16_t high = pending_high_;
      pending_high_ = 0;
      if (c >= 0xDC00 && c <= 0xDFFF) {
        Put(target, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (c - 0xDC00));
        continue;
      }
      Put(target, high);  // unpaired: the target writes its replacement
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      pending_high_ = c;
      continue;
    }
    Put(target, c);
  }
}

template <class Target>
size_t TextTranscoder::DecodeGeneric(Target& target, const unsigned char* p, size_t n, bool eof) {
  size_t consumed = 0;
  switch (source_) {
    case SourceEncoding::Utf16LE:
    case SourceEncoding::Utf16BE: {
      bool le = source_ == SourceEncoding::Utf16LE;
      size_t pairs = n / 2;
      for (size_t k = 0; k < pairs; ++k) {
        const unsigned char* b = p + 2 * k;
        char16_t c = le ? static_cast<char16_t>(b[0] | (b[1] << 8)) : static_cast<char16_t>((b[0] << 8) | b[1]);
        DecodeUnits(target, &c, 1);
      }
      // An odd last byte waits for its partner; at the end of the file it is dropped.
      consumed = eof ? n : pairs * 2;
      if (eof && pending_high_) {
        Put(target, pending_high_);
        pending_high_ = 0;
      }
      break;
    }
    case SourceEncoding::Utf8: {
      size_t i = 0;
      while (i < n) {
        unsigned char b = p[i];
        if (b < 0x80) {
          Put(target, b);
          ++i;
          continue;
        }
        char32_t cp;
        size_t bad = 0;
        size_t len = DecodeUtf8Sequence(p + i, n - i, &cp, &bad);
        if (len) {
          Put(target, cp);
          i += len;
        } else if (!eof && bad == n - i && b >= 0xC2 && b <= 0xF4) {
          break;  // an incomplete character: the rest comes with the next chunk
        } else {
          Put(target, 0xFFFD);
          ++undecodable_;
          i += bad;
        }
      }
      consumed = i;
      break;
    }
    case SourceEncoding::Ansi: {
      if (ansi_.single_byte()) {
        const char16_t* table = ansi_.decode_table();
        for (size_t i = 0; i < n; ++i) {
          undecodable_ += table[p[i]] == 0xFFFD;
          Put(target, table[p[i]]);
        }
      } else {
        // ICU keeps an incomplete sequence in the converter until the next slice.
        mb_->units.resize(n + 16);
        UChar* start = reinterpret_cast<UChar*>(mb_->units.data());
        UChar* end = start + mb_->units.size();
        const char* src = reinterpret_cast<const char*>(p);
        const char* src_end = src + n;
        for (;;) {
          UErrorCode status = U_ZERO_ERROR;
          UChar* dst = start;
          ucnv_toUnicode(mb_->decoder.get(), &dst, end, &src, src_end, nullptr, eof, &status);
          DecodeUnits(target, reinterpret_cast<const char16_t*>(start), static_cast<size_t>(dst - start));
          if (status != U_BUFFER_OVERFLOW_ERROR) break;
        }
      }
      consumed = n;
      break;
    }
  }
  return consumed;
}

size_t TextTranscoder::FeedGeneric(const unsigned char* p, size_t n, bool eof) {
  size_t consumed;
  if (direction_ == ConversionDirection::AnsiToUtf8) {
    Utf8Target target{out_.data() + used_};
    consumed = DecodeGeneric(target, p, n, eof);
    used_ = static_cast<size_t>(target.o - out_.data());
  } else if (ansi_.single_byte()) {
    SingleByteTarget target{out_.data() + used_, &ansi_, encode_table_, &replaced_};
    consumed = DecodeGeneric(target, p, n, eof);
    used_ = static_cast<size_t>(target.o - out_.data());
  } else {
    MultiByteTarget target{&mb_->staging};
    consumed = DecodeGeneric(target, p, n, eof);
    EncodeStaged(eof);
  }
  return consumed;
}

// Encodes the staged text through ICU, handing full buffers over as it goes.
void TextTranscoder::EncodeStaged(bool flush) {
  const UChar* src = reinterpret_cast<const UChar*>(mb_->staging.data());
  const UChar* src_end = src + mb_->staging.size();
  for (;;) {
    // ICU reports a full buffer and keeps what did not fit, so a fair share of room will do.
    MakeRoom(std::min(kSlack + 4 * static_cast<size_t>(src_end - src), capacity_));
    char* dst = out_.data() + used_;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(mb_->encoder->converter.get(), &dst, out_.data() + out_.capacity(), &src, src_end, nullptr,
                     flush, &status);
    used_ = static_cast<size_t>(dst - out_.data());
    if (status != U_BUFFER_OVERFLOW_ERROR) break;
    HandOver();
  }
  mb_->staging.clear();
}

bool TextTranscoder::Finish() {
  if (binary_) return false;
  MakeRoom(kSlack);
  if (mb_ && mb_->encoder) {
    if (line_open_) mb_->staging.append(u"\r\n");
    EncodeStaged(true);
  } else if (line_open_) {
    used_ = static_cast<size_t>(PutLineEnd(out_.data() + used_) - out_.data());
  }
  line_open_ = false;
  HandOver();
  return sink_error_ == 0;
}

}  // namespace wt
