// "bench_convert_cli convert [OPTIONS] PATH...": the convert command alone, linked only against
// the converter, so the peer script can time it while other parts of the program are rebuilt.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/ConvertCommand.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc < 2 || std::string(argv[1]) != "convert") {
    std::cerr << "usage: " << argv[0] << " convert [OPTIONS] PATH...\n";
    return 2;
  }
  return wt::RunConvertCommand(std::vector<std::string>(argv + 2, argv + argc),
                               {std::cout, std::cerr, isatty(STDERR_FILENO) == 1});
}
