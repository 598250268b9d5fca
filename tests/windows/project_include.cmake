# Included by project() of the Windows cross build (the "windows" preset sets
# CMAKE_PROJECT_snns-report-tools_INCLUDE to this file). It adds the checks
# in this folder once the whole tree has been read, when the program
# targets they need exist.
cmake_language(DEFER CALL add_subdirectory "${CMAKE_CURRENT_LIST_DIR}"
               "${CMAKE_BINARY_DIR}/tests/windows")
