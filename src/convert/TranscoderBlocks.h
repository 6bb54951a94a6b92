#pragma once
// The transcoder's bulk loops: 32 bytes at a time through vector compares, for the four common
// paths (single-byte code page or UTF-8 in, UTF-8 or single-byte code page out).
//
// One compare of a block finds the bytes that need work: bytes from 0x80 up, CR, LF and NUL. A
// CR LF inside the block is no work (it stays CR LF), nor are TAB and the other controls. The
// block is stored to the output as it is, and each byte that needs work is then handled where
// it lies: its expansion is written from a table (or its UTF-8 sequence decoded) and the rest
// of the block is stored again behind it. Text that is mostly ASCII thus goes at the speed of a
// copy, and text dense in accented letters costs one table store per letter.
//
// The widest instruction set the processor has is chosen at run time (AVX2, else SSE2, which
// every x86-64 processor has); elsewhere, and when tests turn it off, the transcoder takes its
// plain byte-by-byte path for everything.

#include <cstddef>
#include <cstdint>

#include "platform/kernel/CodePage.h"

namespace wt {

enum class VectorPath { Plain, Sse2, Avx2 };

// The path this processor runs, as far as tests allow.
VectorPath ChosenVectorPath();
// Tests: false makes ChosenVectorPath() return Plain, so the byte-by-byte path runs everything.
void AllowVectorTranscoding(bool allowed);

// One call's input, output cursor and the line and counting state it carries on.
struct BlockRun {
  const unsigned char* p;  // input
  size_t n;                // input bytes
  char* o;                 // output cursor; advanced
  bool skip_lf;            // the last character was a CR: an LF right now completes its line end
  bool line_open;          // characters were written since the last line end
  bool binary = false;     // a NUL was met: the run stopped there
  size_t replaced = 0;     // characters written as best fit or default
  size_t undecodable = 0;  // UTF-8 in: malformed subsequences written as U+FFFD
};

// Each converts whole blocks while at least kBlockLookahead input bytes remain (so that a
// character or a store that starts in a block never reads past the input) and returns the bytes
// consumed; the caller converts the rest. The output may be written up to 32 bytes beyond the
// cursor. Nothing is consumed on the plain path.
inline constexpr size_t kBlockLookahead = 72;

// Single-byte code page whose bytes below 0x80 are ASCII and whose others are characters of the
// Basic Multilingual Plane (never CR, LF or NUL): `utf8_with_length` holds each byte's UTF-8
// bytes, first byte lowest, with their count in the top byte.
size_t SingleByteToUtf8Blocks(VectorPath path, BlockRun& run, const uint32_t* utf8_with_length);
// The same code page rewritten as itself: `ansi` is the byte written for each byte, `replaced`
// 1 where that is a best fit or the default character.
size_t SingleByteToSingleByteBlocks(VectorPath path, BlockRun& run, const unsigned char* ansi,
                                    const unsigned char* replaced);
// UTF-8 in, UTF-8 out: well-formed sequences as they are, each maximal malformed subsequence as
// U+FFFD.
size_t Utf8ToUtf8Blocks(VectorPath path, BlockRun& run);
// UTF-8 in, a single-byte code page whose ASCII encodes as itself out, through its encoding
// table (characters below U+10000) and EncodeCodePoint (the others).
size_t Utf8ToSingleByteBlocks(VectorPath path, BlockRun& run, const CodePage& page);

}  // namespace wt
