#pragma once
// "wendtext convert [OPTIONS] PATH...": the converter from the shell, with the window's rules.

#include <iosfwd>
#include <string>
#include <vector>

#include "convert/Conversion.h"

namespace wt {

struct ConvertCommandOptions {
  ConversionOptions conversion;
  std::u16string filter;     // the extension filter for folder walks
  unsigned jobs = 1;
  int verbosity = 1;         // 0 quiet, 1 normal, 2 one line per file
  std::vector<std::u16string> paths;
  bool help = false;
  bool version = false;
};

// Parses the arguments after "convert". Returns false with a message for bad usage.
bool ParseConvertArguments(const std::vector<std::string>& args, ConvertCommandOptions* options, std::string* error);

// Where the command writes; `progress` enables the progress line on `err`.
struct CommandStreams {
  std::ostream& out;
  std::ostream& err;
  bool progress = false;
};

// Runs the command; returns the exit status (0 all well, 1 some file failed, 2 bad usage).
int RunConvertCommand(const std::vector<std::string>& args, CommandStreams streams);

void PrintConvertUsage(std::ostream& out);

}  // namespace wt
