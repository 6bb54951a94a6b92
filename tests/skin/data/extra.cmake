# The skin data tests encode JPEG fixtures themselves (the image codecs only decode JPEG).
if(TARGET test_skin_data)
  target_link_libraries(test_skin_data PRIVATE JPEG::JPEG)
endif()
