# Shared build rules: warnings, sanitizers and the helpers every folder uses.

set(WT_WARNINGS -Wall -Wextra)

if(WT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(WT_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# wt_library(NAME SOURCES ... DEPS ...): one folder of src/ as one static library.
# Includes are written from src/ ("platform/kernel/Files.h").
function(wt_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${WT_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# wt_test(NAME SOURCES ... DEPS ...): one GoogleTest program, each test case its own CTest test.
function(wt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${WT_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE WT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             WT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  # A test that hangs fails after ten minutes instead of holding the whole run.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "WT_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                                  TIMEOUT 600)
endfunction()

# wt_folder_library(NAME DEPS ... [PRIVATE_DEPS ...]): the library made of every .cpp file in the
# calling folder (not its sub-folders), so that adding a unit needs no edit here.
function(wt_folder_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  wt_library(${name} SOURCES ${sources} ${ARGN})
endfunction()

# wt_folder_test(FOLDER DEPS ...): tests/FOLDER/*_test.cpp as one test program, when the folder
# has any; tests/FOLDER/extra.cmake, when present, adds what a folder needs beyond that.
function(wt_folder_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir ${PROJECT_SOURCE_DIR}/tests/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cpp ${dir}/*_support.cpp)
  string(REPLACE "/" "_" target "test_${folder}")
  if(sources)
    wt_test(${target} SOURCES ${sources} DEPS ${ARG_DEPS} LABELS ${folder})
  endif()
  if(EXISTS ${dir}/extra.cmake)
    include(${dir}/extra.cmake)
  endif()
endfunction()
