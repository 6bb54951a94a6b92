/*
 * Converts a stream of source bytes (UTF-16 LE or BE, UTF-8, or the ANSI code page) into UTF-8 or
 * ANSI bytes, collecting them in out_ and handing them to the sink once about a megabyte is
 * pending and again at Finish. Feed picks one of two paths: a table-driven loop for a single-byte
 * ANSI source going to UTF-8, or FeedGeneric, which decodes any source into code points and passes
 * each through Put to a small target struct that writes one character or one line end. Both paths
 * keep skip_lf_ and line_open_, so a CR LF split across two chunks still gives one line end.
 * Chunks are fed in order, then Finish is called once.
 */
#include "app/TextTranscoder.h"

#include <unicode/ucnv.h>

#include <cstring>

namespace wt {
namespace {

// The sink gets the buffer once at least this many bytes (1 MiB) are waiting; the check runs only
// after a whole Feed, so used_ may pass it by up to one chunk's output.
constexpr size_t kFlushAt = 1 << 20;

// Byte classes of a single-byte source.
enum : unsigned char { kCopy, kCR, kLF, kNul, kMulti };

// Writes cp as one to four UTF-8 bytes at o and returns the position after them; e.g. U+00E9 gives
// 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
inline char* PutUtf8(char* o, char32_t cp) {
  // A surrogate on its own has no UTF-8 form, so it is written as U+FFFD (three bytes).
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

// Targets: how one character and one line end are written.
struct Utf8Target {
  char* o;
  void Put(char32_t cp) { o = PutUtf8(o, cp); }
  // Every line end is written as CR LF, whatever the source used.
  void LineEnd() {
    o[0] = '\r';
    o[1] = '\n';
    o += 2;
  }
};

struct SingleByteTarget {
  char* o;
  const CodePage* page;
  const CodePage::EncodedByte* table;
  size_t* replaced;
  // Code points below 0x10000 are looked up directly in the table, so it covers the whole BMP;
  // others go through the page. Each result that is not Fit::Exact counts into *replaced, which
  // replaced() reports.
  void Put(char32_t cp) {
    CodePage::EncodedByte e = cp < 0x10000 ? table[cp] : page->EncodeCodePoint(cp);
    if (e.fit != CodePage::Fit::Exact) ++*replaced;
    *o++ = static_cast<char>(e.byte);
  }
  void LineEnd() {
    o[0] = '\r';
    o[1] = '\n';
    o += 2;
  }
};

// Multi-byte code pages: characters are collected as UTF-16 and encoded by ICU per chunk.
struct MultiByteTarget {
  char* o;  // unused; the staging text is encoded after each chunk
  // Feed encodes this text with ICU right after each FeedGeneric call and clears it, so it holds
  // at most one chunk's text.
  std::u16string* staging;
  void Put(char32_t cp) { AppendCodePoint(*staging, cp); }
  void LineEnd() { staging->append(u"\r\n"); }
};

}  // namespace

struct TextTranscoder::MultiByteState {
  CodePage::ConverterPtr decoder;                 // ANSI source
  std::unique_ptr<CodePage::IcuEncoder> encoder;  // ANSI target
  std::u16string units;                           // decoded source text of one chunk
  std::u16string staging;                         // target text waiting to be encoded
};

TextTranscoder::TextTranscoder(SourceEncoding source, ConversionDirection target, const CodePage& ansi, ByteSink* sink)
    : source_(source), direction_(target), ansi_(ansi), sink_(sink) {
  // Only an ANSI source feeds the validator, so LooksLikeUtf8 can tell whether the raw bytes were
  // UTF-8 after all.
  validate_ = source == SourceEncoding::Ansi;
  bool mb_source = source == SourceEncoding::Ansi && !ansi.single_byte();
  bool mb_target = target == ConversionDirection::Utf8ToAnsi && !ansi.single_byte();
  if (mb_source || mb_target) {
    mb_ = std::make_unique<MultiByteState>();
    if (mb_source) mb_->decoder = ansi.OpenDecoder();
    if (mb_target) mb_->encoder = ansi.OpenEncoder();
  }
  // Tables for FeedSingleByteToUtf8: for each byte its class and its UTF-8 bytes, computed once
  // here instead of per character.
  if (source == SourceEncoding::Ansi && ansi.single_byte()) {
    const char16_t* table = ansi.decode_table();
    for (int b = 0; b < 256; ++b) {
      char16_t u = table[b];
      // The decode table gives code units below 0x10000, so at most three UTF-8 bytes; byte 3
      // keeps their count. E.g. a byte decoding to U+20AC gets E2 82 AC and length 3.
      char* end = PutUtf8(reinterpret_cast<char*>(utf8_[b]), u);
      utf8_[b][3] = static_cast<unsigned char>(end - reinterpret_cast<char*>(utf8_[b]));
      if (u == u'\r') {
        class_[b] = kCR;
      } else if (u == u'\n') {
        class_[b] = kLF;
      } else if (u == 0) {
        class_[b] = kNul;
      } else if (u == b && b < 0x80) {
        class_[b] = kCopy;
      } else {
        class_[b] = kMulti;
      }
    }
    for (int b = 0; b < 256; ++b) {
      // packed_ holds the three bytes plus a zero so one 4-byte store writes the character; the
      // output then moves by length_ only, and the next store overwrites the extra bytes.
      std::memcpy(&packed_[b], utf8_[b], 3);
      reinterpret_cast<unsigned char*>(&packed_[b])[3] = 0;
      length_[b] = utf8_[b][3];
    }
    ascii_identity_ = true;
    // The eight-byte path copies words as they are, which is only right when every printable ASCII
    // byte (0x20 to 0x7F) decodes to itself.
    for (int b = 0x20; b < 0x80; ++b) ascii_identity_ = ascii_identity_ && class_[b] == kCopy;
  }
}

TextTranscoder::~TextTranscoder() = default;

// With a multi-byte target, ICU's encoder counts its own replacements, which are added to those of
// the single-byte target.
size_t TextTranscoder::replaced() const { return replaced_ + (mb_ && mb_->encoder ? mb_->encoder->replaced : 0); }

void TextTranscoder::Reserve(size_t extra) {
  // out_ only grows, so the buffer is reused from Feed to Feed without reallocating.
  if (out_.size() < used_ + extra) out_.resize(used_ + extra);
}

bool TextTranscoder::FlushAll() {
  // An empty buffer returns without a call; after the first sink error nothing more is written and
  // that error is kept.
  if (used_ == 0 || sink_error_ != 0) return sink_error_ == 0;
  if (sink_) sink_error_ = sink_->Write(out_.data(), used_);
  // Counted even with a null sink, so a dry run still reports the output size.
  bytes_written_ += used_;
  used_ = 0;
  return sink_error_ == 0;
}

void TextTranscoder::FlushIfFull() {
  if (used_ >= kFlushAt) FlushAll();
}

template <class Target>
void TextTranscoder::LineEnd(Target& target) {
  target.LineEnd();
  // Clearing line_open_ tells Finish that no closing CR LF is needed.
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
size_t TextTranscoder::FeedGeneric(Target& target, const unsigned char* p, size_t n, bool eof) {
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
      // At the end, a high surrogate still waiting is written as unpaired.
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
        // When len is 0, the code skips bad bytes as one undecodable run.
        size_t len = DecodeUtf8Sequence(p + i, n - i, &cp, &bad);
        if (len) {
          Put(target, cp);
          i += len;
        } else if (!eof && bad == n - i && b >= 0xC2 && b <= 0xF4) {
          break;  // an incomplete character: the rest comes with the next chunk
        } else {
          // Any other bad run becomes a single U+FFFD.
          Put(target, 0xFFFD);
          i += bad;
        }
      }
      consumed = i;
      break;
    }
    case SourceEncoding::Ansi: {
      if (ansi_.single_byte()) {
        const char16_t* table = ansi_.decode_table();
        // A single-byte source reaches this loop only when the target is ANSI; Feed sends it to
        // UTF-8 through FeedSingleByteToUtf8.
        for (size_t i = 0; i < n; ++i) Put(target, table[p[i]]);
      } else {
        // ICU keeps an incomplete sequence in the converter until the next chunk.
        mb_->units.resize(n + 16);
        UChar* dst = reinterpret_cast<UChar*>(mb_->units.data());
        UChar* dst_end = dst + mb_->units.size();
        const char* src = reinterpret_cast<const char*>(p);
        const char* src_end = src + n;
        for (;;) {
          UErrorCode status = U_ZERO_ERROR;
          UChar* start = reinterpret_cast<UChar*>(mb_->units.data());
          dst = start;
          ucnv_toUnicode(mb_->decoder.get(), &dst, dst_end, &src, src_end, nullptr, eof, &status);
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

// Works on local copies of the line flags and stores them back at the end; always returns n, since
// every byte is a whole character.
size_t TextTranscoder::FeedSingleByteToUtf8(const unsigned char* p, size_t n) {
  Reserve(3 * n + 32);  // 4-byte stores may write one byte past a character
  char* o = out_.data() + used_;
  bool skip_lf = skip_lf_, line_open = line_open_;
  // Once the validator is broken its answer is settled, so it is fed no more.
  bool validating = validate_ && !validator_.Broken();
  size_t i = 0;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  while (i < n) {
    // Eight bytes without control characters go through without a branch per byte: printable
    // ASCII is copied as it is, other bytes by a table of their UTF-8 bytes.
    if (i + 8 <= n && ascii_identity_) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      uint64_t controls = (w - 0x2020202020202020ULL) & ~w & kHigh;  // a byte below 0x20
      if (controls == 0) {
        // Eight ASCII bytes: the validator sees only the first of them, and only while it is
        // Expecting.
        if ((w & kHigh) == 0) {
          if (validating && validator_.Expecting()) {
            validator_.FeedByte(p[i]);
            validating = !validator_.Broken();
          }
          std::memcpy(o, p + i, 8);
          o += 8;
        } else {
          // Mixed words: each byte is one 4-byte store, advanced by its length; ASCII bytes have
          // length 1.
          for (int k = 0; k < 8; ++k) {
            unsigned char c = p[i + k];
            std::memcpy(o, &packed_[c], 4);
            o += length_[c];
          }
          if (validating) {
            validator_.Feed(p + i, 8);
            validating = !validator_.Broken();
          }
        }
        i += 8;
        skip_lf = false;
        line_open = true;
        continue;
      }
    }
    unsigned char c = p[i++];
    // A single byte goes to the validator only when it is non-ASCII or the validator is inside a
    // sequence.
    if (validating && (c >= 0x80 || validator_.Expecting())) {
      validator_.FeedByte(c);
      validating = !validator_.Broken();
    }
    switch (class_[c]) {
      case kCR:
        o[0] = '\r';
        o[1] = '\n';
        o += 2;
        skip_lf = true;
        line_open = false;
        break;
      case kLF:
        if (skip_lf) {
          skip_lf = false;
        } else {
          o[0] = '\r';
          o[1] = '\n';
          o += 2;
          line_open = false;
        }
        break;
      case kNul:
        binary_ = true;
        // Setting i to n ends the loop: nothing after the NUL is written, and Failed() stops
        // further Feeds.
        i = n;
        break;
      default:
        std::memcpy(o, &packed_[c], 4);
        o += length_[c];
        skip_lf = false;
        line_open = true;
        break;
    }
  }
  used_ = static_cast<size_t>(o - out_.data());
  skip_lf_ = skip_lf;
  line_open_ = line_open;
  return n;
}

size_t TextTranscoder::Feed(const unsigned char* data, size_t size, bool eof) {
  // A failed conversion swallows further input without writing anything.
  if (Failed()) return size;
  bool to_utf8 = direction_ == ConversionDirection::AnsiToUtf8;
  if (source_ == SourceEncoding::Ansi && ansi_.single_byte() && to_utf8) {
    size_t consumed = FeedSingleByteToUtf8(data, size);
    FlushIfFull();
    return consumed;
  }
  // The fast path feeds the validator inside its loop; here it gets the whole raw chunk before
  // conversion.
  if (validate_) validator_.Feed(data, size);
  size_t consumed;
  if (to_utf8) {
    // Room for the largest growth per source byte; e.g. one bad UTF-8 byte becomes U+FFFD, three
    // bytes out for one in.
    Reserve(4 * size + 16);
    Utf8Target target{out_.data() + used_};
    consumed = FeedGeneric(target, data, size, eof);
    used_ = static_cast<size_t>(target.o - out_.data());
  } else if (ansi_.single_byte()) {
    // A single-byte target writes one byte per character; an LF alone grows to the two bytes CR
    // LF.
    Reserve(2 * size + 16);
    SingleByteTarget target{out_.data() + used_, &ansi_, ansi_.encode_table(), &replaced_};
    consumed = FeedGeneric(target, data, size, eof);
    used_ = static_cast<size_t>(target.o - out_.data());
  } else {
    MultiByteTarget target{nullptr, &mb_->staging};
    consumed = FeedGeneric(target, data, size, eof);
    // Encode the staged text: at most four bytes per code unit in any Windows code page.
    Reserve(4 * mb_->staging.size() + 16);
    char* dst = out_.data() + used_;
    const UChar* src = reinterpret_cast<const UChar*>(mb_->staging.data());
    UErrorCode status = U_ZERO_ERROR;
    // With eof, ICU is told this is the last text, so it ends its output state here.
    ucnv_fromUnicode(mb_->encoder->converter.get(), &dst, out_.data() + out_.size(), &src,
                     src + mb_->staging.size(), nullptr, eof, &status);
    used_ = static_cast<size_t>(dst - out_.data());
    mb_->staging.clear();
  }
  FlushIfFull();
  return consumed;
}

bool TextTranscoder::Finish() {
  // A binary text returns false without flushing, so the sink never gets its last buffer.
  if (binary_) return false;
  if (line_open_) {
    // For a multi-byte target the CR LF goes through the encoder with the end flag set, so the
    // encoder is also flushed.
    if (direction_ == ConversionDirection::Utf8ToAnsi && mb_ && mb_->encoder) {
      mb_->staging.append(u"\r\n");
      Reserve(16);
      char* dst = out_.data() + used_;
      const UChar* src = reinterpret_cast<const UChar*>(mb_->staging.data());
      UErrorCode status = U_ZERO_ERROR;
      ucnv_fromUnicode(mb_->encoder->converter.get(), &dst, out_.data() + out_.size(), &src,
                       src + mb_->staging.size(), nullptr, true, &status);
      used_ = static_cast<size_t>(dst - out_.data());
      mb_->staging.clear();
    } else {
      Reserve(2);
      // For UTF-8 and single-byte targets CR and LF are written as those two bytes.
      out_[used_++] = '\r';
      out_[used_++] = '\n';
    }
    line_open_ = false;
  }
  return FlushAll();
}

}  // namespace wt
