// Throughput of the conversion core: the streaming transcoder in memory, and whole files in place.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "convert/Conversion.h"
#include "convert/TextTranscoder.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Unicode.h"

namespace {

// Accepts and drops every write, so the timings cover the transcoder alone and no output cost.
class NullSink : public wt::ByteSink {
 public:
  int Write(const char*, size_t) override { return 0; }
};

// Builds exactly size bytes of text from a fixed seed, so every call with the same arguments
// returns the same text. Each line is 8 words, each followed by a space, and then one of three
// line ends. utf8 picks the UTF-8 word list, otherwise the single-byte one.
std::string Corpus(size_t size, bool utf8) {
  std::mt19937 rng(1);
  const char* ansi_words[] = {"the", "quick", "caf\xE9", "\x80uro", "text", "data", "line"};
  const char* utf8_words[] = {"the", "quick", "caf\xC3\xA9", "\xE2\x82\xAC" "uro", "text", "data", "line"};
  // All three line-end styles are mixed, so the transcoder's line-end handling meets each kind, CR
  // alone included.
  const char* ends[] = {"\r\n", "\n", "\r"};
  std::string s;
  while (s.size() < size) {
    // rng() % 7 indexes the seven entries of whichever list is chosen.
    for (int w = 0; w < 8; ++w) s += std::string(utf8 ? utf8_words[rng() % 7] : ansi_words[rng() % 7]) + " ";
    s += ends[rng() % 3];
  }
  // The cut at size can fall inside a word, between CR and LF, or inside a multi-byte sequence.
  s.resize(size);
  return s;
}

// Text of the given words (windows-1252 or UTF-8 spellings), 8 to 15 to a line, each line
// ending in LF (the line ends of a file from Linux, which all become CR LF).
std::string Words(size_t size, const std::vector<std::string>& words, unsigned seed) {
  // The caller's seed keeps each generated text reproducible: AsciiHeavy uses 2 and AccentDense
  // uses 3.
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < size) {
    // count is drawn once, when the loop starts, and lies in 8..15. For example, rng() % 8 == 3
    // gives 11 words on that line.
    for (unsigned w = 0, count = 8 + rng() % 8; w < count; ++w) s += words[rng() % words.size()] + " ";
    s += "\n";
  }
  // As in Corpus, truncating to size may leave a partial word or a split multi-byte sequence at
  // the end.
  s.resize(size);
  return s;
}

// English prose: one accented letter in about 400 bytes.
std::string AsciiHeavy(bool utf8) {
  std::vector<std::string> words = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "and",
                                    "text", "files", "convert", "between", "encodings", "line", "ends",
                                    "of", "a", "to", "in", "is", "that", "for", "with"};
  // Appends the first 24 words eight more times, so the plain words fill 216 entries. The single
  // accented word pushed next is then drawn with probability 1/217.
  for (int i = 0; i < 8; ++i) words.insert(words.end(), words.begin(), words.begin() + 24);  // 9 x 24
  words.push_back(utf8 ? "caf\xC3\xA9" : "caf\xE9");
  // 1 << 24 is 16 MiB of text.
  return Words(1 << 24, words, 2);
}

// French, German, Czech words: about one byte in four is an accented letter.
std::string AccentDense(bool utf8) {
  std::vector<std::string> ansi = {"\xE9t\xE9", "\xFC" "ber", "fa\xE7" "ade", "na\xEFve", "r\xE9sum\xE9",
                                   "gr\xF6\xDF" "e", "\xE0", "o\xF9", "m\xEAme", "d\xE9j\xE0",
                                   "\x9A" "kola", "\xE8" "a", "pr\xE1" "ce", "le", "und"};
  // For UTF-8, each single-byte word is decoded through code page 1252 and re-encoded as UTF-8.
  // Both variants then hold the same text and differ only in encoding.
  if (utf8) {
    const wt::CodePage& cp = *wt::CodePage::Get(1252);
    for (std::string& w : ansi) w = wt::Utf16ToUtf8(cp.Decode(w));
  }
  return Words(1 << 24, ansi, 3);
}

// Each iteration constructs a new transcoder, so no state carries over between iterations and
// construction is part of the timed cost. Data is fed in 1 MiB slices, and only the last slice
// passes true as the final flag. For a 16 MiB input that is 16 Feed calls.
void TranscodeData(benchmark::State& state, const std::string& data, wt::SourceEncoding source,
                   wt::ConversionDirection direction) {
  // Code page 1252 is the single-byte side for every direction.
  const wt::CodePage& cp = *wt::CodePage::Get(1252);
  NullSink sink;
  for (auto _ : state) {
    wt::TextTranscoder t(source, direction, cp, &sink);
    // Slice boundaries fall at fixed offsets whatever the content, so a CR LF pair or a multi-byte
    // sequence can straddle two Feed calls.
    for (size_t pos = 0; pos < data.size(); pos += 1 << 20) {
      size_t n = std::min<size_t>(1 << 20, data.size() - pos);
      t.Feed(reinterpret_cast<const unsigned char*>(data.data() + pos), n, pos + n == data.size());
    }
    t.Finish();
    // Keeps the byte count alive so the conversion cannot be optimised away.
    benchmark::DoNotOptimize(t.bytes_written());
  }
  // Throughput counts input bytes, not output bytes, even though UTF-8 output can be longer than
  // its input.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void Transcode(benchmark::State& state, wt::SourceEncoding source, wt::ConversionDirection direction, bool utf8) {
  // The 16 MiB corpus is built before TranscodeData's timing loop, so generating it is not timed.
  TranscodeData(state, Corpus(1 << 24, utf8), source, direction);
}

