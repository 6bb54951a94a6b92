# The adapter tests dress controls with the program's own skin (embedded in wt_resources).
if(TARGET test_skin_frame AND TARGET wt_resources)
  target_link_libraries(test_skin_frame PRIVATE wt_resources)
endif()
