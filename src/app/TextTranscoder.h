#pragma once
// The streaming heart of a conversion: bytes of the source (after its mark) in, bytes of the
// target out, with every line end rewritten as CR LF and a CR LF after the last line.
//
// Line model: a line ends at CR LF, at a lone CR and at an LF; LF CR is two line ends; text after
// the last line end is the last line; an empty text has no lines. Streaming needs only two
// flags: whether an LF right now would complete a CR LF, and whether a line is open.
//
// Peak memory is a few buffers of the chunk size, whatever the size of the file.

#include <cstddef>
#include <memory>
#include <vector>

#include "app/ConversionDirection.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Unicode.h"

namespace wt {

enum class SourceEncoding { Utf16LE, Utf16BE, Utf8, Ansi };

// Where converted bytes go; returns 0 or an errno value (kShortWrite for a write cut short).
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual int Write(const char* data, size_t size) = 0;
};

class TextTranscoder {
 public:
  // `sink` may be null (a dry run: everything is decided, nothing is written).
  TextTranscoder(SourceEncoding source, ConversionDirection target, const CodePage& ansi, ByteSink* sink);
  ~TextTranscoder();

  // Converts the next bytes; returns how many were consumed. Bytes of an incomplete character
  // at the end of a chunk are left for the caller to pass again in front of the next chunk;
  // with `eof` everything is consumed. Stop feeding once Failed() is true.
  size_t Feed(const unsigned char* data, size_t size, bool eof);
  // Ends the text (final CR LF when a line is open) and flushes. False when the sink failed.
  bool Finish();

  bool Failed() const { return binary_ || sink_error_ != 0; }
  bool binary() const { return binary_; }       // the text holds a NUL character
  int sink_error() const { return sink_error_; }
  size_t replaced() const;                       // characters written as best fit or default
  // For sources read as ANSI: whether the raw bytes are valid UTF-8 with non-ASCII bytes.
  bool LooksLikeUtf8() const { return validator_.Valid() && validator_.SawNonAscii(); }
  uint64_t bytes_written() const { return bytes_written_; }

 private:
  struct MultiByteState;
  void Reserve(size_t extra);
  void FlushIfFull();
  bool FlushAll();
  size_t FeedSingleByteToUtf8(const unsigned char* p, size_t n);
  template <class Target> size_t FeedGeneric(Target& target, const unsigned char* p, size_t n, bool eof);
  template <class Target> void DecodeUnits(Target& target, const char16_t* u, size_t n);
  template <class Target> void Put(Target& target, char32_t cp);
  template <class Target> void LineEnd(Target& target);

  SourceEncoding source_;
  ConversionDirection direction_;
  const CodePage& ansi_;
  ByteSink* sink_;
  std::vector<char> out_;
  size_t used_ = 0;
  uint64_t bytes_written_ = 0;
  bool skip_lf_ = false;    // the last character was a CR
  bool line_open_ = false;  // characters were written since the last line end
  bool binary_ = false;
  int sink_error_ = 0;
  char16_t pending_high_ = 0;  // UTF-16 source: a high surrogate waiting for its partner
  size_t replaced_ = 0;
  Utf8Validator validator_;
  bool validate_ = false;
  bool ascii_identity_ = false;  // printable ASCII bytes stand for themselves
  // Single-byte source to UTF-8: per byte its class and its UTF-8 bytes.
  unsigned char class_[256];
  unsigned char utf8_[256][4];
  uint32_t packed_[256];  // the UTF-8 bytes of each byte, little-endian, for 4-byte stores
  unsigned char length_[256];
  std::unique_ptr<MultiByteState> mb_;
};

}  // namespace wt
