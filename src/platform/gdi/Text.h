#pragma once
// Text output on device contexts with the selected font, text colour and background mode.
// Text is shaped (ligatures, Arabic joining, combining marks) and laid out in visual order for
// right-to-left scripts. Drawing writes colour only and leaves the alpha byte of every pixel as
// it was; anti-aliased edges mix the text colour into what is there. In OPAQUE background mode
// the text cell is first filled with the background colour (alpha 0, like every solid fill).

#include <string_view>

#include "platform/gdi/GdiTypes.h"

namespace wt {

constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;  // single line only
constexpr UINT DT_BOTTOM = 0x00000008;   // single line only
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;  // tab stops every 8 average character widths
constexpr UINT DT_TABSTOP = 0x00000080;     // bits 8..15 hold the tab width in characters
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;  // only measures: right and bottom of the rectangle
constexpr UINT DT_NOPREFIX = 0x00000800;  // without it "&x" underlines x and "&&" shows "&"
constexpr UINT DT_INTERNAL = 0x00001000;
constexpr UINT DT_EDITCONTROL = 0x00002000;  // words wider than the line break inside
constexpr UINT DT_PATH_ELLIPSIS = 0x00004000;
constexpr UINT DT_END_ELLIPSIS = 0x00008000;
constexpr UINT DT_MODIFYSTRING = 0x00010000;  // ignored: the text is never changed
constexpr UINT DT_RTLREADING = 0x00020000;
constexpr UINT DT_WORD_ELLIPSIS = 0x00040000;
constexpr UINT DT_NOFULLWIDTHCHARBREAK = 0x00080000;
constexpr UINT DT_HIDEPREFIX = 0x00100000;  // "&" handled, underline not drawn
constexpr UINT DT_PREFIXONLY = 0x00200000;  // only the underline is drawn

// Lays out and draws (or with DT_CALCRECT measures) text in a rectangle (logical
// coordinates). DT_CALCRECT sets right to left + the widest line and bottom to top + the text
// height, and draws nothing. Returns the text height, or with DT_VCENTER / DT_BOTTOM the offset
// from the rectangle's top to the bottom of the text; 0 on failure. count -1: up to the NUL.
int DrawTextW(HDC dc, const char16_t* text, int count, RECT* r, UINT format);
int DrawTextW(HDC dc, std::u16string_view text, RECT* r, UINT format);

// The advance width and line height of a single line (no prefix or tab handling).
bool GetTextExtentPoint32W(HDC dc, const char16_t* text, int count, SIZE* size);
bool GetTextExtentPoint32W(HDC dc, std::u16string_view text, SIZE* size);
// As above, also: in *fit the number of code units that fit in maxExtent (when fit != nullptr),
// and in dx[i] the extent of the first i + 1 code units (when dx != nullptr; count entries).
// The second unit of a surrogate pair or a mark joined to its base gets its base's extent.
bool GetTextExtentExPointW(HDC dc, const char16_t* text, int count, int maxExtent, int* fit,
                           int* dx, SIZE* size);

// Alignment of TextOutW / ExtTextOutW's reference point.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_RTLREADING = 256;
UINT SetTextAlign(HDC dc, UINT align);  // returns the previous alignment
UINT GetTextAlign(HDC dc);

constexpr UINT ETO_OPAQUE = 0x0002;   // fills the rectangle with the background colour first
constexpr UINT ETO_CLIPPED = 0x0004;  // clips the text to the rectangle
bool TextOutW(HDC dc, int x, int y, const char16_t* text, int count);
bool TextOutW(HDC dc, int x, int y, std::u16string_view text);
// `dx` (optional) gives the advance after each code unit, replacing the font's advances.
bool ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* r, const char16_t* text,
                 UINT count, const int* dx);

}  // namespace wt