void BM_AnsiToUtf8(benchmark::State& s) { Transcode(s, wt::SourceEncoding::Ansi, wt::ConversionDirection::AnsiToUtf8, false); }
// The source is already in the direction's target encoding.
void BM_Utf8ToUtf8(benchmark::State& s) { Transcode(s, wt::SourceEncoding::Utf8, wt::ConversionDirection::AnsiToUtf8, true); }
void BM_Utf8ToAnsi(benchmark::State& s) { Transcode(s, wt::SourceEncoding::Utf8, wt::ConversionDirection::Utf8ToAnsi, true); }
// As above, the source is already in the direction's target encoding, here the single-byte one.
void BM_AnsiToAnsi(benchmark::State& s) { Transcode(s, wt::SourceEncoding::Ansi, wt::ConversionDirection::Utf8ToAnsi, false); }

// A whole 64 MB file converted in place (read, convert, temporary file, rename), from page cache.
void BM_ConvertFileInPlace(benchmark::State& state) {
  // 64 << 20 is 64 MiB of single-byte text.
  const std::string data = Corpus(64 << 20, false);
  // The process id in the name keeps concurrent runs from sharing a file.
  std::string path = "/tmp/wt-bench-" + std::to_string(getpid()) + ".txt";
  wt::ConversionOptions options;
  options.code_page = wt::CodePage::Get(1252);
  for (auto _ : state) {
    // ConvertFile replaces the file, so the original text is rewritten untimed before each
    // iteration. Without the rewrite, later iterations would convert already-converted text.
    state.PauseTiming();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
    state.ResumeTiming();
    wt::ConvertFile(wt::PathFromNative(path), options);
  }
  unlink(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

// Many small files, the case of a source tree: per-file costs (system calls, the replacement,
// releasing the old content) rather than conversion speed.
void BM_ConvertSmallFiles(benchmark::State& state) {
  // Each of the 200 files holds the same 4096 bytes.
  const std::string data = Corpus(4096, false);
  std::string dir = "/tmp/wt-bench-small-" + std::to_string(getpid());
  mkdir(dir.c_str(), 0755);
  constexpr int kFiles = 200;
  wt::ConversionOptions options;
  options.code_page = wt::CodePage::Get(1252);
  for (auto _ : state) {
    state.PauseTiming();
    // Every file is restored to its original content untimed, because the timed loop below
    // converts each one in place.
    for (int i = 0; i < kFiles; ++i) std::ofstream(dir + "/f" + std::to_string(i) + ".txt", std::ios::binary) << data;
    state.ResumeTiming();
    for (int i = 0; i < kFiles; ++i) wt::ConvertFile(wt::PathFromNative(dir + "/f" + std::to_string(i) + ".txt"), options);
  }
  for (int i = 0; i < kFiles; ++i) unlink((dir + "/f" + std::to_string(i) + ".txt").c_str());
  rmdir(dir.c_str());
  // Counts files rather than bytes, so the rate is reported in files per second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFiles));
}

void BM_AsciiHeavyAnsiToUtf8(benchmark::State& s) {
  TranscodeData(s, AsciiHeavy(false), wt::SourceEncoding::Ansi, wt::ConversionDirection::AnsiToUtf8);
}
void BM_AccentDenseAnsiToUtf8(benchmark::State& s) {
  TranscodeData(s, AccentDense(false), wt::SourceEncoding::Ansi, wt::ConversionDirection::AnsiToUtf8);
}
void BM_AsciiHeavyUtf8ToAnsi(benchmark::State& s) {
  TranscodeData(s, AsciiHeavy(true), wt::SourceEncoding::Utf8, wt::ConversionDirection::Utf8ToAnsi);
}
void BM_AccentDenseUtf8ToAnsi(benchmark::State& s) {
  TranscodeData(s, AccentDense(true), wt::SourceEncoding::Utf8, wt::ConversionDirection::Utf8ToAnsi);
}

// Benchmarks run in the order they are registered here, each reporting in milliseconds.
BENCHMARK(BM_AsciiHeavyAnsiToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccentDenseAnsiToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AsciiHeavyUtf8ToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccentDenseUtf8ToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnsiToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnsiToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFileInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertSmallFiles)->Unit(benchmark::kMillisecond);

}  // namespace
