#pragma once
// TThread: a worker thread with a synchronised call onto the user-interface thread.
//
// The work is either a function given to the constructor or an override of Execute(). The thread
// starts with Start(), never from the constructor (a derived class is not complete yet). A class
// that overrides Execute() must stop the thread in its own destructor (TerminateAndWait()),
// because its members are gone by the time ~TThread runs; ~TThread does the same as a last resort.
//
// Synchronize(f) runs f on the user-interface thread and waits for it; an error raised by f is
// raised again in the worker. The user-interface thread runs queued calls in CheckSynchronize(),
// which the application's message loop calls whenever the wake-up hook tells it to.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "framework/Event.h"

namespace wt {

enum TThreadPriority : std::uint8_t { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

class TThread : public TObject {
 public:
  TThread();
  explicit TThread(std::function<void(TThread&)> body);
  ~TThread() override;

  void Start();  // EThread when already started
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  bool Started() const { return started_; }
  bool Finished() const { return finished_; }
  // Waits for the end of Execute. On the user-interface thread queued synchronised calls keep
  // running meanwhile, so a worker waiting in Synchronize cannot deadlock the wait.
  int WaitFor();
  void TerminateAndWait();

  TThreadPriority Priority() const { return priority_; }
  void SetPriority(TThreadPriority p) { priority_ = p; }  // a hint only on this platform
  int ReturnValue() const { return return_value_; }

  // Runs on the user-interface thread after Execute has ended (through the queue).
  TNotifyEvent OnTerminate;

  // Runs f on the user-interface thread: directly when called there, otherwise through the queue.
  static void Synchronize(const std::function<void()>& f);
  // Runs f on the user-interface thread later, without waiting.
  static void Queue(std::function<void()> f);

 protected:
  virtual void Execute();
  void SetReturnValue(int value) { return_value_ = value; }

 private:
  void Run();

  std::function<void(TThread&)> body_;
  std::thread thread_;
  std::atomic<bool> terminated_{false};
  std::atomic<bool> started_{false};
  std::atomic<bool> finished_{false};
  std::atomic<int> return_value_{0};
  TThreadPriority priority_ = tpNormal;
  bool in_destructor_ = false;  // user-interface thread only
  std::shared_ptr<const bool> alive_;
};

// The user-interface thread: the thread that started the program, or the one that called
// SetMainThread (the application does when it is initialised).
bool IsMainThread();
void SetMainThread();

// Runs the synchronised calls queued so far; true when any ran. User-interface thread only.
bool CheckSynchronize();
// Called (from any thread) when a call has been queued, to wake a message loop that waits.
void SetSynchronizeWakeUp(std::function<void()> wake);
// Waits up to `milliseconds` for a queued call; for loops without a window system.
bool WaitForSynchronize(int milliseconds);

}  // namespace wt
