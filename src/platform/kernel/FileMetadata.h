#pragma once
// Carrying a file's metadata over to the new file that takes its place (or to a copy of it):
// owner, group, permission bits and every extended attribute (ACLs, user.*, security.* and
// trusted.* where the system lets us read and set them).

#include <sys/stat.h>

#include <string>

namespace wt {

// Gives the open file `fd` the owner and group of `original` as far as the caller may, then
// exactly its permission bits; the set-user-id and set-group-id bits are dropped when the owner
// or the group could not be carried, so a copy never runs with rights its bytes' owner did not
// grant. Changes are made only where needed. Returns 0 or the errno of a failed chmod.
// `current`, when the caller knows it, is the status of `fd` as it is now (saves asking).
int CarryOwnerAndMode(int fd, const struct stat& original, const struct stat* current = nullptr);

// Copies every extended attribute of the open file `from` to the open file `to` (an attribute
// `to` already holds with the same value is left alone). Returns 0, or the errno of the first
// attribute that could not be carried, whose name goes to `failed_name`.
int CopyExtendedAttributes(int from, int to, std::string* failed_name);

}  // namespace wt
