# Checks for the Windows cross build, run under the cross-compiling emulator.
# Included at the end of the top directory (see project_include.cmake).

if(NOT SNNS_BUILD_TESTS OR NOT TARGET reportgen)
  return()
endif()

# A native reportgen from the same sources, rebuilt with every build, so
# that the comparison never meets a stale program. Configured without the
# toolchain file, so it is built with the host's compiler.
include(ExternalProject)
ExternalProject_Add(native_reportgen
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${CMAKE_BINARY_DIR}/native
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNNS_BUILD_TESTS=OFF -DSNNS_WERROR=${SNNS_WERROR}
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target reportgen
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  USES_TERMINAL_BUILD ON)

set(example_args "")
if(EXISTS ${PROJECT_SOURCE_DIR}/examples/snns-digits)
  set(example_args --example ${PROJECT_SOURCE_DIR}/examples/snns-digits)
endif()
add_test(NAME e2e.windows.reportgen_matches_native
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/windows/compare_builds.py
                 --native ${CMAKE_BINARY_DIR}/native/reportgen/reportgen
                 --windows $<TARGET_FILE:reportgen>
                 "--emulator=${CMAKE_CROSSCOMPILING_EMULATOR}"
                 --cases ${PROJECT_SOURCE_DIR}/tests/reportgen
                 ${example_args})
set_tests_properties(e2e.windows.reportgen_matches_native PROPERTIES LABELS e2e)
