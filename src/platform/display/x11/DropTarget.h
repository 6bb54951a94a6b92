#pragma once
// Files dropped from a file manager (the XDnD protocol, target side): the source announces its
// types, moves over our windows (we answer whether a window there takes files), and drops; we
// then ask for "text/uri-list", turn the file URIs into paths and hand them to the window
// system as a drop at that point. Paths keep names that are not UTF-8 through the surrogate
// escape of the kernel's Unicode helpers.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/x11/X11Connection.h"

namespace wt::x11 {

// "file:" URIs of a uri-list (CRLF or LF lines, "#" comments, "file:///p", "file://host/p",
// "file:/p"), percent-decoded to bytes and mapped to paths; other schemes are skipped.
std::vector<std::u16string> ParseUriList(std::string_view list);

class DropTarget {
 public:
  // `acceptsAt` tells whether a window at a screen point takes files.
  DropTarget(Connection& connection, std::function<bool(POINT)> acceptsAt);

  // True when the event belonged to a drop (client messages of the protocol, the selection
  // answer with the data).
  bool HandleClientMessage(const XClientMessageEvent& event);
  bool HandleSelectionNotify(const XSelectionEvent& event);
  // The time by which a requested drop must have delivered its data (0: none pending).
  std::int64_t Deadline() const { return deadline_; }
  void CheckTimeout(std::int64_t nowMs);

 private:
  void SendStatus(bool accept);
  void Finish(bool success);
  void Reset();

  Connection& c_;
  std::function<bool(POINT)> acceptsAt_;
  ::Window source_ = 0;
  ::Window target_ = 0;  // our window the source talks to
  bool hasUriList_ = false;
  bool accepted_ = false;
  POINT point_{};
  std::int64_t deadline_ = 0;
};

std::int64_t SteadyMs();

}  // namespace wt::x11
