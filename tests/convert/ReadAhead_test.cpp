#include "convert/ReadAhead.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/kernel/FileFaults.h"
#include "platform/kernel/FileHandle.h"
#include "platform/kernel/TempDir.h"

namespace wt {
namespace {

using testing::TempDir;
using testing::WriteBytes;

std::string Pattern(size_t size) {
  std::string text(size, '\0');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
  return text;
}

// Reads the whole file through the read-ahead, leaving `keep` bytes of every chunk to be carried
// into the next one, and returns what passed through in order.
std::string ReadAll(const std::string& path, size_t chunk, size_t keep, int* error = nullptr) {
  FileHandle in;
  struct stat st;
  EXPECT_EQ(FileHandle::OpenForReading(path, &in, &st), 0);
  ReadAhead ahead(in, 0, static_cast<uint64_t>(st.st_size), chunk);
  std::string out;
  const unsigned char* carry = nullptr;
  size_t carry_size = 0;
  for (;;) {
    ReadAhead::Chunk next = ahead.Next(carry, carry_size);
    if (next.error) {
      if (error) *error = next.error;
      return out;
    }
    EXPECT_GE(next.size, carry_size);
    size_t used = next.eof || next.size < keep ? next.size : next.size - keep;
    out.append(reinterpret_cast<const char*>(next.data), used);
    carry = next.data + used;
    carry_size = next.size - used;
    if (next.eof) return out;
  }
}

TEST(ReadAhead, EveryByteArrivesOnceWhateverIsCarriedOver) {
  TempDir dir;
  // Carried bytes within the room in front of a chunk and beyond it (a larger buffer then).
  for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{4097}, size_t{3 * 4096 + 5}}) {
    const std::string text = Pattern(size);
    WriteBytes(dir / "f.txt", text);
    for (size_t keep : {size_t{0}, size_t{3}, size_t{64}, size_t{65}, size_t{3000}}) {
      EXPECT_EQ(ReadAll(dir / "f.txt", 4096, keep), text) << size << " bytes, " << keep << " carried";
    }
  }
}

TEST(ReadAhead, AReadErrorComesWithItsChunk) {
  TempDir dir;
  WriteBytes(dir / "f.txt", Pattern(5 * 4096));
  FileFaults faults;
  faults.read_budget = 2 * 4096 + 10;
  ScopedFileFaults scope(faults);
  int error = 0;
  std::string got = ReadAll(dir / "f.txt", 4096, 0, &error);
  EXPECT_EQ(error, EIO);
  EXPECT_EQ(got, Pattern(2 * 4096));  // the chunks before the failing one, whole
}

}  // namespace
}  // namespace wt
