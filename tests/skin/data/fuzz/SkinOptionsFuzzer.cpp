// libFuzzer driver of the options parser target (make fuzz): any bytes as "Options.dat".

#include <cstddef>
#include <cstdint>

#include "skin/data/SkinFuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wt::test::FuzzSkinOptions({data, size});
  return 0;
}
