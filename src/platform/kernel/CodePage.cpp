/*
 * Maps code page numbers and names to shared CodePage objects backed by ICU converters, and
 * chooses the process's ANSI code page. A single-byte page decodes through a 256-entry table built
 * in its constructor and encodes through a 65536-entry table built on first use, with best fits
 * taken from NFKD decomposition. Other pages open an ICU converter per call; its encoding callback
 * writes a best fit or "?" and counts the replacements. Pages are kept in a registry under a
 * normalized name, guarded by a mutex, and are never freed.
 */
#include "platform/kernel/CodePage.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unistr.h>

#include <atomic>
#include <cstdlib>
#include <map>

#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

constexpr char16_t kReplacementChar = 0xFFFD;

UConverter* OpenIcu(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* c = ucnv_open(name.c_str(), &status);
  if (U_FAILURE(status)) return nullptr;
  return c;
}

// An empty string is not all digits, so a bare "cp" or "windows-" stays a name.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Lowers ASCII letters only.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

void EncodeCallback(const void* context, UConverterFromUnicodeArgs* args, const UChar* /*units*/,
                    int32_t /*length*/, UChar32 code_point, UConverterCallbackReason reason,
                    UErrorCode* status) {
  // Reset, close and clone notifications pass through untouched.
  if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) return;
  auto* state = static_cast<CodePage::IcuEncoder*>(const_cast<void*>(context));
  *status = U_ZERO_ERROR;
  // While the callback writes a best fit it re-enters itself; nested keeps that character from
  // being counted twice.
  if (!state->nested) ++state->replaced;
  // Only unassigned characters get a best fit; illegal or irregular input goes straight to "?".
  char32_t base = reason == UCNV_UNASSIGNED && !state->nested ? BestFitBase(static_cast<char32_t>(code_point)) : 0;
  if (base != 0) {
    // A best fit that the table lacks too comes back here once more and ends as "?".
    std::u16string text;
    AppendCodePoint(text, base);
    const UChar* source = reinterpret_cast<const UChar*>(text.data());
    state->nested = true;
    ucnv_cbFromUWriteUChars(args, &source, source + text.size(), 0, status);
    state->nested = false;
    return;
  }
  ucnv_cbFromUWriteBytes(args, "?", 1, 0, status);
}

// See CodePage::ansi_capable. Leaves the converter reset.
bool IsAnsiCapable(UConverter* c) {
  UConverterType type = ucnv_getType(c);
  bool byte_based = type == UCNV_SBCS || type == UCNV_DBCS || type == UCNV_MBCS || type == UCNV_LATIN_1 ||
                    type == UCNV_US_ASCII || type == UCNV_UTF8;
  // Rejects converters that are not byte-based, and multibyte ones other than UTF-8 whose
  // characters can take more than two bytes.
  if (!byte_based || (type != UCNV_UTF8 && ucnv_getMaxCharSize(c) > 2)) return false;
  char ascii[128];
  for (int b = 0; b < 128; ++b) ascii[b] = static_cast<char>(b);
  UChar out[256];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_reset(c);
  // Converts bytes 0 to 127 in one call; n must be 128, so each byte gave exactly one unit.
  int32_t n = ucnv_toUChars(c, out, 256, ascii, 128, &status);
  ucnv_reset(c);
  if (U_FAILURE(status) || n != 128) return false;
  // Line ends, NUL, digits and Latin letters must be themselves (EBCDIC keeps none of them); a
  // few other ASCII bytes differ in some Windows tables (932 has the yen sign at 5C in IBM's).
  for (int b = 0; b < 128; ++b) {
    bool essential = b == 0 || b == '\r' || b == '\n' || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
                     (b >= 'a' && b <= 'z');
    if (essential && out[b] != b) return false;
  }
  return true;
}

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

// Set once by AnsiCodePage, or replaced at any time by SetAnsiCodePage.
std::atomic<const CodePage*> g_ansi{nullptr};

}  // namespace

void CodePage::ConverterDeleter::operator()(UConverter* c) const { ucnv_close(c); }

CodePage::CodePage(int number, std::string name, std::string icu_name)
    : number_(number), name_(std::move(name)), icu_name_(std::move(icu_name)) {
  UConverter* c = OpenIcu(icu_name_);
  // When ICU cannot open the name, the page is neither single-byte nor ANSI-capable and gets no
  // tables.
  single_byte_ = c && ucnv_getMaxCharSize(c) == 1;
  ansi_capable_ = c && IsAnsiCapable(c);
  if (single_byte_) {
    decode_.assign(256, kReplacementChar);
    UErrorCode status = U_ZERO_ERROR;
    // The stop callback makes an unmapped byte fail rather than be substituted, so it keeps
    // U+FFFD.
    ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      UChar out[4];
      status = U_ZERO_ERROR;
      // Reset before each byte so that no converter state carries over.
      ucnv_reset(c);
      int32_t n = ucnv_toUChars(c, out, 4, &in, 1, &status);
      if (U_SUCCESS(status) && n == 1) decode_[b] = out[0];
    }
  }
  if (c) ucnv_close(c);
}

