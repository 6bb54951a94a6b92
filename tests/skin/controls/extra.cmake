# The skinned controls are tested with the program's own skin when the build embeds it.
if(TARGET test_skin_controls AND TARGET wt_resources)
  target_link_libraries(test_skin_controls PRIVATE wt_resources)
endif()
