// The committed pictures of the internal skin: sizes and formats, key-coloured corners where
// the frames are rounded, the frame layout of every item the options cut, masks, glows,
// shadow templates and edit glyphs.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "SkinFiles_support.h"

namespace wt::skintest {
namespace {

// Integer brightness using weights of 299, 587 and 114 per thousand. White gives 255, and pure red
// gives 255 × 299 / 1000 = 76.
int Luma(const Rgba& p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }

// The static local means Master.bmp is read once per test run, and every test shares the same
// Picture.
const Picture& Master() {
  static const Picture master = ReadBmp(SkinPath("Master.bmp"));
  return master;
}

TEST(SkinImages, BitmapsAreTwentyFourBitAtTheirStatedSizes) {
  struct Case {
    const char* file;
    int width, height;
  };
  for (const Case& c : {Case{"Master.bmp", 634, 117}, Case{"Huge.bmp", 192, 64}}) {
    std::string error;
    Picture p = ReadBmp(SkinPath(c.file), &error);
    // ASSERT ends the test when loading failed, and the error text says why.
    ASSERT_EQ(p.width, c.width) << c.file << ": " << error;
    EXPECT_EQ(p.height, c.height) << c.file;
    EXPECT_EQ(p.bits, 24) << c.file;
  }
}

// One bit per corner; kAll is the four bits together.
enum Corners : unsigned { kTL = 1, kTR = 2, kBL = 4, kBR = 8, kAll = 15 };

// l, t, r, b is a rectangle in the sheet with r and b exclusive. It is split into frames
// equal-width frames placed left to right.
struct FrameCase {
  const char* name;
  int l, t, r, b, frames;
  unsigned keyed;      // corners that must be key colour
  unsigned opaque;     // corners that must not be
  bool from_huge = false;
  int inward = 2;      // steps along the diagonal that already belong to the frame
};

// Every rounded frame has key-coloured corner pixels (so the parent shows there) but only a
// few: a pixel a couple of steps in along the diagonal already belongs to the frame.
TEST(SkinImages, RoundedFramesHaveKeyColouredCorners) {
  // For example, BUTTON spans x 0 to 240 with 3 frames, so each frame is 80 pixels wide.
  // BUTTON_HUGE comes from Huge.bmp and checks 4 steps in.
  const FrameCase cases[] = {
      {"BUTTON", 0, 91, 240, 117, 3, kAll, 0},
      {"BOXCHECKED", 128, 74, 173, 89, 3, kAll, 0},
      {"BOXUNCHECKED", 82, 74, 127, 89, 3, kAll, 0},
      {"BOXGRAYED", 174, 74, 219, 89, 3, kAll, 0},
      {"RADIOUNCHECKED", 255, 58, 300, 73, 3, kAll, 0},
      {"RADIOCHECKED", 301, 58, 316, 73, 1, kAll, 0},
      {"EDIT", 0, 37, 154, 46, 2, kAll, 0},
      {"FORMTITLE", 0, 0, 634, 18, 2, kTL | kTR, kBL | kBR},
      {"FORM bottom", 0, 15, 634, 36, 2, kBL | kBR, kTL | kTR},
      {"BICONCLOSE", 361, 37, 442, 54, 3, kBL | kBR, kTL | kTR},
      {"BICLOSEALONE", 503, 55, 584, 72, 3, kBL | kBR, kTL | kTR},
      {"SICONCLOSE", 481, 73, 544, 90, 3, kAll, 0},
      {"BUTTON_HUGE", 0, 0, 192, 64, 3, kAll, 0, true, 4},
  };
  static const Picture huge = ReadBmp(SkinPath("Huge.bmp"));
  for (const FrameCase& c : cases) {
    const Picture& pic = c.from_huge ? huge : Master();
    ASSERT_GT(pic.width, 0) << c.name;
    // Integer division. For example, BOXCHECKED gives (173 − 128) / 3 = 15 with h = 15, and EDIT
    // gives 154 / 2 = 77.
    int fw = (c.r - c.l) / c.frames, h = c.b - c.t;
    for (int f = 0; f < c.frames; ++f) {
      // x1 and y1 are the last column and row inside the frame, inclusive.
      int x0 = c.l + f * fw, x1 = x0 + fw - 1, y0 = c.t, y1 = c.b - 1;
      struct Corner {
        unsigned bit;
        int x, y, dx, dy;
      };
      // dx and dy point from each corner towards the inside of the frame along the diagonal.
      for (const Corner& k : {Corner{kTL, x0, y0, 1, 1}, Corner{kTR, x1, y0, -1, 1}, Corner{kBL, x0, y1, 1, -1},
                              Corner{kBR, x1, y1, -1, -1}}) {
        if (c.keyed & k.bit) {
          EXPECT_TRUE(pic.IsKey(k.x, k.y)) << c.name << " frame " << f << " corner " << k.bit;
          // For BUTTON frame 0, the top-left corner is (0, 91); with inward 2 the pixel (2, 93)
          // must already be frame colour.
          EXPECT_FALSE(pic.IsKey(k.x + c.inward * k.dx, k.y + c.inward * k.dy)) << c.name << " frame " << f << " corner " << k.bit;
        }
        if (c.opaque & k.bit) {
          EXPECT_FALSE(pic.IsKey(k.x, k.y)) << c.name << " frame " << f << " corner " << k.bit;
        }
      }
      // The frame centre must never be key colour, not even for corners listed only in opaque.
      EXPECT_FALSE(pic.IsKey(x0 + fw / 2, y0 + h / 2)) << c.name << " frame " << f << " centre";
    }
  }
}

// Hot frames are clearly brighter than normal ones, pressed frames sink below both.
TEST(SkinImages, HotLooksBrightenAndPressedLooksSink) {
  // Each item stores its normal, hot and pressed frames side by side, w pixels apart. Each frame
  // is probed 3 pixels in from its left edge, at row probe_y.
  struct Case {
    const char* name;
    int l, t, w, probe_y;
  };
  for (const Case& c : {Case{"BUTTON", 0, 91, 80, 8}, Case{"BICLOSEALONE", 503, 55, 27, 3},
                        Case{"small button", 219, 74, 15, 7}}) {
    int normal = Luma(Master().At(c.l + 3, c.t + c.probe_y));
    int hot = Luma(Master().At(c.l + c.w + 3, c.t + c.probe_y));
    int pressed = Luma(Master().At(c.l + 2 * c.w + 3, c.t + c.probe_y));
    EXPECT_GE(hot, normal + 12) << c.name;
    EXPECT_LT(pressed, normal) << c.name;
  }
}

TEST(SkinImages, CloseButtonsAreRed) {
  // These are the first frames of four close buttons; 503 + 27 + 4 lands in the second frame of
  // BICLOSEALONE.
  for (int x : {361 + 4, 503 + 4, 503 + 27 + 4, 481 + 4}) {
    // The 481 case must be tested first, since 485 is also below 503. This gives y = 81 for 485,
    // 45 for 365, and 63 for the two BICLOSEALONE probes.
    int y = x == 481 + 4 ? 73 + 8 : (x < 503 ? 37 : 55) + 8;
    const Rgba& p = Master().At(x, y);
    EXPECT_GT(p.r, p.g + 80) << x;
    EXPECT_GT(p.r, p.b + 80) << x;
  }
}

// "HOTPATTERN" (~0082~0115~0158~0116) is stretched over menu selections: one flat colour.
TEST(SkinImages, HotPatternRowIsFlat) {
  // Every pixel from x 82 to 157 on row 115 must equal the first one.
  for (int x = 82; x < 158; ++x) EXPECT_EQ(Master().At(x, 115), Master().At(82, 115)) << x;
  EXPECT_FALSE(Master().IsKey(82, 115));
}

// Masked items hold their pictures above grey masks (black opaque, white transparent).
TEST(SkinImages, MaskedItemsCarryGreyMasksBelowTheirPictures) {
  // The top half of the rectangle holds the picture, and the bottom half holds its mask at the
  // same frame offsets.
  struct Case {
    const char* name;
    int l, t, r, b, frames;
    int edge_x, edge_y;    // a pixel of the shape's edge, frame coordinates
    int clear_x, clear_y;  // a pixel the shape leaves transparent
  };
  for (const Case& c : {Case{"SPEEDBUTTON_SMALL", 78, 47, 117, 73, 3, 6, 0, 6, 6},
                        Case{"CHECK", 606, 72, 634, 102, 2, 4, 7, 0, 0}}) {
    // SPEEDBUTTON_SMALL gives fw = 39 / 3 = 13 and half = 26 / 2 = 13. CHECK gives fw = 28 / 2 =
    // 14 and half = 30 / 2 = 15.
    int fw = (c.r - c.l) / c.frames, half = (c.b - c.t) / 2;
    for (int f = 0; f < c.frames; ++f) {
      int x0 = c.l + f * fw;
      for (int y = 0; y < half; ++y)
        for (int x = 0; x < fw; ++x) {
          const Rgba& m = Master().At(x0 + x, c.t + half + y);
          // An ASSERT inside the loops ends the whole test at the first non-grey pixel, instead of
          // reporting every pixel.
          ASSERT_TRUE(m.r == m.g && m.g == m.b) << c.name << " mask not grey at " << x << "," << y;
        }
      // Since the mask is grey, the red channel alone gives its value: 0 at the shape's edge, and
      // 255 at the clear pixel and at the frame's top-left mask corner.
      EXPECT_EQ(Master().At(x0 + c.edge_x, c.t + half + c.edge_y).r, 0) << c.name << " frame " << f;
      EXPECT_EQ(Master().At(x0 + c.clear_x, c.t + half + c.clear_y).r, 255) << c.name << " frame " << f;
      EXPECT_EQ(Master().At(x0, c.t + half).r, 255) << c.name << " outer corner of frame " << f;
    }
  }
}

TEST(SkinImages, GlowsHoldTheHotButtonInsideASoftHalo) {
  struct Case {
    const char* file;
    int width, button_width;
    bool red;
  };
  for (const Case& c : {Case{"CloseAG.png", 47, 27, true}, Case{"CloseG.png", 47, 27, true},
                        Case{"MaxG.png", 43, 23, false}, Case{"NormG.png", 43, 23, false},
                        Case{"MinG.png", 44, 24, false}}) {
    std::string error;
    Picture p = ReadPng(SkinPath(c.file), &error);
    ASSERT_EQ(p.width, c.width) << c.file << ": " << error;
    EXPECT_EQ(p.height, 37) << c.file;
    EXPECT_EQ(p.bits, 32) << c.file;
    EXPECT_LT(p.At(0, 0).a, 8) << c.file;                      // fades out towards the edges
    EXPECT_LT(p.At(c.width - 1, 36).a, 8) << c.file;
    // The button starts at x = 10, so its centre column is 10 + button_width / 2; for CloseAG that
    // is 23.
    EXPECT_EQ(p.At(10 + c.button_width / 2, 18).a, 255) << c.file;  // the button itself
    const Rgba& halo = p.At(7, 18);                               // three pixels left of it
    EXPECT_GT(halo.a, 10) << c.file;
    EXPECT_LT(halo.a, 255) << c.file;
    // Only the close glows are red, so only for them must the halo's red beat its green by more
    // than 100.
    if (c.red) {
      EXPECT_GT(halo.r, halo.g + 100) << c.file;
    }
  }
}

TEST(SkinImages, ShadowTemplatesAreBlackWithACoreOfThirteenPixels) {
  struct Case {
    const char* file;
    int size, peak;
  };
  // peak is the exact highest alpha expected in the template; pixels at that alpha form the core.
  for (const Case& c : {Case{"acSHDA.png", 32, 102}, Case{"acSHDI.png", 31, 77}}) {
    std::string error;
    Picture p = ReadPng(ResourcePath(c.file), &error);
    ASSERT_EQ(p.width, c.size) << c.file << ": " << error;
    ASSERT_EQ(p.height, c.size) << c.file;
    int max_alpha = 0, full_in_middle_row = 0;
    double row_sum = 0, weight = 0;
    for (int y = 0; y < c.size; ++y)
      for (int x = 0; x < c.size; ++x) {
        const Rgba& px = p.At(x, y);
        // Channels are unsigned, so a sum of 0 means all three are 0.
        ASSERT_EQ(px.r + px.g + px.b, 0) << c.file;
        max_alpha = std::max<int>(max_alpha, px.a);
        if (px.a == c.peak) {
          // row_sum / weight becomes the mean row of the core pixels.
          row_sum += y;
          weight += 1;
          // The middle row is size / 2: row 16 for the 32-pixel template, and row 15 for the
          // 31-pixel one.
          if (y == c.size / 2) ++full_in_middle_row;
        }
      }
    EXPECT_EQ(max_alpha, c.peak) << c.file;
    EXPECT_EQ(full_in_middle_row, 13) << c.file;
    // The threshold is 15.5 for size 32 and 15 for size 31, so the core's mean row must lie below
    // the exact centre.
    EXPECT_GT(row_sum / weight, (c.size - 1) / 2.0) << c.file << ": the core sits lower than the centre";
    EXPECT_LT(p.At(0, 0).a, 3) << c.file;
    // The walk runs along the middle row from the left edge up to that middle column.
    for (int x = 1; x <= c.size / 2; ++x)  // smooth: never falls towards the core
      EXPECT_GE(p.At(x, c.size / 2).a, p.At(x - 1, c.size / 2).a) << c.file << " x " << x;
  }
}

TEST(SkinImages, EditGlyphsHoldThreeFramesOfSixteenPixels) {
  // Each file is 48 × 16 pixels, holding three 16-pixel frames side by side.
  for (const char* name : {"SF.png", "SR.png", "SD.png", "SE.png", "SC.png"}) {
    std::string error;
    Picture p = ReadPng(ResourcePath(name), &error);
    ASSERT_EQ(p.width, 48) << name << ": " << error;
    ASSERT_EQ(p.height, 16) << name;
    EXPECT_EQ(p.bits, 32) << name;
    // Sums the brightness of fully opaque pixels in each frame; only frames 0 and 1 are compared
    // at the end.
    int brightness[3] = {};
    for (int f = 0; f < 3; ++f) {
      int opaque = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const Rgba& px = p.At(16 * f + x, y);
          if (px.a == 255) {
            ++opaque;
            brightness[f] += Luma(px);
          }
        }
      EXPECT_GE(opaque, 6) << name << " frame " << f;
      // Each frame's top-left and bottom-right pixels must be fully transparent.
      EXPECT_EQ(p.At(16 * f, 0).a, 0) << name << " frame " << f;
      EXPECT_EQ(p.At(16 * f + 15, 15).a, 0) << name << " frame " << f;
    }
    EXPECT_GT(brightness[1], brightness[0]) << name << ": the hot frame is brighter";
  }
}

}  // namespace
}  // namespace wt::skintest
