/*
 * Checks that BackgroundWriter passes submitted buffers to its write callback in submission order
 * and hands the caller a different buffer of the same capacity on each Submit. It also checks that
 * the writer stops at the first non-zero error the callback returns and can be destroyed without
 * Finish, which reports that error or 0.
 */
#include "platform/kernel/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

namespace wt {
namespace {

void Fill(ByteBuffer& buffer, const std::string& text) { std::memcpy(buffer.data(), text.data(), text.size()); }

TEST(BackgroundWriter, WritesEveryBufferInOrderAndHandsBackEmptyOnes) {
  std::mutex mutex;
  std::string written;
  BackgroundWriter writer(
      [&](const char* data, size_t size) {
        // The callback may run on another thread, so both it and the final check take the mutex.
        std::lock_guard<std::mutex> lock(mutex);
        written.append(data, size);
        return 0;
      },
      3);
  ByteBuffer buffer(64);
  std::string expected;
  for (int i = 0; i < 200; ++i) {
    std::string piece = std::to_string(i) + ",";
    Fill(buffer, piece);
    char* before = buffer.data();
    ASSERT_EQ(writer.Submit(buffer, piece.size()), 0);
    EXPECT_NE(buffer.data(), before);  // a different buffer to fill next, no copy
    EXPECT_EQ(buffer.capacity(), 64u);
    expected += piece;
  }
  EXPECT_EQ(writer.Finish(), 0);
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_EQ(written, expected);
}

TEST(BackgroundWriter, AFailedWriteStopsEverythingAfterItAndIsReported) {
  std::atomic<int> calls{0};
  std::string written;
  BackgroundWriter writer(
      [&](const char* data, size_t size) {
        // The third call fails, so only the first two buffers reach written: "xx".
        if (++calls == 3) return ENOSPC;
        written.append(data, size);
        return 0;
      },
      2);
  ByteBuffer buffer(16);
  int first_error = 0;
  for (int i = 0; i < 50 && first_error == 0; ++i) {
    Fill(buffer, "x");
    first_error = writer.Submit(buffer, 1);
  }
  int error = writer.Finish();
  EXPECT_EQ(error, ENOSPC);
  // Submit may return before the failing write has run, so the error can surface first at Finish;
  // after it, Submit keeps returning ENOSPC.
  EXPECT_TRUE(first_error == 0 || first_error == ENOSPC);
  EXPECT_EQ(written, "xx");  // nothing after the failed write reached the file
  EXPECT_EQ(writer.Submit(buffer, 1), ENOSPC);
}

TEST(BackgroundWriter, DroppingItUnfinishedWritesNothingMoreAndDoesNotHang) {
  std::atomic<int> calls{0};
  {
    BackgroundWriter writer(
        [&](const char*, size_t) {
          ++calls;
          return 0;
        },
        4);
    ByteBuffer buffer(8);
    for (int i = 0; i < 3; ++i) writer.Submit(buffer, 8);
  }
  // Destroying without Finish may drop pending buffers, but never writes more than the three
  // submitted.
  EXPECT_LE(calls.load(), 3);
}

}  // namespace
}  // namespace wt
