#pragma once
// Test support: an Xvfb server of the test's own on a free display number (and, on request, a
// compositing manager on it), helper programs run against it, and root-window screenshots.
// Everything started is stopped when the owner goes, also when a test fails; a crashed test
// program takes its servers with it (they die with their parent).

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/PixelBitmap.h"

namespace wt::test {

bool ProgramAvailable(const std::string& name);  // on $PATH

// A program run in the background with DISPLAY set; killed when the object goes.
class Child {
 public:
  Child() = default;
  // `keepFd` stays open in the program (all other descriptors above 2 are closed).
  Child(const std::vector<std::string>& argv, const std::string& display, int keepFd = -1);
  ~Child();
  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;

  bool Started() const { return pid_ > 0; }
  // True once the program has ended; its exit status is then in ExitStatus().
  bool Finished();
  int ExitStatus() const { return status_; }
  void Stop();  // SIGTERM, then SIGKILL when it does not end soon

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

class XServer {
 public:
  // Starts Xvfb with a 1024 x 768 x 24 screen; Ok() tells whether it came up.
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool Ok() const { return !display_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& Name() const { return display_; }  // ":N"

  // Starts xcompmgr and waits until it owns the compositing selection; StopCompositor waits
  // until the selection is free again.
  bool StartCompositor();
  void StopCompositor();

  // Ends the X server (its clients lose their connection).
  void Kill() { xvfb_.Stop(); }

  // Starts openbox and waits until it announces itself on the root window.
  bool StartWindowManager();

  // Runs a helper program against this server and waits for it (false on failure or timeout).
  bool Run(const std::vector<std::string>& argv, int timeoutMs = 5000) const;

 private:
  Child xvfb_;
  Child compositor_;
  Child windowManager_;
  std::string display_;
  std::string error_;
};

// Colour of a pixel as 0x00RRGGBB.
std::uint32_t RgbAt(const PixelBitmap& image, int x, int y);
// Whether two colours differ by at most `tolerance` in every channel.
bool Near(std::uint32_t rgb, std::uint32_t expected, int tolerance = 8);

}  // namespace wt::test
