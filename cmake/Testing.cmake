# Test support: GoogleTest for unit tests, a Python runner for end-to-end
# cases that run the built programs in a fresh working directory.

if(CMAKE_CROSSCOMPILING)
  # The system's GoogleTest libraries are built for the host; build the
  # sources with the cross compiler instead.
  set(SNNS_GTEST_SOURCE_DIR "/usr/src/googletest" CACHE PATH "GoogleTest sources")
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${SNNS_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest_main ALIAS gtest_main)
    add_library(GTest::gtest ALIAS gtest)
  endif()
else()
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

find_package(Python3 COMPONENTS Interpreter REQUIRED)

# snns_add_unit_tests(<name> SOURCES <files...> LIBS <libs...>)
function(snns_add_unit_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Tests may reach any folder; only the product code is held to its layer.
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  # Each native build folder's tests write their scratch files in a folder
  # of its own, so that builds tested side by side never share a file.
  # (Under an emulator the host's path would mean nothing.)
  set(environment "")
  if(NOT CMAKE_CROSSCOMPILING)
    set(scratch ${CMAKE_BINARY_DIR}/test-scratch/)
    file(MAKE_DIRECTORY ${scratch})
    set(environment ENVIRONMENT "TEST_TMPDIR=${scratch}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES LABELS unit ${environment})
endfunction()

# snns_add_e2e_cases(<program target> <folder of case folders>
#                    [EXTRA_OUTPUTS <glob>...])
# Every sub-folder holding a case.json becomes one test. EXTRA_OUTPUTS names
# files the program may write beyond what a case lists (see run_case.py).
function(snns_add_e2e_cases program cases_dir)
  cmake_parse_arguments(ARG "" "" "EXTRA_OUTPUTS" ${ARGN})
  set(extra_flags "")
  foreach(glob IN LISTS ARG_EXTRA_OUTPUTS)
    list(APPEND extra_flags "--extra-output=${glob}")
  endforeach()
  file(GLOB case_files CONFIGURE_DEPENDS ${cases_dir}/*/case.json)
  set(console_flag "")
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set(console_flag "--crlf-console")
  endif()
  foreach(case_file IN LISTS case_files)
    get_filename_component(case_dir ${case_file} DIRECTORY)
    get_filename_component(case_name ${case_dir} NAME)
    add_test(NAME e2e.${program}.${case_name}
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/e2e/run_case.py
                     --program $<TARGET_FILE:${program}>
                     --case ${case_dir}
                     "--emulator=${CMAKE_CROSSCOMPILING_EMULATOR}"
                     ${console_flag} ${extra_flags})
    set_tests_properties(e2e.${program}.${case_name} PROPERTIES
                         LABELS e2e SKIP_RETURN_CODE 77)
  endforeach()
endfunction()
