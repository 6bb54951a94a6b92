#pragma once
// Runs "wendtext convert" in the test's process (code page 1252) and keeps what it printed.

#include <sstream>
#include <string>
#include <vector>

#include "app/ConvertCommand.h"

namespace wt::testing {

struct CommandRun {
  int status;
  std::string out, err;
};

inline CommandRun Convert(std::vector<std::string> args) {
  std::ostringstream out, err;
  args.insert(args.begin(), "--codepage=1252");
  int status = RunConvertCommand(args, {out, err, false});
  return {status, out.str(), err.str()};
}

}  // namespace wt::testing
