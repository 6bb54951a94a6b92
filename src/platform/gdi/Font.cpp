/*
 * Builds LOGFONTW descriptions and turns them into registered font handles. MakeLogFont fills in
 * the size, weight, style and face fields. The five system-font helpers all ask for 11-pixel
 * Tahoma at normal weight. CreateFontW gathers its arguments into a LOGFONTW, which
 * CreateFontIndirectW copies into a shared FontObject registered for a handle.
 */
#include "platform/gdi/Font.h"

#include <algorithm>
#include <memory>

#include "platform/gdi/GdiObjectTable.h"

namespace wt {

LOGFONTW MakeLogFont(const char16_t* face, int pixelHeight, LONG weight, bool italic,
                     bool underline) {
  LOGFONTW f;
  // A negative height asks for the character height, so the sign of pixelHeight is ignored: 11 and
  // -11 both give -11.
  f.lfHeight = -std::abs(pixelHeight);
  f.lfWeight = weight;
  f.lfItalic = italic ? 1 : 0;
  f.lfUnderline = underline ? 1 : 0;
  if (face) {
    // At most LF_FACESIZE - 1 characters are copied into an array that starts zeroed, so the name
    // always stays terminated.
    for (int i = 0; i < LF_FACESIZE - 1 && face[i]; ++i) f.lfFaceName[i] = face[i];
  }
  return f;
}

LOGFONTW CaptionLogFont() { return MakeLogFont(u"Tahoma", 11); }
LOGFONTW SmallCaptionLogFont() { return MakeLogFont(u"Tahoma", 11); }
LOGFONTW MenuLogFont() { return MakeLogFont(u"Tahoma", 11); }
LOGFONTW StatusLogFont() { return MakeLogFont(u"Tahoma", 11); }
LOGFONTW MessageLogFont() { return MakeLogFont(u"Tahoma", 11); }

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return nullptr;
  auto f = std::make_shared<gdi::FontObject>();
  f->log = *font;
  f->log.lfFaceName[LF_FACESIZE - 1] = 0;  // a face name that fills the array stays terminated
  return static_cast<HFONT>(gdi::Register(std::move(f)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet,
                  DWORD outPrecision, DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily,
                  const char16_t* face) {
  LOGFONTW f = MakeLogFont(face, 0, weight, italic != 0, underline != 0);
  // The raw height replaces MakeLogFont's negated one, so a positive cell height passes through
  // unchanged.
  f.lfHeight = height;
  f.lfWidth = width;
  f.lfEscapement = escapement;
  f.lfOrientation = orientation;
  f.lfStrikeOut = strikeOut ? 1 : 0;
  f.lfCharSet = static_cast<BYTE>(charSet);
  f.lfOutPrecision = static_cast<BYTE>(outPrecision);
  f.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  f.lfQuality = static_cast<BYTE>(quality);
  f.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  return CreateFontIndirectW(&f);
}

}  // namespace wt
