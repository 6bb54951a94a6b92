// libFuzzer driver of the package reader target (make fuzz): any bytes as a skin package.

#include <cstddef>
#include <cstdint>

#include "skin/data/SkinFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wt::test::FuzzSkinPackage({data, size});
  return 0;
}
