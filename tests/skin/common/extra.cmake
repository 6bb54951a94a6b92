# The small skins of the skin data tests (tests/skin/data/SkinFixtures.h) serve here too, and
# the program's own skin when the build embeds it.
if(TARGET test_skin_common)
  target_sources(test_skin_common PRIVATE ${PROJECT_SOURCE_DIR}/tests/skin/data/SkinFixtures_support.cpp)
  target_link_libraries(test_skin_common PRIVATE JPEG::JPEG)
  if(TARGET wt_resources)
    target_link_libraries(test_skin_common PRIVATE wt_resources)
  endif()
endif()
