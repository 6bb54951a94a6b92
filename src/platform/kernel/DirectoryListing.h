#pragma once
// Listing a directory the way the finder expects it: "." and ".." first, then the other names in
// the order of their upper-cased UTF-16 code units (the order users know from NTFS volumes), so
// that walks are deterministic.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

struct FindData {
  std::u16string name;
  uint32_t attributes = 0;    // FILE_ATTRIBUTE_* bits (see FileAttributes.h)
  uint64_t size = 0;          // bytes
  int64_t last_write_unix = 0;  // seconds since 1970, UTC
  int32_t last_write_dos = 0;   // local time, packed DOS date (high word) and time (low word)
};

// One open listing. `Open` takes a directory path followed by a name pattern, as in
// "/data/*.*": "*" is any run, "?" one character, compared without regard to case; a pattern
// ending in ".*" also takes names without a full stop, so "*.*" lists everything.
class DirectoryListing {
 public:
  // Returns false (with *error set to an errno value) when the directory cannot be listed or
  // nothing matches (ENOENT).
  bool Open(std::u16string_view path_and_pattern, int* error = nullptr);
  // The next entry, or false at the end.
  bool Next(FindData* out);
  void Close();

 private:
  std::vector<FindData> entries_;
  size_t next_ = 0;
};

// The pattern test of the listing (exposed for tests).
bool ListingPatternMatches(std::u16string_view name, std::u16string_view pattern);

// Packs a time as a DOS date and time in local time (two-second resolution).
int32_t PackDosDateTime(int64_t unix_seconds);

}  // namespace wt
