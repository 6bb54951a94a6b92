// Throughput of the conversion core: the streaming transcoder in memory, and whole files in place.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "app/Conversion.h"
#include "app/TextTranscoder.h"
#include "platform/kernel/CodePage.h"
#include "platform/kernel/Unicode.h"

namespace {

class NullSink : public wt::ByteSink {
 public:
  int Write(const char*, size_t) override { return 0; }
};

std::string Corpus(size_t size, bool utf8) {
  std::mt19937 rng(1);
  const char* ansi_words[] = {"the", "quick", "caf\xE9", "\x80uro", "text", "data", "line"};
  const char* utf8_words[] = {"the", "quick", "caf\xC3\xA9", "\xE2\x82\xAC" "uro", "text", "data", "line"};
  const char* ends[] = {"\r\n", "\n", "\r"};
  std::string s;
  while (s.size() < size) {
    for (int w = 0; w < 8; ++w) s += std::string(utf8 ? utf8_words[rng() % 7] : ansi_words[rng() % 7]) + " ";
    s += ends[rng() % 3];
  }
  s.resize(size);
  return s;
}

void Transcode(benchmark::State& state, wt::SourceEncoding source, wt::ConversionDirection direction, bool utf8) {
  const std::string data = Corpus(1 << 24, utf8);
  const wt::CodePage& cp = *wt::CodePage::Get(1252);
  NullSink sink;
  for (auto _ : state) {
    wt::TextTranscoder t(source, direction, cp, &sink);
    for (size_t pos = 0; pos < data.size(); pos += 1 << 20) {
      size_t n = std::min<size_t>(1 << 20, data.size() - pos);
      t.Feed(reinterpret_cast<const unsigned char*>(data.data() + pos), n, pos + n == data.size());
    }
    t.Finish();
    benchmark::DoNotOptimize(t.bytes_written());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void BM_AnsiToUtf8(benchmark::State& s) { Transcode(s, wt::SourceEncoding::Ansi, wt::ConversionDirection::AnsiToUtf8, false); }
void BM_Utf8ToUtf8(benchmark::State& s) { Transcode(s, wt::SourceEncoding::Utf8, wt::ConversionDirection::AnsiToUtf8, true); }
void BM_Utf8ToAnsi(benchmark::State& s) { Transcode(s, wt::SourceEncoding::Utf8, wt::ConversionDirection::Utf8ToAnsi, true); }
void BM_AnsiToAnsi(benchmark::State& s) { Transcode(s, wt::SourceEncoding::Ansi, wt::ConversionDirection::Utf8ToAnsi, false); }

// A whole 64 MB file converted in place (read, convert, temporary file, rename), from page cache.
void BM_ConvertFileInPlace(benchmark::State& state) {
  const std::string data = Corpus(64 << 20, false);
  std::string path = "/tmp/wt-bench-" + std::to_string(getpid()) + ".txt";
  wt::ConversionOptions options;
  options.code_page = wt::CodePage::Get(1252);
  for (auto _ : state) {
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
  const std::string data = Corpus(4096, false);
  std::string dir = "/tmp/wt-bench-small-" + std::to_string(getpid());
  mkdir(dir.c_str(), 0755);
  constexpr int kFiles = 200;
  wt::ConversionOptions options;
  options.code_page = wt::CodePage::Get(1252);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kFiles; ++i) std::ofstream(dir + "/f" + std::to_string(i) + ".txt", std::ios::binary) << data;
    state.ResumeTiming();
    for (int i = 0; i < kFiles; ++i) wt::ConvertFile(wt::PathFromNative(dir + "/f" + std::to_string(i) + ".txt"), options);
  }
  for (int i = 0; i < kFiles; ++i) unlink((dir + "/f" + std::to_string(i) + ".txt").c_str());
  rmdir(dir.c_str());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFiles));
}

BENCHMARK(BM_AnsiToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8ToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AnsiToAnsi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFileInPlace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertSmallFiles)->Unit(benchmark::kMillisecond);

}  // namespace