const CodePage* CodePage::Get(int number) {
  if (number <= 0) return nullptr;
  // Goes through Find, so 1252 and "windows-1252" share one registry entry.
  return Find(std::to_string(number));
}

const CodePage* CodePage::Find(std::string_view number_or_name) {
  static std::map<std::string, std::unique_ptr<CodePage>> registry;
  std::string key = Lower(number_or_name);
  int number = 0;
  if (AllDigits(key)) {
    number = std::atoi(key.c_str());
  } else if (key.rfind("windows-", 0) == 0 && AllDigits(key.substr(8))) {
    number = std::atoi(key.c_str() + 8);
  } else if (key.rfind("cp", 0) == 0 && AllDigits(key.substr(2))) {
    number = std::atoi(key.c_str() + 2);
  }
  // "1250", "CP1250" and "Windows-1250" all become the key "windows-1250"; other names stay
  // lowered as they are.
  if (number > 0) key = "windows-" + std::to_string(number);

  std::lock_guard<std::mutex> lock(RegistryMutex());
  if (auto it = registry.find(key); it != registry.end()) return it->second.get();
  std::string icu_name = key;
  UConverter* probe = OpenIcu(icu_name);
  if (!probe && number > 0) {
    // Numbers that ICU does not know under the windows- name are tried under the ibm- name.
    icu_name = "ibm-" + std::to_string(number);
    probe = OpenIcu(icu_name);
  }
  if (!probe) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  // Numbered pages are shown under their windows- key; named ones under ICU's canonical name.
  std::string shown = number > 0 ? key : std::string(ucnv_getName(probe, &status));
  ucnv_close(probe);
  auto* page = new CodePage(number, shown, icu_name);
  // The registry owns the page for the rest of the process, so returned pointers stay valid.
  registry[key].reset(page);
  return page;
}

const CodePage::EncodedByte* CodePage::encode_table() const {
  // call_once builds the table once, even when several threads ask at the same time.
  std::call_once(encode_once_, [this] { BuildEncodeTable(); });
  return encode_.data();
}

void CodePage::BuildEncodeTable() const {
  if (!single_byte_) return;
  encode_.assign(0x10000, EncodedByte{'?', Fit::Default});
  std::vector<bool> set(0x10000, false);
  // Lowest byte wins when two bytes share a character.
  for (int b = 255; b >= 0; --b) {
    char16_t u = decode_[b];
    if (u == kReplacementChar) continue;
    encode_[u] = {static_cast<unsigned char>(b), Fit::Exact};
    set[u] = true;
  }
  for (char32_t u = 0; u < 0x10000; ++u) {
    // Surrogates get no entry, so an unpaired surrogate encodes as "?".
    if (set[u] || (u >= 0xD800 && u <= 0xDFFF)) continue;
    char32_t base = BestFitBase(u);
    // A best fit is used only when its base has an exact byte, never another best fit.
    if (base != 0 && base < 0x10000 && set[base]) encode_[u] = {encode_[base].byte, Fit::BestFit};
  }
}

CodePage::EncodedByte CodePage::EncodeCodePoint(char32_t cp) const {
  const EncodedByte* table = encode_table();
  // BMP code points come straight from the table; supplementary ones go through BestFitBase on
  // every call.
  if (cp < 0x10000) return table[cp];
  char32_t base = BestFitBase(cp);
  if (base != 0 && base < 0x10000 && table[base].fit == Fit::Exact) return {table[base].byte, Fit::BestFit};
  return {'?', Fit::Default};
}

CodePage::ConverterPtr CodePage::OpenDecoder() const {
  ConverterPtr c(OpenIcu(icu_name_));
  return c;
}

std::unique_ptr<CodePage::IcuEncoder> CodePage::OpenEncoder() const {
  auto encoder = std::make_unique<IcuEncoder>();
  encoder->converter.reset(OpenIcu(icu_name_));
  if (!encoder->converter) return nullptr;
  UErrorCode status = U_ZERO_ERROR;
  // With fallbacks off, only round-trip mappings are written directly, and everything else reaches
  // EncodeCallback.
  ucnv_setFallback(encoder->converter.get(), false);
  // The callback's context is the encoder itself, which lives on the heap as long as the converter.
  ucnv_setFromUCallBack(encoder->converter.get(), EncodeCallback, encoder.get(), nullptr, nullptr, &status);
  return encoder;
}

std::u16string CodePage::Decode(std::string_view bytes) const {
  std::u16string out;
  if (single_byte_) {
    out.resize(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) out[i] = decode_[static_cast<unsigned char>(bytes[i])];
    return out;
  }
  ConverterPtr c = OpenDecoder();
  if (!c) return out;
  // One unit per input byte plus one; if ICU needs more, the status fails and the result is empty.
  out.resize(bytes.size() + 1);
  UErrorCode status = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                            bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  out.resize(U_SUCCESS(status) ? static_cast<size_t>(n) : 0);
  return out;
}

