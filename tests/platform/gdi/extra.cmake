# libFuzzer target for the image decoders, when the compiler is Clang:
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DWT_TESTS=ON
#   cmake --build build-fuzz --target fuzz_image_decoders
#   build-fuzz/tests/fuzz_image_decoders -max_total_time=60 tests/platform/gdi/fixtures
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(fuzz_image_decoders ${CMAKE_CURRENT_LIST_DIR}/fuzz/ImageDecodersFuzz.cpp)
  target_compile_options(fuzz_image_decoders PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_image_decoders PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_image_decoders PRIVATE wt_platform_gdi)
endif()
