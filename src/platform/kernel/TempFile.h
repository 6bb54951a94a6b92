#pragma once
// Temporary files beside the file they stand in for, with hidden names so a folder walk that
// runs at the same time skips them.
//
// Every temporary file of the program is named ".wendtext-PID-N.tmp" (".lnk" for a second name
// given to a file on its way to becoming a backup) and is locked (FileHandle::TryLock) by the run
// that made it for as long as that run needs it (CreateTempFileIn says how a file just named is
// kept from the cleaners). So a file of that name that nobody holds locked was left by a run that
// was killed, and the next run in that folder removes it (StaleFiles.h).

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/kernel/FileHandle.h"

namespace wt {

// The start of the name of every file the program leaves in a folder while it works there.
inline constexpr std::string_view kWorkFilePrefix = ".wendtext-";

// The folder part of a native path, without the trailing "/" ("." for a bare name, "/" for "/x").
std::string NativeDirectoryOf(const std::string& path);
// The last component of a native path.
std::string NativeNameOf(const std::string& path);

// Creates a new, empty file in `dir` with a unique name, open for reading and writing and locked;
// errno on failure. `status`, when given, receives the new file's status.
int CreateTempFileIn(const std::string& dir, mode_t mode, FileHandle* out, std::string* path,
                     struct stat* status = nullptr);

// A new unique name for a temporary file in `dir` with the given suffix (".lnk"); nothing is
// created.
std::string TempNameIn(const std::string& dir, std::string_view suffix);

// The folder for temporary files of last resort ($TMPDIR, else /tmp).
std::string SystemTempDirectory();

// Removes a temporary file, ignoring errors (it may already be gone).
void RemoveQuietly(const std::string& path);

}  // namespace wt
