# The skin data tests encode JPEG fixtures themselves (the image codecs only decode JPEG).
if(TARGET test_skin_data)
  target_link_libraries(test_skin_data PRIVATE JPEG::JPEG)
endif()
# libFuzzer drivers of the skin loader's fuzz targets (WT_FUZZ, clang; see "make fuzz").
if(WT_FUZZ)
  foreach(fuzzer SkinPackageFuzzer SkinOptionsFuzzer)
    add_executable(${fuzzer} ${PROJECT_SOURCE_DIR}/tests/skin/data/fuzz/${fuzzer}.cpp)
    target_include_directories(${fuzzer} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${fuzzer} PRIVATE wt_skin_data wt_platform_headless)
    target_link_options(${fuzzer} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()
