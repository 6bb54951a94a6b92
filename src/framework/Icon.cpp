/*
 * Owns one icon handle, which is destroyed with the object or when SetHandle replaces it, and
 * handed to the caller by ReleaseHandle. Loading decodes bytes to pixels and builds a new icon;
 * saving reads the pixels back and encodes them as PNG.
 */
#include "framework/Icon.h"

#include "framework/Canvas.h"
#include "framework/Exceptions.h"
#include "framework/Stream.h"
#include "platform/gdi/ImageCodecs.h"

namespace wt {

TIcon::~TIcon() {
  if (handle_) DestroyIcon(handle_);
}

int TIcon::Width() const {
  SIZE s{};
  // No icon or a failed size query yields 0.
  return handle_ && GetIconSize(handle_, &s) ? s.cx : 0;
}

int TIcon::Height() const {
  SIZE s{};
  return handle_ && GetIconSize(handle_, &s) ? s.cy : 0;
}

void TIcon::SetHandle(HICON icon) {
  // Setting the current handle again must not destroy it.
  if (icon == handle_) return;
  if (handle_) DestroyIcon(handle_);
  handle_ = icon;
  Changed();
}

HICON TIcon::ReleaseHandle() {
  HICON icon = handle_;
  handle_ = nullptr;
  Changed();
  return icon;
}

void TIcon::Assign(const TPersistent* source) {
  if (const auto* other = dynamic_cast<const TIcon*>(source)) {
    if (other == this) return;
    const PixelBitmap* pixels = other->handle_ ? GetIconPixels(other->handle_) : nullptr;
    // Builds a new icon from the source's pixels so each object owns its own handle; an empty
    // source empties this one.
    SetHandle(pixels ? CreateIconFromPixels(*pixels) : nullptr);
    return;
  }
  TGraphic::Assign(source);
}

void TIcon::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  DecodedImage image = DecodeImage(bytes);
  // Errors throw before SetHandle, so a failed load keeps the current icon.
  if (!image.ok()) throw EInvalidGraphic(image.error);
  HICON icon = CreateIconFromPixels(image.bitmap);
  if (!icon) throw EInvalidGraphic(u"Icon image is not valid");
  SetHandle(icon);
}

void TIcon::LoadFromStream(TStream& stream) {
  std::vector<std::uint8_t> bytes = stream.ReadRest();
  LoadFromBytes(bytes);
}

void TIcon::SaveToStream(TStream& stream) const {
  const PixelBitmap* pixels = handle_ ? GetIconPixels(handle_) : nullptr;
  if (!pixels) throw EInvalidGraphic(u"Icon image is empty");
  std::vector<std::uint8_t> bytes;
  std::u16string error = EncodePng(*pixels, &bytes);
  if (!error.empty()) throw EInvalidGraphic(error);
  stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TIcon::Draw(TCanvas& canvas, const RECT& r) {
  if (HDC dc = canvas.Handle())
    DrawIconEx(dc, r.left, r.top, handle_, r.right - r.left, r.bottom - r.top, 0, nullptr, DI_NORMAL);
}

}  // namespace wt
