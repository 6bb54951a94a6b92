/*
 * Unpacks an ".asz" skin package held in memory into its options text and its image members.
 * PackageCursor reads little-endian integers and byte spans from the convertor's source, and
 * PackageReader drives it member by member. The cursor's offset, taken from position(), is handed
 * to InflateMember, since no compressed length is stored to skip by. The source is either lent or
 * owned; LoadPackageFile reads a file into an owned source, runs the reader and can drop the
 * source afterwards.
 */
#include "skin/data/SkinPack.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "platform/kernel/Error.h"
#include "platform/kernel/Unicode.h"
#include "skin/data/AnsiText.h"
#include "skin/data/SkinError.h"
#include "skin/data/SkinFileSystemSeam.h"
#include "skin/data/SkinLoadPlace.h"
#include "skin/data/SkinStrings.h"
#include "skin/data/ZlibMember.h"

namespace wt {
namespace {

// These four bytes are compared before anything else in the package is read.
constexpr std::uint8_t kMagic[4] = {'A', 'S', 'z', 'f'};

// Reads little-endian integers and raw bytes from the package, failing like a short stream read.
class PackageCursor {
 public:
  explicit PackageCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::int32_t ReadInt32() {
    auto raw = ReadBytes(4);
    // raw[3] is widened before "<< 24" so that bit 31 is not shifted into a signed int. For
    // example, bytes 01 00 00 00 give 1, and FF FF FF FF give -1.
    std::uint32_t v = raw[0] | (raw[1] << 8) | (raw[2] << 16) | (std::uint32_t{raw[3]} << 24);
    return static_cast<std::int32_t>(v);
  }

  std::span<const std::uint8_t> ReadBytes(std::size_t count) {
    // A length beyond the end fails before anything is allocated for it.
    if (count > bytes_.size() - position_) ThrowStreamReadError();
    auto part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
  }

  std::size_t& position() { return position_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// The whole name is compared, so "options.dat" matches but a name with a folder in front does not.
bool IsOptionsName(std::u16string_view name) { return UpperCase(name) == u"OPTIONS.DAT"; }

// The last dot counts: "a.b.bmp" is a bitmap; a name without a dot is not.
bool HasBitmapExtension(std::u16string_view name) {
  auto dot = name.rfind(u'.');
  return dot != std::u16string_view::npos && UpperCase(name.substr(dot)) == u".BMP";
}

}  // namespace

void TacSkinConvertor::ClearPackage() {
  while (!Items.empty()) Items.pop_back();
  Options.reset();
  DetachSource();
}

const TacImageItem* TacSkinConvertor::FindMember(std::u16string_view name) const {
  // ItemCount comes from the package header and may exceed the members actually read (a package
  // with two "Options.dat" members), so the walk is also bounded by the items held.
  auto count = std::min<std::size_t>(Items.size(), static_cast<std::size_t>(std::max(ItemCount, 0)));
  for (std::size_t i = 0; i < count; ++i) {
    if (UpperCase(Items[i].Name) == name) return &Items[i];
  }
  return nullptr;
}

void TacSkinConvertor::LendSource(std::span<const std::uint8_t> bytes) {
  // The owned bytes are dropped so that the source refers only to the lent span.
  owned_source_ = {};
  source_ = bytes;
  has_source_ = true;
}

void TacSkinConvertor::OwnSource(std::vector<std::uint8_t> bytes) {
  owned_source_ = std::move(bytes);
  // The span is taken after the move so that it refers to the buffer now held in owned_source_.
  source_ = owned_source_;
  has_source_ = true;
}

void TacSkinConvertor::DetachSource() {
  source_ = {};
  has_source_ = false;
  owned_source_ = {};
}

void PackageReader(std::unique_ptr<TacSkinConvertor>& convertor, std::size_t chunk_size) {
  if (!convertor) return;
  PackageCursor cursor(convertor->Source());
  bool magic_ok = convertor->Source().size() >= 4 &&
                  std::memcmp(convertor->Source().data(), kMagic, 4) == 0;
  if (!magic_ok) {
    convertor->ClearPackage();
    convertor.reset();
    throw ESkinPackageError();
  }
  // Steps the cursor past the magic already checked above.
  cursor.ReadBytes(4);
  std::int32_t count = cursor.ReadInt32();
  // N - 1 without overflow: a count of -2^31 stays the smallest value.
  convertor->ItemCount = static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{count} - 1, INT32_MIN));
  SkinLoadPlace& place = CurrentSkinLoadPlace();
  std::int64_t room = kMaxInflatedPackage;  // what the members may still inflate to
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t name_length = cursor.ReadInt32();
    // A negative length is refused here, before the cast to size_t would turn it into a huge
    // count.
    if (name_length < 0) ThrowStreamReadError();
    auto raw_name = cursor.ReadBytes(static_cast<std::size_t>(name_length));
    std::u16string name = DecodeAnsiText(
        std::string_view(reinterpret_cast<const char*>(raw_name.data()), raw_name.size()));
    place.member = name;
    std::int32_t size = cursor.ReadInt32();
    // The announced size is checked against the remaining budget before anything is inflated.
    // Example: after a first member of 500 MiB, 12 MiB remain, and a member announcing 20 MiB is
    // refused.
    if (size > room) {
      throw ESkinPackageTooLarge(FormatText(u"The members of a skin package may hold %s MiB at most",
                                            {Utf8ToUtf16(std::to_string(kMaxInflatedPackage >> 20))}));
    }
    auto content = InflateMember(convertor->Source(), cursor.position(), size, chunk_size);
    // The budget shrinks by what was actually inflated, not by the announced size.
    room -= static_cast<std::int64_t>(content.size());
    // A later "Options.dat" replaces an earlier one and is never added to Items, so Items can hold
    // fewer entries than ItemCount.
    if (IsOptionsName(name)) {
      convertor->Options = std::make_unique<std::vector<std::uint8_t>>(std::move(content));
    } else {
      TacImageItem item;
      item.IsBitmap = HasBitmapExtension(name);
      item.Name = std::move(name);
      item.Data = std::move(content);
      convertor->Items.push_back(std::move(item));
    }
  }
  // Cleared only on success; after an error, member still names the member that failed.
  place.member.clear();
}

void LoadPackageFile(std::u16string_view file_name, std::unique_ptr<TacSkinConvertor>& convertor,
                     bool free_source) {
  // With no such file, the convertor is left exactly as it was.
  if (!SkinFileExists(file_name)) return;
  if (convertor) {
    convertor->ClearPackage();
  } else {
    convertor = std::make_unique<TacSkinConvertor>();
  }
  convertor->OwnSource(ReadSkinFile(file_name));
  try {
    PackageReader(convertor);
  } catch (...) {
    // PackageReader may already have reset the convertor on a bad magic, hence the null test
    // before detaching.
    if (free_source && convertor) convertor->DetachSource();
    throw;
  }
  if (free_source) convertor->DetachSource();
}

}  // namespace wt
