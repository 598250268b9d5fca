# Included by project() of the Windows cross build (the "windows" preset sets
# CMAKE_PROJECT_snns-report-tools_INCLUDE to this file). It adds the checks
# of checks.cmake once the whole tree has been read, when the program
# targets they need exist. (Deferred calls may not add subdirectories, so
# the checks are included into the top directory.)
set(SNNS_WINDOWS_CHECKS "${CMAKE_CURRENT_LIST_DIR}/checks.cmake")
cmake_language(DEFER CALL include "${SNNS_WINDOWS_CHECKS}")
