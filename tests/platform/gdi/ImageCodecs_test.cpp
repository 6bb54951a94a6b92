/*
 * Tests the BMP, PNG and JPEG codecs by round-tripping generated bitmaps, decoding hand-built and
 * fixture files, and checking error reports. Encoders and savers return an empty string on success
 * and error text otherwise. Decoders return a DecodedImage whose ok(), error, bitmap and info are
 * checked together, with an empty bitmap whenever decoding fails. Sample builds pixels whose
 * channels vary with x and y, and ExpectSamePixels compares by row index, so storage order does
 * not matter. A seeded mutation loop feeds damaged copies of valid files to DecodeImage.
 */
#include "platform/gdi/ImageCodecs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

// Reads the whole file as bytes; a missing file gives an empty vector, which callers assert
// against.
std::vector<std::uint8_t> ReadFixture(const char* name) {
  std::ifstream in(std::string(WT_SOURCE_DIR) + "/tests/platform/gdi/fixtures/" + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Blue tracks x, green tracks y and red mixes both, so swapped rows or columns change values:
// pixel (2,1) is B 80, G 90, R 179 and, in Bgra32, alpha 121.
PixelBitmap Sample(PixelFormat format, RowOrder order) {
  PixelBitmap b(5, 3, format, order);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      std::uint8_t* p = b.Row(y) + x * b.BytesPerPixel();
      p[0] = static_cast<std::uint8_t>(x * 40);
      p[1] = static_cast<std::uint8_t>(y * 90);
      p[2] = static_cast<std::uint8_t>(200 - x * 10 - y);
      if (format == PixelFormat::Bgra32) p[3] = static_cast<std::uint8_t>(x * 60 + y);
    }
  }
  return b;
}

// Compares pixels by position (row orders may differ).
void ExpectSamePixels(const PixelBitmap& a, const PixelBitmap& b, bool compare_alpha) {
  // ASSERT inside a void helper returns from the helper on the first mismatch, so only one bad
  // pixel is reported. Byte 3 is compared only when compare_alpha is set.
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      for (int c = 0; c < (compare_alpha ? 4 : 3); ++c)
        ASSERT_EQ(a.Row(y)[x * a.BytesPerPixel() + c], b.Row(y)[x * b.BytesPerPixel() + c])
            << x << "," << y << " channel " << c;
}

TEST(ImageCodecs, BmpRoundTripsKeepPixelsAndFormat) {
  // Each of the four format and row order pairs must decode to the same format, bit count and
  // pixels by position.
  for (PixelFormat format : {PixelFormat::Bgr24, PixelFormat::Bgra32}) {
    for (RowOrder order : {RowOrder::TopDown, RowOrder::BottomUp}) {
      PixelBitmap in = Sample(format, order);
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(EncodeBmp(in, &bytes), u"");
      DecodedImage out = DecodeBmp(bytes);
      ASSERT_TRUE(out.ok()) << Utf16ToUtf8(out.error);
      EXPECT_EQ(out.bitmap.Format(), format);
      EXPECT_EQ(out.info.bitsPerPixel, format == PixelFormat::Bgra32 ? 32 : 24);
      ExpectSamePixels(in, out.bitmap, format == PixelFormat::Bgra32);
    }
  }
}

