#pragma once
// Where the skin loader is, so that a failed load can say where it failed (the package member
// being unpacked, the section and key of the options text being read), and the warnings it
// gathers on the way (an image that could not be decoded and was left out). One per thread: a
// skin loads on the thread that asked for it.

#include <string>
#include <vector>

namespace wt {

struct SkinLoadPlace {
  std::u16string member;   // the package member being unpacked
  std::u16string section;  // the options section being read
  std::u16string key;      // and its key
};

// The place of the load running on this thread (left as it was by a load that failed).
SkinLoadPlace& CurrentSkinLoadPlace();
// Forgets the place and the warnings: a new load begins.
void ResetSkinLoadPlace();
// "member "Master.bmp"", or ""Options.dat", section [GLOBALINFO], key SHADOW1BLUR"; empty when
// the loader was at neither.
std::u16string DescribeSkinLoadPlace(const SkinLoadPlace& place);

void AddSkinLoadWarning(std::u16string text);
// The warnings gathered since the last reset, which they leave.
std::vector<std::u16string> TakeSkinLoadWarnings();

}  // namespace wt