std::string CodePage::Encode(std::u16string_view text, size_t* replaced) const {
  std::string out;
  size_t count = 0;
  if (single_byte_) {
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
      size_t units;
      // A surrogate pair is one code point and yields one output byte.
      char32_t cp = CodePointAt(text, i, &units);
      EncodedByte e = EncodeCodePoint(cp);
      // Best fits and "?" both count as replaced.
      if (e.fit != Fit::Exact) ++count;
      out.push_back(static_cast<char>(e.byte));
      i += units;
    }
  } else {
    if (auto encoder = OpenEncoder()) {
      // Four bytes per unit plus 16; output that would not fit makes the status fail and the
      // result empty.
      out.resize(text.size() * 4 + 16);
      UErrorCode status = U_ZERO_ERROR;
      int32_t n = ucnv_fromUChars(encoder->converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                  reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &status);
      out.resize(U_SUCCESS(status) ? static_cast<size_t>(n) : 0);
      count = encoder->replaced;
    }
  }
  if (replaced) *replaced = count;
  return out;
}

// Decomposes with NFKD, skips the marks, and accepts the result only when exactly one other
// character remains: U+00E9 gives 'e', while a ligature that decomposes into two letters gives 0.
char32_t BestFitBase(char32_t cp) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  if (U_FAILURE(status)) return 0;
  icu::UnicodeString decomposed;
  if (!nfkd->getDecomposition(static_cast<UChar32>(cp), decomposed)) return 0;
  char32_t result = 0;
  int count = 0;
  for (int32_t i = 0; i < decomposed.length();) {
    UChar32 c = decomposed.char32At(i);
    i += U16_LENGTH(c);
    int8_t type = u_charType(c);
    if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK) continue;
    result = static_cast<char32_t>(c);
    ++count;
  }
  return count == 1 && result != cp ? result : 0;
}

int CodePageForLocale(std::string_view locale) {
  std::string l = Lower(locale);
  // The language runs up to the first '_', '.' or '@'; the region is the two characters after the
  // first '_'. For example, "sr_RS@latin" gives "sr", "rs" and latin, hence 1250, and
  // "zh_TW.UTF-8" gives 950. "C" or an unlisted language gives 1252.
  std::string lang = l.substr(0, l.find_first_of("_.@"));
  std::string region = l.find('_') != std::string::npos ? l.substr(l.find('_') + 1, 2) : "";
  bool latin = l.find("@latin") != std::string::npos;
  bool cyrillic = l.find("@cyrillic") != std::string::npos;
  static const std::map<std::string, int> by_language = {
      {"cs", 1250}, {"pl", 1250}, {"hu", 1250}, {"sk", 1250}, {"sl", 1250}, {"hr", 1250},
      {"ro", 1250}, {"sq", 1250}, {"bs", 1250}, {"hsb", 1250}, {"dsb", 1250},
      {"ru", 1251}, {"uk", 1251}, {"be", 1251}, {"bg", 1251}, {"mk", 1251}, {"sr", 1251},
      {"kk", 1251}, {"ky", 1251}, {"tt", 1251}, {"mn", 1251}, {"ba", 1251}, {"tg", 1251},
      {"sah", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"uz", 1254},
      {"he", 1255}, {"iw", 1255}, {"yi", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256},
      {"ps", 1256}, {"ug", 1256}, {"lt", 1257}, {"lv", 1257}, {"et", 1257}, {"vi", 1258},
      {"th", 874}, {"ja", 932}, {"ko", 949}};
  if (lang == "zh") return region == "tw" || region == "hk" || region == "mo" ? 950 : 936;
  if (lang == "sr" && latin) return 1250;
  if ((lang == "az" || lang == "uz") && cyrillic) return 1251;
  auto it = by_language.find(lang);
  return it != by_language.end() ? it->second : 1252;
}

const CodePage& AnsiCodePage() {
  // Fast path once a page has been chosen or set.
  if (const CodePage* page = g_ansi.load()) return *page;
  const CodePage* page = nullptr;
  if (const char* env = std::getenv("WENDTEXT_CODEPAGE"); env && *env) page = CodePage::Find(env);
  if (page && !page->ansi_capable()) page = nullptr;  // UTF-16 and the like cannot be "ANSI"
  if (!page) {
    // The first non-empty variable decides; later ones are not consulted, even when its page
    // cannot be found.
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(var);
      if (value && *value) {
        page = CodePage::Get(CodePageForLocale(value));
        break;
      }
    }
  }
  if (!page) page = CodePage::Get(1252);
  const CodePage* expected = nullptr;
  // Stores only if nothing was set meanwhile, so racing callers and an earlier SetAnsiCodePage all
  // end with the one page stored first.
  g_ansi.compare_exchange_strong(expected, page);
  return *g_ansi.load();
}

void SetAnsiCodePage(const CodePage& code_page) { g_ansi.store(&code_page); }

}  // namespace wt
