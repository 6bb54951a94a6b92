// The program's entry: without arguments the window; --headless runs it on an in-memory screen
// played by a script; otherwise sub-commands by name.

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/ConvertCommand.h"
#include "app/HeadlessRun.h"
#include "app/Main.h"
#include "app/WindowProgram.h"
#include "platform/kernel/Paths.h"
#include "platform/kernel/Unicode.h"
#include "skin/data/SkinInfoCommand.h"
#include "skin/paint/SkinPaintCommand.h"

namespace {

using CommandFunction = int (*)(const std::vector<std::string>& args);

// The first argument is matched exactly against name; summary appears in the usage text; run gets
// the arguments after the command name.
struct CommandEntry {
  const char* name;
  const char* summary;
  CommandFunction run;
};

int Convert(const std::vector<std::string>& args) {
  // Passes whether standard error is a terminal alongside the two streams.
  return wt::RunConvertCommand(args, {std::cout, std::cerr, isatty(STDERR_FILENO) == 1});
}

// New commands: one line here and one file of their own.
const CommandEntry kCommands[] = {
    {"convert", "re-encode text files in place between ANSI and UTF-8", Convert},
    {"skin-info", "load a skin (package, folder or the internal one) and list its model",
     [](const std::vector<std::string>& args) { return wt::RunSkinInfo(args, std::cout, std::cerr); }},
    {"skin-paint", "paint one section of a skin into a PNG file, as the controls paint it",
     [](const std::vector<std::string>& args) { return wt::RunSkinPaint(args, std::cout, std::cerr); }},
};

void PrintUsage(std::ostream& out) {
  out << "Usage: wendtext [--config FILE]  open the window (settings in FILE instead of config.ini)\n"
         "       wendtext --headless --script FILE [--screen WxH]\n"
         "                               run the window on an in-memory screen, played by a script\n"
         "       wendtext COMMAND [ARGS]\n\nCommands:\n";
  for (const auto& c : kCommands) {
    std::string name = c.name;
    // resize pads shorter names with spaces to 14 columns so the summaries line up; a longer name
    // would be cut.
    name.resize(14, ' ');
    out << "  " << name << c.summary << '\n';
  }
  out << "\n'wendtext COMMAND --help' tells more about a command.\n";
}

}  // namespace

// Exit status 2 for wrong usage (an unknown command, or --config without exactly one file); each
// command returns its own status.
int main(int argc, char** argv) {
  // Unsyncing speeds up the C++ streams; output mixed with C stdio is then no longer ordered.
  std::ios::sync_with_stdio(false);
  if (argc < 2) return wt::RunWindowProgram(std::cerr);
  std::vector<std::string> all(argv + 1, argv + argc);
  for (const std::string& arg : all) {
    // Every argument is checked, so --headless anywhere selects the headless run, which gets the
    // full argument list.
    if (arg == "--headless") return wt::RunHeadless(all, std::cout, std::cerr);
  }
  std::string first = argv[1];
  if (first == "--config") {
    // --config accepts no other arguments: exactly the flag and one file.
    if (argc != 3) {
      std::cerr << "wendtext: --config needs one settings file\n";
      return 2;
    }
    wt::TForm1::SetSettingsFile(wt::FullPathName(wt::PathFromNative(argv[2])));
    return wt::RunWindowProgram(std::cerr);
  }
  if (first == "--help" || first == "-h" || first == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  if (first == "--version") {
    std::cout << "wendtext " WT_VERSION "\n";
    return 0;
  }
  for (const auto& c : kCommands) {
    // The command gets only the arguments after its name.
    if (first == c.name) return c.run(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::cerr << "wendtext: unknown command '" << first << "'\n";
  PrintUsage(std::cerr);
  return 2;
}
