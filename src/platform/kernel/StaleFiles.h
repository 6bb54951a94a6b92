#pragma once
// Cleaning up after runs that were killed: the work files they left in a folder (see TempFile.h
// and RewriteJournal.h) are recognised by name and by nobody holding their lock. Temporary files
// are removed; an interrupted in-place rewrite is undone from its journal.

#include <sys/stat.h>

#include <string>
#include <vector>

namespace wt {

struct StaleFileNote {
  enum class Kind { Restored, Kept };
  Kind kind;
  std::string file;     // the file a journal belonged to
  std::string journal;  // Kept: where its old bytes still are
  int error = 0;        // Kept: why they could not be put back
};

// Removes the stale temporary files in the folder `dir` and recovers its stale journals, noting
// each recovery in `notes`. Files that a running conversion holds are left alone.
void SweepStaleFiles(const std::string& dir, std::vector<StaleFileNote>* notes);

// Recovers the journal of one file (status `st`) kept in `dir`, if there is one.
void RecoverJournalOf(const std::string& dir, const struct stat& st, std::vector<StaleFileNote>* notes);

}  // namespace wt
