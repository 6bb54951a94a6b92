# The adapter and frame tests dress controls and forms with the program's own skin (embedded in
# wt_resources, with the shadow images).
if(TARGET test_skin_frame AND TARGET wt_resources)
  target_link_libraries(test_skin_frame PRIVATE wt_resources)
endif()
