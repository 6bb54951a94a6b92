# The packer tests run the built wt_skinpack.
if(TARGET test_tools AND TARGET wt_skinpack)
  add_dependencies(test_tools wt_skinpack)
  target_compile_definitions(test_tools PRIVATE WT_SKINPACK="$<TARGET_FILE:wt_skinpack>")
endif()