// A minimal BMP with a 40-byte header, palette and bottom-up rows, built byte by byte.
std::vector<std::uint8_t> PaletteBmp(int bpp, int width, int height,
                                     const std::vector<std::uint32_t>& palette,
                                     const std::vector<std::vector<int>>& rows_top_down) {
  // A 14-byte file header and a 40-byte info header come first, then 4 bytes per palette entry, so
  // with 4 entries the pixels start at 70. Rows are padded to whole 32-bit words: 3 pixels at 4
  // bits is 12 bits, rounded up to 4 bytes.
  std::vector<std::uint8_t> b;
  auto u16 = [&](std::uint32_t v) { b.push_back(v & 0xFF); b.push_back((v >> 8) & 0xFF); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
  const int stride = ((width * bpp + 31) / 32) * 4;
  const std::uint32_t offset = 14 + 40 + 4 * static_cast<std::uint32_t>(palette.size());
  b.push_back('B');
  b.push_back('M');
  // Fields follow the BMP order: file size, reserved, pixel offset, header size, width, height,
  // planes, bit count, compression 0, image size, two resolutions, colours used and colours
  // important.
  u32(offset + stride * height);
  u32(0);
  u32(offset);
  u32(40);
  u32(width);
  u32(height);
  u16(1);
  u16(bpp);
  u32(0);
  u32(stride * height);
  u32(0);
  u32(0);
  u32(static_cast<std::uint32_t>(palette.size()));
  u32(0);
  for (std::uint32_t c : palette) u32(c);  // B, G, R, 0
  // A positive height means bottom-up storage, so the last top-down row is written first.
  for (int y = height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(stride, 0);
    for (int x = 0; x < width; ++x) {
      int v = rows_top_down[y][x];
      int bit = x * bpp;
      // Indices are packed from the high bits down: at 4 bits, x = 1 starts at bit 4 and shifts by
      // 8 - 4 - 4 = 0 into the low nibble of byte 0; at 1 bit, x = 2 shifts by 5.
      row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - bpp - bit % 8));
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

TEST(ImageCodecs, BmpPaletteImagesOfOneFourAndEightBits) {
  const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  const std::vector<std::vector<int>> rows = {{0, 1, 2}, {3, 2, 1}};
  for (int bpp : {1, 4, 8}) {
    std::vector<std::vector<int>> use = rows;
    // One-bit images can index only entries 0 and 1, so the values are cut to their low bit.
    if (bpp == 1)
      for (auto& r : use)
        for (int& v : r) v &= 1;
    DecodedImage d = DecodeBmp(PaletteBmp(bpp, 3, 2, palette, use));
    ASSERT_TRUE(d.ok()) << bpp << ": " << Utf16ToUtf8(d.error);
    // Palette images expand to Bgr24 while info keeps the stored bit count.
    EXPECT_EQ(d.bitmap.Format(), PixelFormat::Bgr24);
    EXPECT_EQ(d.info.bitsPerPixel, bpp);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const std::uint8_t* p = d.bitmap.Row(y) + 3 * x;
        // Rebuilding B | G << 8 | R << 16 matches the palette words, which hold B, G and R from
        // the low byte up.
        std::uint32_t got = p[0] | (p[1] << 8) | (p[2] << 16);
        EXPECT_EQ(got, palette[use[y][x]]) << "bpp " << bpp << " at " << x << "," << y;
      }
  }
  // An index past the colour table reads as black instead of reading past it.
  DecodedImage d = DecodeBmp(PaletteBmp(8, 1, 1, {0x123456}, {{200}}));
  ASSERT_TRUE(d.ok());
  EXPECT_EQ(d.bitmap.Row(0)[0], 0);
}

TEST(ImageCodecs, CorruptBmpHeadersGiveClearErrors) {
  std::vector<std::uint8_t> good;
  ASSERT_EQ(EncodeBmp(Sample(PixelFormat::Bgr24, RowOrder::TopDown), &good), u"");
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char16_t* error_part;
  };
  // Copies the good file and changes one byte.
  auto with = [&](size_t at, std::uint8_t v) { auto b = good; b[at] = v; return b; };
  // Offsets follow the 14-byte file header and 40-byte info header: 18 is the low byte of the
  // width (5 here, so 0 leaves no pixels), 28 the bit count, 30 the compression, and 21 and 25 the
  // high bytes of width and height.
  std::vector<Case> cases = {
      {"empty", {}, u"not a BMP"},
      {"truncated pixels", std::vector<std::uint8_t>(good.begin(), good.end() - 10), u"truncated"},
      {"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30), u"truncated"},
      {"zero width", with(18, 0), u"no pixels"},
      {"odd bit count", with(28, 7), u"bits per pixel"},
      {"RLE", with(30, 1), u"Run-length"},
      {"huge size", [&] { auto b = good; b[21] = 0x7F; b[25] = 0x7F; return b; }(), u"too large"},
  };
  for (const Case& c : cases) {
    DecodedImage d = DecodeBmp(c.bytes);
    EXPECT_FALSE(d.ok()) << c.what;
    EXPECT_NE(d.error.find(c.error_part), std::u16string::npos) << c.what << ": " << Utf16ToUtf8(d.error);
    // A failed decode must leave the bitmap empty as well as set an error.
    EXPECT_TRUE(d.bitmap.Empty()) << c.what;
  }
}

TEST(ImageCodecs, PngRoundTripKeepsAlphaOrDropsItOnRequest) {
  PixelBitmap in = Sample(PixelFormat::Bgra32, RowOrder::BottomUp);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(EncodePng(in, &bytes), u"");
  DecodedImage out = DecodePng(bytes);
  ASSERT_TRUE(out.ok()) << Utf16ToUtf8(out.error);
  EXPECT_TRUE(out.info.hasAlpha);
  EXPECT_EQ(out.bitmap.Format(), PixelFormat::Bgra32);
  ExpectSamePixels(in, out.bitmap, true);

  // With PngAlpha::Opaque, DecodeImage reports 24 bits and no alpha, yet the bitmap it returns is
  // read with Row32 and every alpha byte must be 0xFF.
  ASSERT_EQ(EncodePng(in, &bytes, PngAlpha::Opaque), u"");
  out = DecodeImage(bytes);
  ASSERT_TRUE(out.ok());
  EXPECT_FALSE(out.info.hasAlpha);
  EXPECT_EQ(out.info.bitsPerPixel, 24);
  ExpectSamePixels(in, out.bitmap, false);
  for (int y = 0; y < out.bitmap.Height(); ++y)
    for (int x = 0; x < out.bitmap.Width(); ++x) EXPECT_EQ(out.bitmap.Row32(y)[x] >> 24, 0xFFu);
}

TEST(ImageCodecs, JpegVariantsDecodeToTheirColours) {
  struct Case {
    const char* file;
    std::uint32_t left;  // expected B | G << 8 | R << 16 at the left and right halves
    std::uint32_t right;
    int bits;
  } cases[] = {
      {"colour.jpg", 0xFF0000, 0x0000FF, 24},
      {"progressive.jpg", 0xFF0000, 0x0000FF, 24},
      {"grey.jpg", 0x282828, 0xC8C8C8, 8},
      {"cmyk.jpg", 0xFF0000, 0x00FF00, 32},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = ReadFixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    DecodedImage d = DecodeImage(bytes);
    ASSERT_TRUE(d.ok()) << c.file << ": " << Utf16ToUtf8(d.error);
    EXPECT_EQ(d.info.format, ImageFormat::Jpeg);
    EXPECT_EQ(d.info.bitsPerPixel, c.bits) << c.file;
    ASSERT_EQ(d.bitmap.Width(), 16);
    ASSERT_EQ(d.bitmap.Height(), 8);
    // Allows 12 per channel for JPEG loss; byte k is compared with byte k of want, blue first.
    auto near = [](const std::uint8_t* p, std::uint32_t want) {
      for (int k = 0; k < 3; ++k)
        if (std::abs(p[k] - static_cast<int>((want >> (8 * k)) & 0xFF)) > 12) return false;
      return true;
    };
    // Columns 2 and 13 of row 4 sit away from the middle of the 16-pixel width, where the two
    // colours meet. Each case reads 3 bytes per pixel whatever the file's bit count.
    EXPECT_TRUE(near(d.bitmap.Row(4) + 3 * 2, c.left)) << c.file;
    EXPECT_TRUE(near(d.bitmap.Row(4) + 3 * 13, c.right)) << c.file;
  }
}

TEST(ImageCodecs, UnknownDataAndFileErrorsAreReported) {
  // A GIF signature is not among the recognised formats, which gives the exact message below.
  std::vector<std::uint8_t> junk = {'G', 'I', 'F', '8', '9', 'a'};
  DecodedImage d = DecodeImage(junk);
  EXPECT_FALSE(d.ok());
  EXPECT_EQ(d.error, u"The data is not a BMP, PNG or JPEG image.");
  d = LoadImageFile(u"/nonexistent/dir/skin.png");
  EXPECT_FALSE(d.ok());
  // The error for a file that cannot be opened names the path.
  EXPECT_NE(d.error.find(u"/nonexistent/dir/skin.png"), std::u16string::npos);
  EXPECT_NE(SavePngFile(Sample(PixelFormat::Bgra32, RowOrder::TopDown), u"/nonexistent/dir/x.png"), u"");
  // A null output vector and an empty bitmap are both refused with error text.
  EXPECT_NE(EncodePng(PixelBitmap(), nullptr), u"");
  std::vector<std::uint8_t> out;
  EXPECT_NE(EncodeBmp(PixelBitmap(), &out), u"");
}

TEST(ImageCodecs, FilesRoundTripThroughDisk) {
  const std::string dir = std::string(WT_BINARY_DIR) + "/gdi_codec_test";
  // The old BMP is removed first so a file left by an earlier run cannot satisfy the load; mkdir
  // -p runs through the shell and must succeed.
  std::remove((dir + "/x.bmp").c_str());
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::u16string bmp = Utf8ToUtf16(dir + "/x.bmp");
  const std::u16string png = Utf8ToUtf16(dir + "/x.png");
  PixelBitmap in = Sample(PixelFormat::Bgra32, RowOrder::TopDown);
  ASSERT_EQ(SaveBmpFile(in, bmp), u"");
  ASSERT_EQ(SavePngFile(in, png), u"");
  DecodedImage a = LoadImageFile(bmp), b = LoadImageFile(png);
  ASSERT_TRUE(a.ok());
  ASSERT_TRUE(b.ok());
  // Both files must keep alpha, the BMP included, since the sample is Bgra32.
  ExpectSamePixels(in, a.bitmap, true);
  ExpectSamePixels(in, b.bitmap, true);
}

// Seeded random mutations of valid files: every decoder either succeeds with a picture or
// reports an error, and never crashes or reads out of bounds (the sanitizers watch).
TEST(ImageCodecs, MutatedFilesNeverCrashTheDecoders) {
  // Seven seeds: a 24-bit BMP, a 4-bit palette BMP, a PNG and the four JPEG fixtures.
  std::vector<std::vector<std::uint8_t>> seeds;
  std::vector<std::uint8_t> bytes;
  EncodeBmp(Sample(PixelFormat::Bgr24, RowOrder::TopDown), &bytes);
  seeds.push_back(bytes);
  seeds.push_back(PaletteBmp(4, 3, 2, {0, 0xFF, 0xFF00}, {{0, 1, 2}, {2, 1, 0}}));
  EncodePng(Sample(PixelFormat::Bgra32, RowOrder::TopDown), &bytes);
  seeds.push_back(bytes);
  for (const char* f : {"colour.jpg", "progressive.jpg", "grey.jpg", "cmyk.jpg"}) seeds.push_back(ReadFixture(f));
  // A fixed seed makes every run apply the same mutations, so a failure can be replayed.
  std::mt19937 rng(20261212);
  int decoded = 0, rejected = 0;
  for (int round = 0; round < 20000; ++round) {
    std::vector<std::uint8_t> data = seeds[round % seeds.size()];
    std::uniform_int_distribution<int> kind(0, 3);
    int edits = 1 + static_cast<int>(rng() % 4);
    // The loop stops on empty data, since a truncation can empty it and rng() % data.size() would
    // then divide by zero.
    for (int e = 0; e < edits && !data.empty(); ++e) {
      size_t at = rng() % data.size();
      switch (kind(rng)) {
        case 0: data[at] = static_cast<std::uint8_t>(rng()); break;           // change a byte
        case 1: data[at] ^= static_cast<std::uint8_t>(1u << (rng() % 8)); break;  // flip a bit
        case 2: data.resize(at); break;                                        // truncate
        case 3: data.insert(data.begin() + at, static_cast<std::uint8_t>(rng())); break;
      }
    }
    DecodedImage d = DecodeImage(data);
    if (d.ok()) {
      ++decoded;
      ASSERT_FALSE(d.bitmap.Empty());
    } else {
      ++rejected;
      ASSERT_TRUE(d.bitmap.Empty());
    }
  }
  // Both counts must be positive, showing the mutations reach both the success and the error path.
  EXPECT_GT(decoded, 0);
  EXPECT_GT(rejected, 0);
}

}  // namespace
}  // namespace wt
