#pragma once
// Test support: small X clients of our own that talk to the program under test from another
// thread (each with its own connection), so the program's loop can run meanwhile: a drag
// source for XDnD drops, a clipboard reader and a clipboard owner.

#include <atomic>
#include <optional>
#include <string>
#include <thread>

namespace wt::test {

struct DragOutcome {
  bool targetFound = false;  // a window with XdndAware was at the point
  bool status = false;       // the target answered a position
  bool accepted = false;     // ... and would take the drop
  bool finished = false;     // XdndFinished arrived after the drop
  bool success = false;      // ... reporting success
  bool dataRequested = false;
};

// Drags `uriList` ("text/uri-list" data) to a screen point and drops it there.
class DragSource {
 public:
  DragSource(std::string display, std::string uriList, int x, int y);
  ~DragSource();
  bool Done() const { return done_; }
  DragOutcome Outcome();  // waits for the thread

 private:
  void Run();
  std::string display_, data_;
  int x_, y_;
  DragOutcome outcome_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Asks the owner of a selection (CLIPBOARD unless said) for `target` (e.g. "UTF8_STRING") in a
// thread.
class ClipboardReader {
 public:
  ClipboardReader(std::string display, std::string target, std::string selection = "CLIPBOARD");
  ~ClipboardReader();
  bool Done() const { return done_; }
  std::optional<std::string> Result();  // waits for the thread

 private:
  void Run();
  std::string display_, target_, selection_;
  std::optional<std::string> result_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// Owns a selection (CLIPBOARD unless said) with UTF-8 text and answers requests until destroyed.
class ClipboardOwner {
 public:
  ClipboardOwner(std::string display, std::string utf8, std::string selection = "CLIPBOARD");
  ~ClipboardOwner();
  bool Ready() const { return ready_; }
  int Answered() const { return answered_; }

 private:
  void Run();
  std::string display_, text_, selection_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> stop_{false};
  std::atomic<int> answered_{0};
  std::thread thread_;
};

}  // namespace wt::test
