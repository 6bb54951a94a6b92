/*
 * Walks folders depth-first: each folder's entries are reported through OnFileFound while its
 * subfolder paths are gathered, and those are walked only after its listing is closed. The stop
 * flag travels between the walk and the handler by reference, and labels and pump run after every
 * entry, so handlers may run nested. OnStop and OnEnd fire from inside the recursion.
 */
#include "convert/FileFinder.h"

#include <cerrno>
#include <vector>

#include "convert/ExtensionAllowed.h"
#include "convert/StrUtils2.h"
#include "framework/CustomForm.h"
#include "framework/Application.h"  // after CustomForm.h: it needs the complete form class
#include "platform/kernel/FileAttributes.h"

namespace wt {

TFileFinder::TFileFinder(TComponent* owner) : TComponent(owner) {}

TFileFinder::~TFileFinder() {
  status_label_ = nullptr;
  s_status_label_ = nullptr;
}

void TFileFinder::Pump() {
  if (MessagePump)
    MessagePump();
  else
    Application->ProcessMessages();
}

void TFileFinder::Start() {
  stopped_ = false;
  // A copy: a nested walk may change Root while this one still uses its top folder.
  const std::u16string root = root_;
  Search(root, 1);
}

bool TFileFinder::NamePasses(const std::u16string& name) const {
  // Without fuzzy search the whole name must equal Filename, folded for ASCII letters only when
  // IgnoreCase is on.
  if (fuzzy_search_) return WildcardMatch(name, filename_, ignore_case_);
  if (ignore_case_) return AsciiLowerCase(name) == AsciiLowerCase(filename_);
  return name == filename_;
}

void TFileFinder::Search(const std::u16string& directory, int level) {
  // Starts as the finder's stop state, so a walk already stopped reports no entry.
  bool local_stop = stopped_;
  std::vector<std::u16string> sub_directories;
  // Entries with these attributes are listed only when FileAttr asks for them.
  const uint32_t skipped = (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY) &
                           ~static_cast<uint32_t>(file_attr_);
  DirectoryListing listing;
  FindData entry;
  int list_error = 0;
  // Directory must end in "/", since "*.*" is appended directly; ENOENT is never passed to
  // ListingFailed.
  bool have = listing.Open(directory + u"*.*", &list_error) && listing.Next(&entry);
  if (!have && list_error != 0 && list_error != ENOENT && ListingFailed) ListingFailed(directory, list_error);
  auto next = [&] {
    while (listing.Next(&entry)) {
      if ((entry.attributes & skipped) == 0) return true;
    }
    return false;
  };
  if (have && (entry.attributes & skipped) != 0) have = next();

  while (have && !stopped_ && !local_stop) {
    // Folders starting with "." (".", "..", ".git") are never entered, nor links to folders.
    if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) && !entry.name.starts_with(u".") &&
        !(entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      sub_directories.push_back(directory + entry.name);
    }
    if (!filename_.empty() && NamePasses(entry.name) && OnFileFound.Assigned()) {
      TSearchRec rec;
      rec.Time = entry.last_write_dos;
      rec.Size = static_cast<int64_t>(entry.size);
      rec.Attr = static_cast<int32_t>(entry.attributes);
      rec.Name = entry.name;
      rec.FindInfo = entry;
      OnFileFound(this, directory, std::move(rec), local_stop);
    }
    // Puts the handler's Stop answer into Stopped, which the loop tests.
    stopped_ = local_stop;
    have = next();
    if (TControl* label = status_label_.Get()) label->SetCaption(directory);
    if (TControl* label = s_status_label_.Get()) label->SetCaption(directory);
    if (process_messages_) Pump();
  }
  listing.Close();

  if (sub_folders_ && !stopped_ && !local_stop) {
    // Level 2 marks nested calls, so OnEnd fires only where level is 1, at the end of the top
    // call.
    for (const auto& path : sub_directories) Search(path + u"/", 2);
  }
  // Compares with the current Root, which a nested walk may have changed.
  if (directory == root_) OnStop(this);
  if (level == 1) OnEnd(this);
}

}  // namespace wt
