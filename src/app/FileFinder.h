#pragma once
// TFileFinder walks a folder tree depth-first and reports every entry whose name passes its
// name test. Between entries it pumps the message queue (through a hook for now) and shows the
// folder being walked in up to two labels.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/kernel/DirectoryListing.h"

namespace wt {

// One directory entry as the finder reports it.
struct TSearchRec {
  int32_t Time = 0;   // last write, local time as packed DOS date and time
  int64_t Size = 0;   // bytes
  int32_t Attr = 0;   // FILE_ATTRIBUTE_* bits
  std::u16string Name;
  FindData FindInfo;  // the listing's own record
};

class TFileFinder;

// A label the finder can write the current folder into.
class IStatusCaption {
 public:
  virtual ~IStatusCaption() = default;
  virtual void SetCaption(const std::u16string& caption) = 0;
};

using TNotifyEvent = std::function<void(TFileFinder* sender)>;
// `stop` enters holding the finder's current stop flag; set it to true to end the walk.
using TFileFoundEvent =
    std::function<void(TFileFinder* sender, const std::u16string& directory, TSearchRec search_rec, bool& stop)>;

class TFileFinder {
 public:
  TFileFinder();
  ~TFileFinder();
  TFileFinder(const TFileFinder&) = delete;
  TFileFinder& operator=(const TFileFinder&) = delete;

  // Clears Stopped and walks Root; every event is called from inside.
  void Start();
  // Ends a running walk before its next entry (meant for code running in the message pump).
  void Stop() { stopped_ = true; }

  int32_t FileAttr() const { return file_attr_; }
  void SetFileAttr(int32_t v) { file_attr_ = v; }
  const std::u16string& Root() const { return root_; }
  void SetRoot(std::u16string v) { root_ = std::move(v); }
  bool Stopped() const { return stopped_; }
  bool FuzzySearch() const { return fuzzy_search_; }
  void SetFuzzySearch(bool v) { fuzzy_search_ = v; }
  bool SubFolders() const { return sub_folders_; }
  void SetSubFolders(bool v) { sub_folders_ = v; }
  bool ProcessMessages() const { return process_messages_; }
  void SetProcessMessages(bool v) { process_messages_ = v; }
  const std::u16string& Filename() const { return filename_; }
  void SetFilename(std::u16string v) { filename_ = std::move(v); }
  bool IgnoreCase() const { return ignore_case_; }
  void SetIgnoreCase(bool v) { ignore_case_ = v; }
  IStatusCaption* StatusLabel() const { return status_label_; }
  void SetStatusLabel(IStatusCaption* v) { status_label_ = v; }
  IStatusCaption* SStatusLabel() const { return s_status_label_; }
  void SetSStatusLabel(IStatusCaption* v) { s_status_label_ = v; }

  TFileFoundEvent OnFileFound;
  TNotifyEvent OnStop;
  TNotifyEvent OnEnd;
  // Handles all queued messages and returns; called after every entry when ProcessMessages is on.
  std::function<void()> MessagePump;

 private:
  void Search(const std::u16string& directory, int level);
  bool NamePasses(const std::u16string& name) const;

  int32_t file_attr_ = 511;
  std::u16string root_ = u"/";
  bool stopped_ = false;
  bool fuzzy_search_ = false;
  bool sub_folders_ = true;
  bool process_messages_ = true;
  std::u16string filename_;
  bool ignore_case_ = true;
  IStatusCaption* status_label_ = nullptr;
  IStatusCaption* s_status_label_ = nullptr;
};

}  // namespace wt
