#pragma once
// Font objects. A font is asked for by face name, pixel height, weight, italic and underline;
// "Tahoma" (and the classic dialog faces) is the program's own Tahoma-compatible font, other faces
// are matched through fontconfig, and characters a font lacks come from fallback fonts, so a
// missing face or script never fails: the text shows in the nearest font there is.

#include "platform/gdi/GdiTypes.h"

namespace wt {

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
  // < 0: the character (em) height in pixels; > 0: the cell height (ascent + descent);
  // 0: the default size (11 pixels character height).
  LONG lfHeight = 0;
  LONG lfWidth = 0;  // ignored: glyphs keep their proportions
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = DEFAULT_QUALITY;
  BYTE lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};  // NUL-terminated; empty: the program's font
};

struct TEXTMETRICW {
  LONG tmHeight = 0;  // ascent + descent: the line height
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;  // tmHeight - character height
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  LONG tmOverhang = 0;
  LONG tmDigitizedAspectX = 96;
  LONG tmDigitizedAspectY = 96;
  char16_t tmFirstChar = 0x20;
  char16_t tmLastChar = 0xFFFD;
  char16_t tmDefaultChar = 0x1F;
  char16_t tmBreakChar = 0x20;
  BYTE tmItalic = 0;
  BYTE tmUnderlined = 0;
  BYTE tmStruckOut = 0;
  BYTE tmPitchAndFamily = 0;
  BYTE tmCharSet = DEFAULT_CHARSET;
};

HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const char16_t* face);
// The metrics of the font selected into the context.
bool GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
// The face name of the selected font, as asked for; returns the characters copied.
int GetTextFaceW(HDC dc, int count, char16_t* face);

// The system's fonts: the caption font and the message (dialog) font are Tahoma, 11 pixels
// character height, normal weight. DEFAULT_GUI_FONT is the message font.
LOGFONTW CaptionLogFont();
LOGFONTW SmallCaptionLogFont();
LOGFONTW MenuLogFont();
LOGFONTW StatusLogFont();
LOGFONTW MessageLogFont();
// Convenience for tests and tools: a LOGFONTW of a face, character height and weight.
LOGFONTW MakeLogFont(const char16_t* face, int pixelHeight, LONG weight = FW_NORMAL,
                     bool italic = false, bool underline = false);

}  // namespace wt
