// wt_skinpack: writes a skin package (".asz") from a skin folder.
//
// Usage: wt_skinpack SKIN_FOLDER OUTPUT.asz [MEMBER...]
//
// Without MEMBER arguments the package holds "Options.dat" first, then every other regular file
// of the folder whose name does not start with ".", in the order of their upper-cased names.
// With MEMBER arguments it holds exactly those files of the folder, in the order given (so a
// build can reproduce a fixed member order). "Options.dat" must be among the members.
// The output is written to a temporary file beside it and then renamed, so a failed run never
// leaves half a package. Exit status: 0 done, 1 a file could not be read or written, 2 bad usage.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel/Unicode.h"
#include "skin/data/SkinPackWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = "Usage: wt_skinpack SKIN_FOLDER OUTPUT.asz [MEMBER...]\n";

std::string Upper(std::string s) {
  for (auto& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return s;
}

bool ReadFile(const fs::path& path, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::vector<std::string> DefaultMembers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' || !entry.is_regular_file()) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return Upper(a) < Upper(b);
  });
  auto options = std::find_if(names.begin(), names.end(),
                              [](const std::string& n) { return Upper(n) == "OPTIONS.DAT"; });
  if (options != names.end()) std::rotate(names.begin(), options, options + 1);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << kUsage;
    return 2;
  }
  const fs::path folder = argv[1];
  const fs::path output = argv[2];
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::cerr << "wt_skinpack: " << folder.string() << ": not a folder\n";
    return 1;
  }

  std::vector<std::string> names;
  for (int i = 3; i < argc; ++i) names.emplace_back(argv[i]);
  if (names.empty()) names = DefaultMembers(folder);
  bool has_options = std::any_of(names.begin(), names.end(),
                                 [](const std::string& n) { return Upper(n) == "OPTIONS.DAT"; });
  if (!has_options) {
    std::cerr << "wt_skinpack: " << folder.string() << ": no Options.dat among the members\n";
    return 1;
  }

  std::vector<wt::PackageMember> members;
  for (const auto& name : names) {
    wt::PackageMember member;
    member.name = wt::PathFromNative(name);
    if (!ReadFile(folder / name, member.content)) {
      std::cerr << "wt_skinpack: cannot read " << (folder / name).string() << "\n";
      return 1;
    }
    members.push_back(std::move(member));
  }

  std::vector<std::uint8_t> package;
  try {
    package = wt::WritePackage(members);
  } catch (const std::exception& e) {
    std::cerr << "wt_skinpack: " << e.what() << "\n";
    return 1;
  }

  fs::path temp = output;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(package.data()),
              static_cast<std::streamsize>(package.size()));
    out.close();
    if (!out) {
      std::cerr << "wt_skinpack: cannot write " << temp.string() << "\n";
      fs::remove(temp, ec);
      return 1;
    }
  }
  fs::rename(temp, output, ec);
  if (ec) {
    std::cerr << "wt_skinpack: cannot write " << output.string() << ": " << ec.message() << "\n";
    fs::remove(temp, ec);
    return 1;
  }
  return 0;
}
