#pragma once
// TFileFinder walks a folder tree depth-first and reports every entry whose name passes its
// name test. It is a component of the framework: owned by its form, it shows the folder being
// walked in up to two labels (references that clear themselves when a label is freed) and keeps
// the window responsive by handling the queued messages after every entry
// (Application->ProcessMessages()), so that handlers may run nested inside a walk.

#include <cstdint>
#include <functional>
#include <string>

#include "framework/Component.h"
#include "framework/Control.h"
#include "framework/Event.h"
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

// `Stop` enters holding the finder's current stop flag; set it to true to end the walk.
using TFileFoundEvent = Event<TFileFinder*, const std::u16string& /*Directory*/, TSearchRec /*SearchRec*/, bool& /*Stop*/>;

class TFileFinder : public TComponent {
 public:
  explicit TFileFinder(TComponent* owner = nullptr);
  ~TFileFinder() override;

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
  // The labels are not owned. Any control will do (its caption is set); the skinned label takes
  // SStatusLabel once it exists, the framework's label StatusLabel.
  TControl* StatusLabel() const { return status_label_.Get(); }
  void SetStatusLabel(TControl* v) { status_label_ = v; }
  TControl* SStatusLabel() const { return s_status_label_.Get(); }
  void SetSStatusLabel(TControl* v) { s_status_label_ = v; }

  TFileFoundEvent OnFileFound;
  TNotifyEvent OnStop;
  TNotifyEvent OnEnd;
  // The pump run after every entry while ProcessMessages is on; unset, it is the application's
  // (Application->ProcessMessages()). Code without windows (the command line) puts its own
  // per-entry work here and so never touches the window system.
  std::function<void()> MessagePump;
  // Told about every folder of the walk that cannot be listed (permission denied, a path too
  // long, ...), with the errno; unset, such a folder simply yields no entries. The command line
  // reports them; the window keeps the walk's quiet way.
  std::function<void(const std::u16string& directory, int error)> ListingFailed;

 private:
  void Search(const std::u16string& directory, int level);
  bool NamePasses(const std::u16string& name) const;
  void Pump();

  int32_t file_attr_ = 511;
  std::u16string root_ = u"/";
  bool stopped_ = false;
  bool fuzzy_search_ = false;
  bool sub_folders_ = true;
  bool process_messages_ = true;
  std::u16string filename_;
  bool ignore_case_ = true;
  ComponentRef<TControl> status_label_{this};
  ComponentRef<TControl> s_status_label_{this};
};

}  // namespace wt
