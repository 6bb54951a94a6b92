#pragma once
// Copying a file the way the converter's ".bak" copy needs it.

#include <string>
#include <string_view>

namespace wt {

// Copies the bytes of `from` to `to`, replacing `to` unless `fail_if_exists`. The copy keeps the
// source's owner and group (as far as the caller may set them; set-id bits are dropped where
// they could not be), permission bits, extended attributes and modification time. The new bytes are written beside `to` first,
// so an existing `to` is never left half-written. Returns 0 or an errno value.
int CopyFileNative(const std::string& from, const std::string& to, bool fail_if_exists);

// The same for UTF-16 paths; true on success.
bool CopyFile(std::u16string_view from, std::u16string_view to, bool fail_if_exists);

}  // namespace wt
