# The tests and the benchmarks come with the test package set. grillory_wanted(SETTING PACKAGE
# TITLE WHAT RESULT) sets RESULT to whether to build them: ON and OFF as said, AUTO when
# find_package(PACKAGE) finds it (a missing one is said once, at configure time).
function(grillory_wanted setting package title what result)
  set(wanted ${${setting}})
  if(wanted STREQUAL "AUTO")
    find_package(${package} QUIET)
    set(wanted ${${package}_FOUND})
    if(NOT wanted)
      message(STATUS "${title} is not installed: the ${what} are left out (make test installs the test package set)")
    endif()
  endif()
  if(wanted)
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()
