// Xvfb, xcompmgr and helper programs for the X11 tests.

#include "platform/x11/XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <X11/Xlib.h>

namespace wt::test {

namespace {

// Uses the steady clock, so deadlines are not moved by wall-clock changes.
std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The parent gets the child's pid (or -1 if fork failed). The child branch never returns: it
// either execs or exits with 127.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, int keepFd) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  // Child: dies with the test program, talks to our server only.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // An empty display leaves the inherited DISPLAY untouched; this path is used for starting Xvfb
  // itself.
  if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
  // Standard input and output go to /dev/null. Standard error does too, unless WT_X11_TEST_VERBOSE
  // is set.
  int devnull = open("/dev/null", O_RDWR);
  if (devnull >= 0) {
    dup2(devnull, STDIN_FILENO);
    dup2(devnull, STDOUT_FILENO);
    if (!std::getenv("WT_X11_TEST_VERBOSE")) dup2(devnull, STDERR_FILENO);
  }
  // Descriptors 3 to 1023 are closed, so no child keeps copies of the test program's pipes or
  // sockets; keepFd survives so Xvfb can write its display number.
  for (int fd = 3; fd < 1024; ++fd) {
    if (fd != keepFd) close(fd);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // execvp searches PATH. Exit status 127 marks a failed exec and shows up in ExitStatus().
  execvp(args[0], args.data());
  _exit(127);
}

// Whether a compositing manager owns the selection of screen 0.
bool CompositorRunning(const std::string& display) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  bool owned = XGetSelectionOwner(d, XInternAtom(d, "_NET_WM_CM_S0", False)) != 0;
  XCloseDisplay(d);
  return owned;
}

// Whether a window manager has put its check window on the root window.
bool WindowManagerRunning(const std::string& display) {
  ::Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool running = XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), 0, 1,
                                    False, AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
                 data && items == 1;
  if (data) XFree(data);
  XCloseDisplay(d);
  return running;
}

}  // namespace

// Splits PATH on ':' and tests each entry for an executable file, e.g. "/a:/b" checks "/a/name"
// and then "/b/name". Using `<=` makes the last entry checked too. An unset PATH falls back to
// /usr/bin:/bin.
bool ProgramAvailable(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

Child::Child(const std::vector<std::string>& argv, const std::string& display, int keepFd)
    : pid_(Spawn(argv, display, keepFd)) {}

Child::~Child() { Stop(); }

// The source's pid is cleared, so its destructor does not stop the process that now belongs here.
Child::Child(Child&& other) noexcept : pid_(other.pid_), status_(other.status_) { other.pid_ = -1; }

// The current process is stopped first, so replacing a Child ends the old program instead of
// leaving it running.
Child& Child::operator=(Child&& other) noexcept {
  if (this != &other) {
    Stop();
    pid_ = other.pid_;
    status_ = other.status_;
    other.pid_ = -1;
  }
  return *this;
}

// A pid of 0 or less counts as finished: the program was never started or was already reaped. The
// status is the exit code or 128 plus the signal, e.g. 137 for SIGKILL (9). Reaping clears pid_.
bool Child::Finished() {
  if (pid_ <= 0) return true;
  int status = 0;
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == pid_) {
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    return true;
  }
  return false;
}

// Sends SIGTERM and polls every 10 ms for up to a second. It then sends SIGKILL and waits without
// a time limit, so no zombie is left behind.
void Child::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  for (int i = 0; i < 100; ++i) {  // up to a second
    if (Finished()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

XServer::XServer() {
  if (!ProgramAvailable("Xvfb")) {
    error_ = "Xvfb is not installed";
    return;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    error_ = "no pipe";
    return;
  }
  // -displayfd: the server picks a free display number and writes it when it is ready.
  std::vector<std::string> argv = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                   "-nolisten", "tcp", "-noreset", "-br", "+extension", "RANDR"};
  // The pipe's write end is the descriptor kept open for Xvfb's -displayfd output.
  Child server(argv, "", fds[1]);
  // The parent closes its own write end, so a read returns 0 once Xvfb is gone and the loop stops.
  close(fds[1]);
  std::string number;
  const std::int64_t deadline = NowMs() + 10000;
  // The loop stops on a newline, end of file, Xvfb exiting, or 10 seconds without output.
  while (NowMs() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[32];
      ssize_t n = read(fds[0], buf, sizeof(buf));
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
      if (number.find('\n') != std::string::npos) break;
    }
    if (server.Finished()) break;
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    error_ = "Xvfb did not start";
    return;
  }
  display_ = ":" + number;
  // The server is adopted only on success. On the early returns, `server`'s destructor stops Xvfb.
  xvfb_ = std::move(server);
}

// The window manager and compositor stop before the server they are connected to.
XServer::~XServer() {
  windowManager_.Stop();
  compositor_.Stop();
  xvfb_.Stop();
}

bool XServer::StartCompositor() {
  if (!Ok() || !ProgramAvailable("xcompmgr")) return false;
  std::vector<std::string> argv{"xcompmgr"};
  // The extra flags are passed as a single argument.
  if (const char* extra = std::getenv("WT_X11_COMPOSITOR_FLAGS")) argv.push_back(extra);
  // The move assignment stops any compositor started earlier.
  compositor_ = Child(argv, display_);
  const std::int64_t deadline = NowMs() + 5000;
  // Polls every 20 ms and gives up early if xcompmgr exits before owning the selection.
  while (NowMs() < deadline) {
    if (CompositorRunning(display_)) return true;
    if (compositor_.Finished()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool XServer::StartWindowManager() {
  if (!Ok() || !ProgramAvailable("openbox")) return false;
  windowManager_ = Child({"openbox", "--sm-disable"}, display_);
  const std::int64_t deadline = NowMs() + 10000;
  while (NowMs() < deadline) {
    if (WindowManagerRunning(display_)) return true;
    if (windowManager_.Finished()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Waits up to 3 seconds for the selection to be released after the process ends.
void XServer::StopCompositor() {
  compositor_.Stop();
  const std::int64_t deadline = NowMs() + 3000;
  while (NowMs() < deadline && CompositorRunning(display_)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// On timeout, `c`'s destructor stops the helper before false is returned.
bool XServer::Run(const std::vector<std::string>& argv, int timeoutMs) const {
  Child c(argv, display_);
  const std::int64_t deadline = NowMs() + timeoutMs;
  while (NowMs() < deadline) {
    if (c.Finished()) return c.ExitStatus() == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

std::uint32_t RgbAt(const PixelBitmap& image, int x, int y) {
  // Points outside the image give 0xFFFFFFFF, which no 24-bit colour equals and which Near always
  // rejects.
  if (!image.Contains(x, y)) return 0xFFFFFFFFu;
  return image.Row32(y)[x] & 0x00FFFFFFu;
}

bool Near(std::uint32_t rgb, std::uint32_t expected, int tolerance) {
  // Each of the three low bytes is compared, e.g. 0x102030 against 0x142030 differs by 4 in the
  // top byte and passes with the default tolerance 8.
  for (int shift = 0; shift < 24; shift += 8) {
    int a = static_cast<int>((rgb >> shift) & 0xFF), b = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  // A value above 24 bits, such as the out-of-range result of RgbAt, is never near any colour.
  return rgb <= 0xFFFFFF;
}

}  // namespace wt::test
