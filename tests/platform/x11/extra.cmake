# The X11 tests talk to their own X servers with Xlib (drag source, clipboard clients, probes).
if(TARGET test_platform_x11)
  target_link_libraries(test_platform_x11 PRIVATE PkgConfig::WT_X11)
endif()
