#pragma once
// Skin packages (".asz"): the magic "ASzf", a member count N, then N members, each a name length
// L, L name bytes in the ANSI code page, the inflated size S and one zlib stream that inflates to
// S bytes. All integers are signed 32-bit little-endian; no compressed length is stored, so the
// next member starts right after the previous stream's Adler-32 trailer.
//
//   "ASzf" | N | L name S zlib... | L name S zlib... | ...
//
// `TacSkinConvertor` unpacks a whole package into memory: the member "Options.dat" (any letter
// case) becomes `Options`, every other member a `TacImageItem`.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

struct TacImageItem {
  std::u16string Name;  // as stored (decoded from the ANSI code page)
  bool IsBitmap = false;  // the name's extension, upper-cased, is ".BMP"
  std::vector<std::uint8_t> Data;  // the inflated content
};
using TacImageItems = std::vector<TacImageItem>;

class TacSkinConvertor {
 public:
  TacSkinConvertor() = default;
  ~TacSkinConvertor() { ClearPackage(); }
  TacSkinConvertor(const TacSkinConvertor&) = delete;
  TacSkinConvertor& operator=(const TacSkinConvertor&) = delete;

  // Frees the items (last to first), `Options` and the source.
  void ClearPackage();

  // The first of the first `ItemCount` items whose name, upper-cased, equals `name` exactly as the
  // options write it ("MASTER.BMP" finds "Master.bmp"; "Master.bmp" finds nothing); none if absent.
  const TacImageItem* FindMember(std::u16string_view name) const;

  // Lends bytes to read from; the caller keeps them alive until `DetachSource`.
  void LendSource(std::span<const std::uint8_t> bytes);
  // Takes ownership of bytes to read from (a package read from a file).
  void OwnSource(std::vector<std::uint8_t> bytes);
  void DetachSource();
  std::span<const std::uint8_t> Source() const { return source_; }
  bool HasSource() const { return has_source_; }

  std::int32_t ItemCount = 0;  // N - 1: the image members of a well-formed package
  TacImageItems Items;
  std::unique_ptr<std::vector<std::uint8_t>> Options;  // the inflated "Options.dat", or none

 private:
  std::vector<std::uint8_t> owned_source_;
  std::span<const std::uint8_t> source_;
  bool has_source_ = false;
};

// The most that all members of one package may inflate to, as much as a package file may hold:
// a member that announces more is refused before anything is inflated, so memory stays bounded.
inline constexpr std::int64_t kMaxInflatedPackage = std::int64_t{512} << 20;

// Parses the package of `convertor`'s source from its first byte. A bad magic frees the convertor,
// clears the caller's reference and raises "Loaded data is not a packed Tormel file"; a truncated
// package raises "Stream read error", a corrupt stream zlib's message, members larger than
// kMaxInflatedPackage together ESkinPackageTooLarge. Members read before an
// error stay in the convertor. `chunk_size` is how much input the inflater takes at a time.
void PackageReader(std::unique_ptr<TacSkinConvertor>& convertor,
                   std::size_t chunk_size = 131072);

// Does nothing when no file `file_name` exists. Otherwise clears `convertor` (or creates one),
// reads the whole file as its source, runs PackageReader and, when `free_source` is set, drops the
// source afterwards (also when reading fails).
void LoadPackageFile(std::u16string_view file_name, std::unique_ptr<TacSkinConvertor>& convertor,
                     bool free_source);

}  // namespace wt
