/*
 * Handles the dispatch and file side of the image codecs. It detects the format from the leading
 * bytes, decodes with the matching decoder, and loads or saves whole files. Failures come back as
 * UTF-16 text naming the action and the path, followed by the C library's errno message. A save
 * first encodes into memory and only then writes the file.
 */
#include "platform/gdi/ImageCodecs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/kernel/Unicode.h"

namespace wt {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// This reads errno, so it must run right after the failing call, before anything else can change
// errno.
std::u16string SystemError(const char16_t* what, std::u16string_view path) {
  std::u16string text = what;
  text += u" \"";
  text += path;
  text += u"\": ";
  text += Utf8ToUtf16(std::strerror(errno));
  text += u".";
  return text;
}

std::u16string WriteFile(const std::vector<std::uint8_t>& bytes, std::u16string_view path) {
  // Written beside the target and renamed over it, so a failed write never leaves half a file.
  const std::string native = PathToNative(path);
  const std::string temporary = native + ".part";
  File f(std::fopen(temporary.c_str(), "wb"));
  if (!f) return SystemError(u"Cannot create the image file", path);
  // The fflush result is checked so that a write error still held in the stdio buffer is caught
  // before the rename.
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() ||
      std::fflush(f.get()) != 0) {
    std::u16string error = SystemError(u"Cannot write the image file", path);
    f.reset();
    std::remove(temporary.c_str());
    return error;
  }
  f.reset();
  // If the rename fails, the temporary file is removed as well.
  if (std::rename(temporary.c_str(), native.c_str()) != 0) {
    std::u16string error = SystemError(u"Cannot write the image file", path);
    std::remove(temporary.c_str());
    return error;
  }
  return {};
}

}  // namespace

ImageFormat DetectImageFormat(std::span<const std::uint8_t> b) {
  // Only the first bytes are compared: two for BMP, four of the required eight for PNG, and for
  // JPEG the start-of-image marker plus the next 0xFF.
  if (b.size() >= 2 && b[0] == 'B' && b[1] == 'M') return ImageFormat::Bmp;
  if (b.size() >= 8 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G')
    return ImageFormat::Png;
  if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

DecodedImage DecodeImage(std::span<const std::uint8_t> bytes) {
  switch (DetectImageFormat(bytes)) {
    case ImageFormat::Bmp: return DecodeBmp(bytes);
    case ImageFormat::Png: return DecodePng(bytes);
    case ImageFormat::Jpeg: return DecodeJpeg(bytes);
    case ImageFormat::Unknown: break;
  }
  // An empty buffer gets its own message, so missing data can be told apart from data in another
  // format.
  DecodedImage out;
  out.error = bytes.empty() ? u"The image data is empty."
                            : u"The data is not a BMP, PNG or JPEG image.";
  return out;
}

DecodedImage LoadImageFile(std::u16string_view path) {
  DecodedImage out;
  File f(std::fopen(PathToNative(path).c_str(), "rb"));
  if (!f) {
    out.error = SystemError(u"Cannot open the image file", path);
    return out;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) {
    // The limit is 2^25 × 4 + 2^20 = 135,266,304 bytes. It is checked after each chunk, so at most
    // one 64 KiB chunk past the limit is read.
    bytes.insert(bytes.end(), buffer, buffer + n);
    // A file far larger than any image we accept is refused before it fills the memory.
    if (bytes.size() > static_cast<std::size_t>(kMaxImagePixels) * 4 + (1 << 20)) {
      out.error = u"The image file is too large.";
      return out;
    }
  }
  // fread returns 0 both at end of file and on error; ferror tells the two apart.
  if (std::ferror(f.get())) {
    out.error = SystemError(u"Cannot read the image file", path);
    return out;
  }
  out = DecodeImage(bytes);
  // Decoder errors are prefixed with the quoted path; encoder errors from the save functions below
  // are returned without it.
  if (!out.ok()) {
    std::u16string text;
    text.push_back(u'"');
    text.append(path);
    text.append(u"\": ");
    text.append(out.error);
    out.error = std::move(text);
  }
  return out;
}

std::u16string SaveBmpFile(const PixelBitmap& bitmap, std::u16string_view path) {
  std::vector<std::uint8_t> bytes;
  std::u16string error = EncodeBmp(bitmap, &bytes);
  // The file is touched only if encoding succeeded.
  return error.empty() ? WriteFile(bytes, path) : error;
}

std::u16string SavePngFile(const PixelBitmap& bitmap, std::u16string_view path, PngAlpha alpha) {
  std::vector<std::uint8_t> bytes;
  std::u16string error = EncodePng(bitmap, &bytes, alpha);
  return error.empty() ? WriteFile(bytes, path) : error;
}

}  // namespace wt
