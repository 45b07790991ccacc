# OpenCV's core and image processing, the yardstick of the canvas tests and benchmark (Debian's
# libopencv-imgproc-dev); the game never links it.
if(NOT TARGET grillory_opencv)
  find_path(GRILLORY_OPENCV_INCLUDE opencv2/imgproc.hpp PATH_SUFFIXES opencv4 REQUIRED)
  find_library(GRILLORY_OPENCV_CORE opencv_core REQUIRED)
  find_library(GRILLORY_OPENCV_IMGPROC opencv_imgproc REQUIRED)
  add_library(grillory_opencv INTERFACE)
  target_include_directories(grillory_opencv SYSTEM INTERFACE ${GRILLORY_OPENCV_INCLUDE})
  target_link_libraries(grillory_opencv INTERFACE ${GRILLORY_OPENCV_IMGPROC} ${GRILLORY_OPENCV_CORE})
endif()
