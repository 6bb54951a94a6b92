/*
 * Checks the streaming transcoder against a whole-file reference conversion. Random texts are
 * built from ASCII, line endings, valid and broken UTF-8, double-byte pieces and NUL, some
 * starting with a byte-order mark. Stream feeds each one in random-sized pieces, and the output
 * bytes, replacement count and binary verdict must equal what ReferenceConvert gives for the whole
 * text. Further tests feed pure random bytes only to see that no decoder crashes, and check
 * whether unmarked input is judged to look like UTF-8.
 */
#include "app/TextTranscoder.h"

#include <gtest/gtest.h>

#include <random>

#include "ReferenceConversion.h"

namespace wt {
namespace {

// Keeps every written byte in order, so the whole output can be compared at once.
class StringSink : public ByteSink {
 public:
  int Write(const char* data, size_t size) override {
    bytes.append(data, size);
    return 0;
  }
  std::string bytes;
};

struct Streamed {
  std::string bytes;
  size_t replaced = 0;
  bool binary = false;
};

// Feeds `in` (mark included) in pieces cut at the given random points, as a file reader would:
// unconsumed bytes go again in front of the next piece.
Streamed Stream(const std::string& in, ConversionDirection direction, const CodePage& cp, std::mt19937& rng) {
  auto u = [&](size_t i) { return static_cast<unsigned char>(in[i]); };
  SourceEncoding source = SourceEncoding::Ansi;
  size_t mark = 0;
  // A leading mark picks the source encoding and is skipped by starting at pos = mark; for example
  // "\xFF\xFEab" becomes Utf16LE with pos 2. Input with no mark stays Ansi.
  if (in.size() >= 2 && u(0) == 0xFF && u(1) == 0xFE) {
    source = SourceEncoding::Utf16LE, mark = 2;
  } else if (in.size() >= 2 && u(0) == 0xFE && u(1) == 0xFF) {
    source = SourceEncoding::Utf16BE, mark = 2;
  } else if (in.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
    source = SourceEncoding::Utf8, mark = 3;
  }
  StringSink sink;
  // The UTF-8 mark is put in the sink before the transcoder writes anything, so in this direction
  // the compared bytes begin with it.
  if (direction == ConversionDirection::AnsiToUtf8) sink.bytes = "\xEF\xBB\xBF";
  TextTranscoder t(source, direction, cp, &sink);
  std::string pending;
  size_t pos = mark;
  while (!t.Failed()) {
    // Takes 0 to 6 bytes, so some Feed calls add nothing new. The call that reaches the end of the
    // input is the one flagged eof.
    size_t take = std::min<size_t>(in.size() - pos, rng() % 7);
    pending += in.substr(pos, take);
    pos += take;
    bool eof = pos == in.size();
    size_t used = t.Feed(reinterpret_cast<const unsigned char*>(pending.data()), pending.size(), eof);
    // Feed returns how many bytes it used. The rest stays in pending and goes in front of the next
    // piece, so a sequence cut as "\xE2\x82" is fed again once "\xAC" arrives.
    pending.erase(0, used);
    if (eof) break;
  }
  Streamed s;
  // The binary verdict is read before Finish. Finish runs only on a transcoder that has not
  // failed.
  s.binary = t.binary();
  if (!t.Failed()) t.Finish();
  s.bytes = sink.bytes;
  s.replaced = t.replaced();
  return s;
}

std::string RandomText(std::mt19937& rng) {
  static const std::vector<std::string> pieces = {
      "a", "Z", " ", "\r", "\n", "\r\n", "\n\r", "\x80", "\xE9", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
      "\xC3", "\xE2\x82", "\xFF", "\xED\xA0\x80", "\x81", "\x93\xFA", "\x84\x47", "\x00", "\xFE", "\t"};
  static const std::vector<std::string> marks = {"", "", "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
  std::string s = marks[rng() % marks.size()];
  // From 0 to 23 pieces, so empty and mark-only texts also occur.
  size_t n = rng() % 24;
  for (size_t i = 0; i < n; ++i) {
    const std::string& p = pieces[rng() % pieces.size()];
    if (p == std::string(1, '\0') && rng() % 4 != 0) continue;  // keep most texts free of NUL
    s += p;
  }
  return s;
}

TEST(TextTranscoder, StreamingInRandomPiecesMatchesTheWholeFileRules) {
  // Fixed seeds make every round repeatable. The same generator draws both the text and its piece
  // sizes, so a failing case reproduces exactly.
  std::mt19937 rng(2024);
  for (int cp_number : {1252, 1251, 932}) {
    const CodePage& cp = *CodePage::Get(cp_number);
    for (int round = 0; round < 1500; ++round) {
      std::string in = RandomText(rng);
      for (auto direction : {ConversionDirection::AnsiToUtf8, ConversionDirection::Utf8ToAnsi}) {
        testing::ReferenceResult want = testing::ReferenceConvert(in, direction, cp);
        Streamed got = Stream(in, direction, cp, rng);
        ASSERT_EQ(got.binary, want.binary) << cp_number << " " << ::testing::PrintToString(in);
        // A text judged binary has its output bytes and count left unchecked; only the verdict
        // must match.
        if (want.binary) continue;
        ASSERT_EQ(got.bytes, want.bytes) << cp_number << " " << ::testing::PrintToString(in);
        ASSERT_EQ(got.replaced, want.replaced) << cp_number << " " << ::testing::PrintToString(in);
      }
    }
  }
}

TEST(TextTranscoder, RandomBytesNeverCrashAnyDecoder) {
  std::mt19937 rng(77);
  for (int round = 0; round < 2000; ++round) {
    // Lengths from 0 to 39 bytes, every byte value possible, with no check of the result.
    std::string in(rng() % 40, '\0');
    for (char& c : in) c = static_cast<char>(rng() % 256);
    for (int cp_number : {1252, 936}) {
      const CodePage& cp = *CodePage::Get(cp_number);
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
    // With no sink, only the detection is looked at. The whole input goes in one Feed with eof
    // set. "caf\xC3\xA9" holds a complete two-byte sequence; plain ASCII, a lone \xE9 and a
    // cut-off \xC3 do not count as UTF-8.
    TextTranscoder t(SourceEncoding::Ansi, ConversionDirection::AnsiToUtf8, cp, nullptr);
    t.Feed(reinterpret_cast<const unsigned char*>(c.in.data()), c.in.size(), true);
    t.Finish();
    EXPECT_EQ(t.LooksLikeUtf8(), c.looks_utf8) << c.in;
  }
}

}  // namespace
}  // namespace wt
