#pragma once
// Closes file descriptors on background threads.
//
// When a file is replaced by rename, its old content is freed once the last descriptor of the
// old file is closed. On file systems mounted with online discard that release waits for the
// device to trim every freed block, which takes longer than converting a small file. Holding the
// old file open across the rename and closing it here moves that wait off the conversion's path;
// nothing about the result depends on when the old blocks are released.
//
// A process forked from one whose closer threads run inherits the closer's state but none of
// its threads (and perhaps a lock one of them held at that moment): there, Close closes at once
// and Drain returns, without touching that state.

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/kernel/FileHandle.h"

namespace wt {

class BackgroundCloser {
 public:
  // The process's closer; its threads start on first use and are joined at exit.
  static BackgroundCloser& Instance();
  // Off: every closer closes at once on the caller's thread. A process that forks and keeps
  // running its own code in the child (a test that kills a converting child) turns it off before
  // its first conversion: a closer thread busy in the allocator at the moment of the fork would
  // leave the allocator's lock held in the child forever.
  static void SetEnabled(bool enabled);

  // `batch`: how many descriptors a thread closes per wake-up (waking a thread per descriptor
  // would cost about as much as the close); fewer are closed after a short wait.
  BackgroundCloser(unsigned threads, size_t max_pending, size_t batch);
  ~BackgroundCloser();  // closes whatever is still pending
  BackgroundCloser(const BackgroundCloser&) = delete;
  BackgroundCloser& operator=(const BackgroundCloser&) = delete;

  // Takes the descriptor over. Waits while too many are pending, so open descriptors stay
  // bounded however fast files are handed in.
  void Close(FileHandle handle);
  // Returns once every descriptor handed in so far is closed.
  void Drain();

 private:
  void Loop();
  // True in a process forked after this closer's threads started in its parent.
  bool InForkedChild() const;

  unsigned thread_count_;
  size_t max_pending_;
  size_t batch_;
  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable progress_;
  std::vector<int> pending_;
  size_t closing_now_ = 0;
  size_t waiting_for_progress_ = 0;
  size_t draining_ = 0;  // callers waiting in Drain
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  std::atomic<pid_t> threads_owner_{0};  // the process whose threads these are
};

}  // namespace wt
