// libFuzzer entry for the image decoders: any input must decode or give an error, never crash.
// Seeds: tests/platform/gdi/fixtures. Built only with Clang (see extra.cmake).
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gdi/ImageCodecs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  wt::DecodedImage image = wt::DecodeImage(bytes);
  if (image.ok() && image.bitmap.Empty()) __builtin_trap();
  if (!image.ok() && image.error.empty()) __builtin_trap();
  // Each decoder also sees input that does not carry its signature.
  (void)wt::DecodeBmp(bytes);
  (void)wt::DecodePng(bytes);
  (void)wt::DecodeJpeg(bytes);
  return 0;
}
