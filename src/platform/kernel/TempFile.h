#pragma once
// Temporary files beside the file they stand in for, with hidden names so a folder walk that
// runs at the same time skips them.

#include <sys/types.h>

#include <string>

#include "platform/kernel/FileHandle.h"

namespace wt {

// The folder part of a native path, without the trailing "/" ("." for a bare name, "/" for "/x").
std::string NativeDirectoryOf(const std::string& path);

// Creates a new, empty file in `dir` with a unique name; errno on failure.
int CreateTempFileIn(const std::string& dir, mode_t mode, FileHandle* out, std::string* path);

// The folder for temporary files of last resort ($TMPDIR, else /tmp).
std::string SystemTempDirectory();

// Removes a temporary file, ignoring errors (it may already be gone).
void RemoveQuietly(const std::string& path);

}  // namespace wt
