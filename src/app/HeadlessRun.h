#pragma once
// `wendtext --headless --script FILE [--screen WxH] [--config FILE]`: the program on the
// headless screen (default 1920 x 1080), driven by a script (see Script.h) that plays the user.
// Coordinates of the pointer commands are client coordinates of the main window; the screen-*
// commands take screen coordinates. Exit status 0 when every line ran and every expectation
// held; 1 with "FILE:LINE: what went wrong" on standard error otherwise; 2 for bad usage.

#include <iosfwd>
#include <string>
#include <vector>

namespace wt {

// `args` are the arguments after the program name (starting with "--headless").
int RunHeadless(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

void PrintHeadlessUsage(std::ostream& out);

}  // namespace wt
