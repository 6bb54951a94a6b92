#pragma once
// The streaming heart of a conversion: bytes of the source (after its mark) in, bytes of the
// target out, with every line end rewritten as CR LF and a CR LF after the last line.
//
// Line model: a line ends at CR LF, at a lone CR and at an LF; LF CR is two line ends; text after
// the last line end is the last line; an empty text has no lines. Streaming needs only two
// flags: whether an LF right now would complete a CR LF, and whether a line is open.
//
// Output collects in one buffer of fixed capacity that goes to the sink whole when it is full;
// input is taken in slices small enough that their worst-case output fits. Peak memory is that
// buffer (plus whatever the sink keeps), whatever the size of the file.
//
// The common pairs (single-byte code page or UTF-8 in, UTF-8 or single-byte code page out) go
// through the vector loops of TranscoderBlocks.h, 32 bytes at a time, with the line ends
// rewritten in the same pass, and byte by byte through tables for the last few bytes of a chunk
// (and everything, on processors without them). UTF-16 sources and multi-byte code pages go character by
// character, through ICU where needed.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "convert/ConversionDirection.h"
#include "convert/TranscoderBlocks.h"
#include "platform/kernel/ByteBuffer.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Unicode.h"

namespace wt {

enum class SourceEncoding { Utf16LE, Utf16BE, Utf8, Ansi };

// Where converted bytes go; each call returns 0 or an errno value (kShortWrite for a write cut
// short).
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual int Write(const char* data, size_t size) = 0;
  // Takes the first `size` bytes of a full buffer. A sink that writes on another thread swaps in
  // an empty buffer of the same capacity rather than copying; the default writes at once and
  // leaves the buffer to be filled again.
  virtual int Take(ByteBuffer& buffer, size_t size) { return Write(buffer.data(), size); }
};

class TextTranscoder {
 public:
  static constexpr size_t kDefaultCapacity = 1 << 20;

  // `sink` may be null (a dry run: everything is decided, nothing is written). `capacity` is
  // the size of the output buffer; callers that know the input is small pass less.
  TextTranscoder(SourceEncoding source, ConversionDirection target, const CodePage& ansi, ByteSink* sink,
                 size_t capacity = kDefaultCapacity);
  ~TextTranscoder();
  TextTranscoder(const TextTranscoder&) = delete;
  TextTranscoder& operator=(const TextTranscoder&) = delete;

  // The output capacity that holds the whole conversion of `input_size` bytes at once, capped
  // at `limit`: small files then need neither a large buffer nor more than one write.
  static size_t CapacityFor(uint64_t input_size, size_t limit = kDefaultCapacity);

  // Puts bytes in front of the text as they are (a byte-order mark).
  void WritePrefix(const char* bytes, size_t size);
  // Converts the next bytes; returns how many were consumed. Bytes of an incomplete character
  // at the end of a chunk are left for the caller to pass again in front of the next chunk;
  // with `eof` everything is consumed. Stop feeding once Failed() is true.
  size_t Feed(const unsigned char* data, size_t size, bool eof);
  // Ends the text (final CR LF when a line is open) and hands the rest to the sink. False when
  // the sink failed or the text is binary.
  bool Finish();

  bool Failed() const { return binary_ || sink_error_ != 0; }
  bool binary() const { return binary_; }  // the text holds a NUL character
  int sink_error() const { return sink_error_; }
  size_t replaced() const;  // characters written as best fit or default
  // Characters of the source that could not be decoded (bytes the code page does not define,
  // malformed UTF-8): each became U+FFFD.
  size_t undecodable() const;
  // For sources read as ANSI: whether the raw bytes are valid UTF-8 with non-ASCII bytes.
  bool LooksLikeUtf8() const { return validator_.Valid() && validator_.SawNonAscii(); }
  uint64_t bytes_written() const { return bytes_written_; }  // prefix included

  struct SingleByteTables;

 private:
  enum class Path { SingleByteToUtf8, SingleByteToSingleByte, Utf8ToUtf8, Utf8ToSingleByte, Generic };
  struct MultiByteState;

  void MakeRoom(size_t bytes);
  void HandOver();
  size_t FeedSlice(const unsigned char* p, size_t n, bool eof);
  template <bool kToUtf8> size_t FeedSingleByte(const unsigned char* p, size_t n);
  template <bool kToUtf8> size_t FeedUtf8(const unsigned char* p, size_t n, bool eof);
  size_t FeedGeneric(const unsigned char* p, size_t n, bool eof);
  template <class Target> size_t DecodeGeneric(Target& target, const unsigned char* p, size_t n, bool eof);
  template <class Target> void DecodeUnits(Target& target, const char16_t* u, size_t n);
  template <class Target> void Put(Target& target, char32_t cp);
  template <class Target> void LineEnd(Target& target);
  void EncodeStaged(bool flush);

  SourceEncoding source_;
  ConversionDirection direction_;
  const CodePage& ansi_;
  ByteSink* sink_;
  Path path_ = Path::Generic;
  size_t expansion_ = 4;  // most output bytes one input byte can give on this path
  ByteBuffer out_;
  size_t capacity_;
  size_t used_ = 0;
  uint64_t bytes_written_ = 0;
  bool skip_lf_ = false;    // the last character was a CR
  bool line_open_ = false;  // characters were written since the last line end
  bool binary_ = false;
  int sink_error_ = 0;
  char16_t pending_high_ = 0;  // UTF-16 source: a high surrogate waiting for its partner
  size_t replaced_ = 0;
  size_t undecodable_ = 0;
  Utf8Validator validator_;
  bool validate_ = false;
  const SingleByteTables* tables_ = nullptr;                    // single-byte source
  const CodePage::EncodedByte* encode_table_ = nullptr;         // single-byte target
  bool ascii_encodes_to_itself_ = false;                        // single-byte target
  VectorPath blocks_ = VectorPath::Plain;  // the vector loops, where the code page allows them
  std::unique_ptr<MultiByteState> mb_;
};

}  // namespace wt
