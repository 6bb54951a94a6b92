// The vector loops against the plain byte-by-byte path: the same seeded random texts, fed in the
// same random chunks, must give the same bytes, the same count of replaced characters and the
// same count of undecodable bytes and the same verdict on binary files on every path this
// processor can run.

#include "convert/TranscoderBlocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "convert/TextTranscoder.h"
#include "StringSink.h"
#include "platform/kernel/CpuFeatures.h"

namespace wt {
namespace {

using testing::StringSink;

struct Outcome {
  std::string bytes;
  size_t replaced = 0;
  size_t undecodable = 0;
  bool binary = false;
  bool operator==(const Outcome&) const = default;
};

// Runs the text through a transcoder on the chosen path, in chunks whose sizes `cuts` gives in
// turn (bytes left unconsumed go again in front of the next chunk, as the file reader does).
Outcome Convert(VectorPath path, const std::string& in, SourceEncoding source, ConversionDirection direction,
                const CodePage& cp, const std::vector<size_t>& cuts) {
  AllowVectorTranscoding(path != VectorPath::Plain);
  AllowAvx2(path == VectorPath::Avx2);
  StringSink sink;
  TextTranscoder t(source, direction, cp, &sink, 0);  // the smallest buffer: many hand-overs
  AllowVectorTranscoding(true);
  AllowAvx2(true);
  std::string pending;
  size_t pos = 0;
  for (size_t c = 0; !t.Failed(); ++c) {
    size_t take = std::min(in.size() - pos, cuts[c % cuts.size()]);
    pending += in.substr(pos, take);
    pos += take;
    bool eof = pos == in.size();
    pending.erase(0, t.Feed(reinterpret_cast<const unsigned char*>(pending.data()), pending.size(), eof));
    if (eof) break;
  }
  Outcome o;
  o.binary = t.binary();
  if (!t.Failed()) t.Finish();
  o.bytes = sink.bytes;
  o.replaced = t.replaced();
  o.undecodable = t.undecodable();
  return o;
}

// Text made for the blocks: ASCII runs of every length (TAB and other controls among them), all
// line ends and their mixes, every byte value from 0x80 up alone and in runs, well-formed UTF-8
// of every length, malformed and cut-off sequences, and now and then a NUL; and runs of accented
// words (two-byte sequences, ASCII, CR LF and now and then another line end or a longer
// sequence), which the vector loops may take a whole block at a time.
std::string BlockText(std::mt19937& rng, size_t size) {
  static const std::vector<std::string> pieces = {
      "\r", "\n", "\r\n", "\n\r", "\r\r\n", "\r\n\n", "\n\n", "\t", "\x01", "\x1F", "\x7F",
      "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xD0\x96", "\xC3", "\xE2\x82", "\xF0\x9F\x98",
      "\xED\xA0\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xF4\x90\x80\x80", "\xC3\xA9\xC3\xA9\xC3\xA9"};
  std::string s;
  while (s.size() < size) {
    switch (rng() % 6) {
      case 5: {
        static const std::vector<std::string> words = {
            "d\xC3\xA9j\xC3\xA0 ", "\xC3\xBC" "ber ", "gr\xC3\xB6\xC3\x9F" "e ", "le ", "\xC4\x8D" "a ",
            "\xC5\x93uvre ", "\xD0\x96\xD0\xB8 ", "\xC2\xA0", "\xDF\xBF", "\r\n", "\r\n", "\t"};
        static const std::vector<std::string> rare = {"\n", "\r", "\xE2\x82\xAC", "\xC3", "\xA9", "\xC1\xBF"};
        for (size_t n = 20 + rng() % 200; n > 0; --n) {
          s += rng() % 40 == 0 ? rare[rng() % rare.size()] : words[rng() % words.size()];
        }
        break;
      }
      case 0: {
        size_t run = rng() % 80;
        for (size_t i = 0; i < run; ++i) s += static_cast<char>(0x20 + rng() % 0x5F);
        break;
      }
      case 1: {
        size_t run = 1 + rng() % 6;
        for (size_t i = 0; i < run; ++i) s += static_cast<char>(0x80 + rng() % 0x80);
        break;
      }
      case 2:
        if (rng() % 500 == 0) s += '\0';
        s += static_cast<char>(rng() % 0x100 ?: 1);
        break;
      default:
        s += pieces[rng() % pieces.size()];
    }
  }
  return s;
}

std::vector<VectorPath> FastPaths() {
  std::vector<VectorPath> paths;
#if defined(__x86_64__)
  paths.push_back(VectorPath::Sse2);
  if (CpuHasAvx2()) paths.push_back(VectorPath::Avx2);
#endif
  return paths;
}

TEST(TranscoderBlocks, FastPathsGiveTheBytesOfThePlainPath) {
  std::vector<VectorPath> fast = FastPaths();
  if (fast.empty()) GTEST_SKIP() << "no vector path on this processor";
  std::mt19937 rng(20261213);
  struct Pair {
    SourceEncoding source;
    ConversionDirection direction;
  } pairs[] = {{SourceEncoding::Ansi, ConversionDirection::AnsiToUtf8},
               {SourceEncoding::Ansi, ConversionDirection::Utf8ToAnsi},
               {SourceEncoding::Utf8, ConversionDirection::AnsiToUtf8},
               {SourceEncoding::Utf8, ConversionDirection::Utf8ToAnsi}};
  for (int cp_number : {1252, 1251, 1250}) {
    const CodePage& cp = *CodePage::Get(cp_number);
    for (int round = 0; round < 60; ++round) {
      std::string in = BlockText(rng, rng() % 3000);
      // Chunks of every kind of size: cutting inside characters, inside CR LF and inside blocks.
      std::vector<size_t> cuts;
      for (int c = 0; c < 8; ++c) cuts.push_back(rng() % 3 == 0 ? rng() % 8 : rng() % 700);
      cuts.push_back(1 + rng() % 200);  // never stall: at least one cut takes bytes
      for (const Pair& pair : pairs) {
        Outcome plain = Convert(VectorPath::Plain, in, pair.source, pair.direction, cp, {in.size() + 1});
        for (VectorPath path : fast) {
          Outcome got = Convert(path, in, pair.source, pair.direction, cp, cuts);
          ASSERT_EQ(got.binary, plain.binary) << cp_number << " round " << round;
          if (plain.binary) continue;
          ASSERT_EQ(got.replaced, plain.replaced) << cp_number << " round " << round;
          ASSERT_EQ(got.undecodable, plain.undecodable) << cp_number << " round " << round;
          ASSERT_TRUE(got.bytes == plain.bytes)
              << cp_number << " round " << round << " path " << static_cast<int>(path) << "\nin:   "
              << ::testing::PrintToString(in) << "\ngot:  " << ::testing::PrintToString(got.bytes)
              << "\nwant: " << ::testing::PrintToString(plain.bytes);
        }
      }
    }
  }
}

// Every byte value at every position of a block, after every kind of byte, so that each lane of
// the compares and each neighbour of a CR or LF is met.
TEST(TranscoderBlocks, EveryByteAtEveryPositionOfABlock) {
  std::vector<VectorPath> fast = FastPaths();
  if (fast.empty()) GTEST_SKIP() << "no vector path on this processor";
  const CodePage& cp = *CodePage::Get(1252);
  for (unsigned value = 1; value < 256; ++value) {
    for (const char* before : {"a", "\r", "\n", "\xC3", "\xE9"}) {
      std::string in;
      for (size_t at = 0; at < 40; ++at) in += std::string(at, 'x') + before + static_cast<char>(value) + "\n";
      for (SourceEncoding source : {SourceEncoding::Ansi, SourceEncoding::Utf8}) {
        for (auto direction : {ConversionDirection::AnsiToUtf8, ConversionDirection::Utf8ToAnsi}) {
          Outcome plain = Convert(VectorPath::Plain, in, source, direction, cp, {in.size() + 1});
          for (VectorPath path : fast) {
            ASSERT_TRUE(Convert(path, in, source, direction, cp, {in.size() + 1}) == plain)
                << "byte " << value << " after " << ::testing::PrintToString(std::string(before));
          }
        }
      }
    }
  }
}

TEST(TranscoderBlocks, PlainPathIsChosenWhenVectorsAreTurnedOff) {
  AllowVectorTranscoding(false);
  EXPECT_EQ(ChosenVectorPath(), VectorPath::Plain);
  AllowVectorTranscoding(true);
#if defined(__x86_64__)
  EXPECT_NE(ChosenVectorPath(), VectorPath::Plain);
  AllowAvx2(false);
  EXPECT_EQ(ChosenVectorPath(), VectorPath::Sse2);
  AllowAvx2(true);
#endif
}

}  // namespace
}  // namespace wt
