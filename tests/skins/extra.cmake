# The skin tests read the committed images with libpng, and check the resources the executable
# embeds (wt_resources) when the build has them.
if(TARGET test_skins)
  target_link_libraries(test_skins PRIVATE PNG::PNG)
  if(TARGET wt_resources)
    target_link_libraries(test_skins PRIVATE wt_resources)
    target_compile_definitions(test_skins PRIVATE WT_HAVE_RESOURCES=1)
  endif()
  if(TARGET wt_dadidu_package)
    target_compile_definitions(test_skins PRIVATE WT_HAVE_PACKAGE=1)
  endif()
endif()
