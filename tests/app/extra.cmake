# The window tests drive the real program too (scripts on the headless screen), and one smoke
# test runs it on an Xvfb server of its own with the X11 tests' server and drag-source helpers.
if(TARGET test_app)
  target_sources(test_app PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/x11/XServer_support.cpp
                                  ${PROJECT_SOURCE_DIR}/tests/platform/x11/XClients_support.cpp)
  target_link_libraries(test_app PRIVATE PkgConfig::WT_X11)
  add_dependencies(test_app wendtext)
  if(TARGET wt_resources)
    target_link_libraries(test_app PRIVATE wt_resources)  # the program's own skin, as in the program
  endif()
endif()
