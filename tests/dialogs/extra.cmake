# The dialog tests dress windows with the program's own skin (embedded in wt_resources) and use
# the window-system test helpers.
if(TARGET test_dialogs)
  target_include_directories(test_dialogs PRIVATE ${PROJECT_SOURCE_DIR}/tests/platform/user)
  if(TARGET wt_resources)
    target_link_libraries(test_dialogs PRIVATE wt_resources)
  endif()
endif()
