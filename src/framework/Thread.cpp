#include "framework/Thread.h"

#include <chrono>
#include <deque>
#include <exception>

#include "framework/Exceptions.h"

namespace wt {

namespace {

struct SyncCall {
  std::function<void()> f;
  bool wait = false;            // a Synchronize (someone waits) or a Queue (nobody waits)
  bool done = false;
  std::exception_ptr error;
};

struct SyncQueue {
  std::mutex mutex;
  std::condition_variable changed;  // a call was queued, ran, or a thread finished
  std::deque<std::shared_ptr<SyncCall>> calls;
  std::function<void()> wake;
  std::thread::id main_thread = std::this_thread::get_id();
};

SyncQueue& Sync() {
  static SyncQueue queue;
  return queue;
}

// Make sure the queue (and with it the main thread's id) exists before any worker starts.
[[maybe_unused]] const bool queue_ready = (Sync(), true);

void Enqueue(const std::shared_ptr<SyncCall>& call) {
  std::function<void()> wake;
  {
    std::lock_guard lock(Sync().mutex);
    Sync().calls.push_back(call);
    wake = Sync().wake;
  }
  Sync().changed.notify_all();
  if (wake) wake();
}

}  // namespace

bool IsMainThread() {
  std::lock_guard lock(Sync().mutex);
  return std::this_thread::get_id() == Sync().main_thread;
}

void SetMainThread() {
  std::lock_guard lock(Sync().mutex);
  Sync().main_thread = std::this_thread::get_id();
}

void SetSynchronizeWakeUp(std::function<void()> wake) {
  std::lock_guard lock(Sync().mutex);
  Sync().wake = std::move(wake);
}

bool CheckSynchronize() {
  if (!IsMainThread()) return false;
  std::deque<std::shared_ptr<SyncCall>> calls;
  {
    std::lock_guard lock(Sync().mutex);
    calls.swap(Sync().calls);
  }
  for (auto& call : calls) {
    try {
      call->f();
    } catch (...) {
      // A queued call nobody waits for has nobody to raise to; the loop goes on.
      if (call->wait) call->error = std::current_exception();
    }
    {
      std::lock_guard lock(Sync().mutex);
      call->done = true;
    }
    Sync().changed.notify_all();
  }
  return !calls.empty();
}

bool WaitForSynchronize(int milliseconds) {
  std::unique_lock lock(Sync().mutex);
  return Sync().changed.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                 [] { return !Sync().calls.empty(); });
}

void TThread::Synchronize(const std::function<void()>& f) {
  if (!f) return;
  if (IsMainThread()) {
    f();
    return;
  }
  auto call = std::make_shared<SyncCall>();
  call->f = f;
  call->wait = true;
  Enqueue(call);
  std::unique_lock lock(Sync().mutex);
  Sync().changed.wait(lock, [&] { return call->done; });
  if (call->error) std::rethrow_exception(call->error);
}

void TThread::Queue(std::function<void()> f) {
  if (!f) return;
  auto call = std::make_shared<SyncCall>();
  call->f = std::move(f);
  Enqueue(call);
}

TThread::TThread() : alive_(LifeFlag()) {}

TThread::TThread(std::function<void(TThread&)> body) : body_(std::move(body)), alive_(LifeFlag()) {}

TThread::~TThread() {
  // OnTerminate must not run for an object that is half gone.
  in_destructor_ = true;
  TerminateAndWait();
}

void TThread::Start() {
  if (started_.exchange(true)) throw EThread(u"Cannot call Start on a running or suspended thread");
  thread_ = std::thread([this] { Run(); });
}

void TThread::Execute() {
  if (body_) body_(*this);
}

void TThread::Run() {
  try {
    Execute();
  } catch (...) {
    // An error that leaves Execute ends the thread; there is nobody to show it to here.
  }
  // OnTerminate is read on the user-interface thread only, where it is also assigned.
  std::shared_ptr<const bool> alive = alive_;
  Queue([this, alive] {
    if (*alive && !in_destructor_) OnTerminate(this);
  });
  {
    std::lock_guard lock(Sync().mutex);
    finished_ = true;
  }
  Sync().changed.notify_all();
}

int TThread::WaitFor() {
  if (!started_) return return_value_;
  if (IsMainThread()) {
    for (;;) {
      CheckSynchronize();
      std::unique_lock lock(Sync().mutex);
      if (finished_) break;
      Sync().changed.wait_for(lock, std::chrono::milliseconds(50),
                              [&] { return finished_ || !Sync().calls.empty(); });
    }
  }
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  return return_value_;
}

void TThread::TerminateAndWait() {
  Terminate();
  WaitFor();
}

}  // namespace wt
