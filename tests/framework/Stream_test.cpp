/*
 * These tests drive the in-memory, byte-array and resource streams through writes, reads, seeks,
 * copies and resource lookup. They also pin down the exact error types and messages raised on
 * short reads, refused writes and missing resources.
 */
#include "framework/Stream.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/Exceptions.h"
#include "platform/kernel/Resources.h"

namespace wt {
namespace {

TEST(Stream, MemoryStreamReadsWhatWasWritten) {
  TMemoryStream s;
  const std::uint8_t data[] = {1, 2, 3, 4, 5};
  s.WriteBuffer(data, 5);
  EXPECT_EQ(s.Size(), 5);
  s.SetPosition(1);
  std::uint8_t back[3] = {};
  // Reading 3 bytes from position 1 returns bytes 2, 3 and 4 and leaves the position at 4, so
  // ReadRest returns only the final byte.
  s.ReadBuffer(back, 3);
  EXPECT_EQ(back[0], 2);
  EXPECT_EQ(back[2], 4);
  EXPECT_EQ(s.Position(), 4);
  EXPECT_EQ(s.ReadRest(), (std::vector<std::uint8_t>{5}));
}

TEST(Stream, ShortReadRaisesStreamReadError) {
  const std::uint8_t data[] = {1, 2};
  TBytesStream s(data);
  std::uint8_t out[4];
  try {
    s.ReadBuffer(out, 4);
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), u"Stream read error");
  }
  // A negative count is rejected with the same error as a short read.
  EXPECT_THROW(s.ReadBuffer(out, -1), EReadError);
  s.SetPosition(0);
  // Read returns the number of bytes actually copied: 2 of the 4 requested from a 2-byte stream.
  EXPECT_EQ(s.Read(out, 4), 2) << "Read itself reports a short count without raising";
}

TEST(Stream, ReadOnlyStreamRefusesWrites) {
  const std::uint8_t data[] = {1};
  TBytesStream s(data);
  try {
    s.WriteBuffer(data, 1);
    FAIL() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), u"Stream write error");
  }
}

TEST(Stream, SeekingIsClampedAtTheStartAndMayPassTheEnd) {
  TMemoryStream s(std::vector<std::uint8_t>{9, 9, 9});
  // From position 0, a move of -10 clamps to 0. From the end of a 3-byte stream, -1 gives 2.
  // Seeking to 10 from the beginning lands past the end.
  EXPECT_EQ(s.Seek(-10, soCurrent), 0);
  EXPECT_EQ(s.Seek(-1, soEnd), 2);
  EXPECT_EQ(s.Seek(10, soBeginning), 10);
  std::uint8_t b;
  EXPECT_EQ(s.Read(&b, 1), 0);
  s.WriteBuffer("x", 1);  // writing past the end grows the stream, zero-filled
  // Size is 11 because the write at position 10 adds 1 byte, and bytes 3 to 9 are zero-filled.
  EXPECT_EQ(s.Size(), 11);
  EXPECT_EQ(s.Bytes()[5], 0);
  // The move from position 11 by INT64_MAX saturates instead of wrapping negative.
  EXPECT_EQ(s.Seek(INT64_MAX, soCurrent), INT64_MAX) << "no overflow";
  // At that position the stream cannot grow, so Write reports 0 bytes written.
  EXPECT_EQ(s.Write("y", 1), 0);
}

TEST(Stream, CopyFromCopiesTheWholeSource) {
  TMemoryStream src(std::vector<std::uint8_t>(100000, 7));
  src.SetPosition(500);
  TMemoryStream dst;
  // A count of 0 copies the whole source from its start, ignoring the source position of 500.
  EXPECT_EQ(dst.CopyFrom(src, 0), 100000);
  EXPECT_EQ(dst.Bytes(), src.Bytes());
  src.SetPosition(99990);
  // A nonzero count copies from the current position, so asking for 20 bytes with only 10 left
  // raises EReadError.
  EXPECT_THROW(dst.CopyFrom(src, 20), EReadError);
}

TEST(Stream, ResourceStreamFindsEmbeddedDataOrRaises) {
  static const std::byte bytes[] = {std::byte{1}, std::byte{2}};
  RegisterResource(u"acSHDA_stream_test", bytes);
  // The lookup name differs from the registered one only in letter case and still finds the data.
  TResourceStream s(u"ACSHDA_STREAM_TEST");
  EXPECT_EQ(s.Size(), 2);
  try {
    TResourceStream missing(u"NoSuchThing");
    FAIL() << "no error";
  } catch (const EResNotFound& e) {
    // The message embeds the requested resource name.
    EXPECT_EQ(e.Message(), u"Resource NoSuchThing not found");
  }
}

}  // namespace
}  // namespace wt
