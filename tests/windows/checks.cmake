# Checks for the Windows cross build, run under the cross-compiling emulator.
# Included at the end of the top directory (see project_include.cmake).

set(SNNS_NATIVE_REPORTGEN "" CACHE FILEPATH
    "reportgen of a native build, whose reports the Windows build's must equal")

if(NOT SNNS_BUILD_TESTS OR NOT TARGET reportgen)
  return()
endif()
if(NOT SNNS_NATIVE_REPORTGEN)
  message(STATUS "SNNS_NATIVE_REPORTGEN is not set: the Windows reports are not compared with native ones")
  return()
endif()

set(example_args "")
if(EXISTS ${PROJECT_SOURCE_DIR}/examples/snns-digits)
  set(example_args --example ${PROJECT_SOURCE_DIR}/examples/snns-digits)
endif()
add_test(NAME e2e.windows.reportgen_matches_native
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/windows/compare_builds.py
                 --native ${SNNS_NATIVE_REPORTGEN}
                 --windows $<TARGET_FILE:reportgen>
                 "--emulator=${CMAKE_CROSSCOMPILING_EMULATOR}"
                 --cases ${PROJECT_SOURCE_DIR}/tests/reportgen
                 ${example_args})
set_tests_properties(e2e.windows.reportgen_matches_native PROPERTIES LABELS e2e)
