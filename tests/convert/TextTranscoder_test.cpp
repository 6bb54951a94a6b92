/*
 * Checks the streaming TextTranscoder against the whole-file reference rules. Stream detects the
 * mark itself, feeds the rest in random pieces and puts back in front of the next piece whatever
 * Feed left unconsumed, as a file reader would. Further tests use long texts through small output
 * buffers that a sink swaps on every hand-over, a sink that always fails, random bytes that only
 * must not crash, and detection of unmarked UTF-8. Finish is called only while the transcoder has
 * not failed, and binary is read before Finish.
 */
#include "convert/TextTranscoder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "ReferenceConversion.h"
#include "StringSink.h"

namespace wt {
namespace {

using testing::StringSink;

struct Streamed {
  std::string bytes;
  size_t replaced = 0;
  bool binary = false;
};

// Feeds `in` (mark included) in pieces cut at the given random points, as a file reader would:
// unconsumed bytes go again in front of the next piece.
Streamed Stream(const std::string& in, ConversionDirection direction, const CodePage& cp, std::mt19937& rng) {
  auto u = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
  // The marks are tested in the same order as in the reference, so both sides pick the same source
  // encoding for every input.
  SourceEncoding source = SourceEncoding::Ansi;
  size_t mark = 0;
  if (in.size() >= 2 && u(0) == 0xFF && u(1) == 0xFE) {
    source = SourceEncoding::Utf16LE, mark = 2;
  } else if (in.size() >= 2 && u(0) == 0xFE && u(1) == 0xFF) {
    source = SourceEncoding::Utf16BE, mark = 2;
  } else if (in.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
    source = SourceEncoding::Utf8, mark = 3;
  }
  StringSink sink;
  // The reference writes the UTF-8 mark in this direction, so it is put straight into the sink
  // here rather than through the transcoder.
  if (direction == ConversionDirection::AnsiToUtf8) sink.bytes = "\xEF\xBB\xBF";
  TextTranscoder t(source, direction, cp, &sink);
  std::string pending;
  size_t pos = mark;
  while (!t.Failed()) {
    // Pieces are 0 to 6 bytes, so Feed sometimes gets no new bytes; eof becomes true as soon as
    // the end is reached, which is at once for an input that holds only a mark.
    size_t take = std::min<size_t>(in.size() - pos, rng() % 7);
    pending += in.substr(pos, take);
    pos += take;
    bool eof = pos == in.size();
    // Feed may consume less than it is given, for example a cut-off UTF-8 sequence; those bytes
    // stay in pending and go again in front of the next piece.
    size_t used = t.Feed(reinterpret_cast<const unsigned char*>(pending.data()), pending.size(), eof);
    pending.erase(0, used);
    if (eof) break;
  }
  Streamed s;
  s.binary = t.binary();
  if (!t.Failed()) t.Finish();
  s.bytes = sink.bytes;
  s.replaced = t.replaced();
  return s;
}

std::string RandomText(std::mt19937& rng) {
  // Covers every line end and its mixes, well-formed and cut-off UTF-8, an encoded surrogate,
  // single bytes above 0x7F and byte pairs, NUL and TAB.
  static const std::vector<std::string> pieces = {
      "a", "Z", " ", "\r", "\n", "\r\n", "\n\r", "\x80", "\xE9", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
      "\xC3", "\xE2\x82", "\xFF", "\xED\xA0\x80", "\x81", "\x93\xFA", "\x84\x47", "\x00", "\xFE", "\t"};
  // With two empty entries, about two inputs in five carry no mark.
  static const std::vector<std::string> marks = {"", "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  std::string s = marks[rng() % marks.size()];
  size_t n = rng() % 24;
  for (size_t i = 0; i < n; ++i) {
    const std::string& p = pieces[rng() % pieces.size()];
    // A NUL piece is kept only about once in four draws.
    if (p == std::string(1, '\0') && rng() % 4 != 0) continue;  // keep most texts free of NUL
    s += p;
  }
  return s;
}

TEST(TextTranscoder, StreamingInRandomPiecesMatchesTheWholeFileRules) {
  std::mt19937 rng(2024);
  for (int cp_number : {1252, 1251, 932}) {
    const CodePage& cp = *CodePage::Get(cp_number);
    for (int round = 0; round < 1500; ++round) {
      std::string in = RandomText(rng);
      for (auto direction : {ConversionDirection::AnsiToUtf8, ConversionDirection::Utf8ToAnsi}) {
        testing::ReferenceResult want = testing::ReferenceConvert(in, direction, cp);
        Streamed got = Stream(in, direction, cp, rng);
        ASSERT_EQ(got.binary, want.binary) << cp_number << " " << ::testing::PrintToString(in);
        // The bytes of a binary file are not compared; only the verdict must agree.
        if (want.binary) continue;
        ASSERT_EQ(got.bytes, want.bytes) << cp_number << " " << ::testing::PrintToString(in);
        ASSERT_EQ(got.replaced, want.replaced) << cp_number << " " << ::testing::PrintToString(in);
      }
    }
  }
}

// Hands whole buffers over the way the background writer does: the transcoder gets a different,
// uninitialised buffer of the same capacity back each time.
class SwappingSink : public ByteSink {
 public:
  int Write(const char* data, size_t size) override {
    bytes.append(data, size);
    return 0;
  }
  // The fresh buffer is filled with 0x5A, so any position the transcoder hands over without having
  // written it shows up as wrong bytes in the comparison.
  int Take(ByteBuffer& buffer, size_t size) override {
    bytes.append(buffer.data(), size);
    ByteBuffer fresh(buffer.capacity());
    std::memset(fresh.data(), 0x5A, fresh.capacity());  // stale bytes must never show
    buffer.swap(fresh);
    ++handovers;
    return 0;
  }
  std::string bytes;
  int handovers = 0;
};

// Long texts exercise the 32-byte blocks and the slicing into small output buffers: printable
// runs of every length, line ends and non-ASCII characters right at block and slice edges.
std::string LongText(std::mt19937& rng) {
  static const std::vector<std::string> pieces = {
      "\r", "\n", "\r\n", "\n\r", "\t", "\x80", "\xE9", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
      "\xC3", "\xFF", "\xED\xA0\x80", "\x93\xFA", "\x7F", "\xD0\x96"};
  static const std::vector<std::string> marks = {"", "", "\xEF\xBB\xBF", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  std::string s = marks[rng() % marks.size()];
  // Up to 8999 bytes; the last run or piece may push the text a little past the target.
  size_t target = rng() % 9000;
  while (s.size() < target) {
    if (rng() % 4000 == 0) s += '\0';  // now and then a binary file
    if (rng() % 2) {
      size_t run = rng() % 40;
      for (size_t i = 0; i < run; ++i) s += static_cast<char>(0x20 + rng() % 0x5F);
    } else {
      s += pieces[rng() % pieces.size()];
    }
  }
  return s;
}

TEST(TextTranscoder, LongTextsInLargePiecesThroughSmallBuffersMatchTheRules) {
  std::mt19937 rng(4711);
  for (int cp_number : {1252, 1251, 932}) {
    const CodePage& cp = *CodePage::Get(cp_number);
    for (int round = 0; round < 120; ++round) {
      std::string in = LongText(rng);
      for (auto direction : {ConversionDirection::AnsiToUtf8, ConversionDirection::Utf8ToAnsi}) {
        testing::ReferenceResult want = testing::ReferenceConvert(in, direction, cp);
        auto u = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
        SourceEncoding source = SourceEncoding::Ansi;
        size_t mark = 0;
        if (in.size() >= 2 && u(0) == 0xFF && u(1) == 0xFE) {
          source = SourceEncoding::Utf16LE, mark = 2;
        } else if (in.size() >= 2 && u(0) == 0xFE && u(1) == 0xFF) {
          source = SourceEncoding::Utf16BE, mark = 2;
        } else if (in.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
          source = SourceEncoding::Utf8, mark = 3;
        }
        SwappingSink sink;
        // The buffer capacity is picked at random: 0, a fixed 3000, or what CapacityFor gives for
        // the whole input.
        const size_t capacities[] = {0, 3000, TextTranscoder::CapacityFor(in.size())};
        TextTranscoder t(source, direction, cp, &sink, capacities[rng() % 3]);
        // Unlike Stream, the mark goes through the transcoder here, so bytes_written counts it and
        // can equal the reference size.
        if (direction == ConversionDirection::AnsiToUtf8) t.WritePrefix("\xEF\xBB\xBF", 3);
        std::string pending;
        size_t pos = mark;
        while (!t.Failed()) {
          // Pieces of 1 to 2500 bytes always take something, so the loop reaches the end.
          size_t take = std::min<size_t>(in.size() - pos, 1 + rng() % 2500);
          pending += in.substr(pos, take);
          pos += take;
          bool eof = pos == in.size();
          pending.erase(0, t.Feed(reinterpret_cast<const unsigned char*>(pending.data()), pending.size(), eof));
          if (eof) break;
        }
        ASSERT_EQ(t.binary(), want.binary);
        if (want.binary) continue;
        ASSERT_TRUE(t.Finish());
        ASSERT_EQ(sink.bytes, want.bytes) << cp_number << " " << ::testing::PrintToString(in);
        ASSERT_EQ(t.replaced(), want.replaced) << cp_number;
        ASSERT_EQ(t.bytes_written(), want.bytes.size());
      }
    }
  }
}

TEST(TextTranscoder, SinkFailureStopsTheConversion) {
  class FailingSink : public ByteSink {
   public:
    int Write(const char*, size_t) override { return ENOSPC; }
  } sink;
  const CodePage& cp = *CodePage::Get(1252);
  std::string in(100000, 'a');
  TextTranscoder t(SourceEncoding::Ansi, ConversionDirection::AnsiToUtf8, cp, &sink, 4096);
  // 100000 bytes overflow a 4096-byte buffer, so Feed must write to the sink, which fails at its
  // first write.
  t.Feed(reinterpret_cast<const unsigned char*>(in.data()), in.size(), true);
  EXPECT_TRUE(t.Failed());
  EXPECT_EQ(t.sink_error(), ENOSPC);
  // Finish also reports the failure instead of succeeding.
  EXPECT_FALSE(t.Finish());
}

TEST(TextTranscoder, RandomBytesNeverCrashAnyDecoder) {
  std::mt19937 rng(77);
  for (int round = 0; round < 2000; ++round) {
    std::string in(rng() % 40, '\0');
    for (char& c : in) c = static_cast<char>(rng() % 256);
    for (int cp_number : {1252, 936}) {
      const CodePage& cp = *CodePage::Get(cp_number);
      // The results are thrown away; only completing without a crash is checked.
      Stream(in, ConversionDirection::AnsiToUtf8, cp, rng);
      Stream(in, ConversionDirection::Utf8ToAnsi, cp, rng);
    }
  }
}

TEST(TextTranscoder, UndecidedUtf8WithoutMarkIsRecognised) {
  const CodePage& cp = *CodePage::Get(1252);
  struct Case {
    std::string in;
    bool looks_utf8;
  } cases[] = {{"caf\xC3\xA9", true}, {"plain ascii", false}, {"caf\xE9", false}, {"\xC3", false}};
  for (const auto& c : cases) {
    // No sink is given; only the detection result is read after Finish.
    TextTranscoder t(SourceEncoding::Ansi, ConversionDirection::AnsiToUtf8, cp, nullptr);
    t.Feed(reinterpret_cast<const unsigned char*>(c.in.data()), c.in.size(), true);
    t.Finish();
    EXPECT_EQ(t.LooksLikeUtf8(), c.looks_utf8) << c.in;
  }
}

}  // namespace
}  // namespace wt
