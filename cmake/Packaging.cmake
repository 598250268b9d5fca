# Binary packages of the tool set: a Debian package and a tar.gz of the
# installed tree (bin/, share/snns-report-tools/dat/js/, share/man/man1/).
#   cmake --build <build> --target package     (or: cd <build> && cpack)

set(CPACK_PACKAGE_NAME "snns-report-tools")
set(CPACK_PACKAGE_VENDOR "snns-report-tools developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "reportgen writes HTML reports (confusion tables, worst images, never-failed images, failure distribution chart) from SNNS result files; Foldwright splits an annotated pattern file into k-fold cross-validation sets; splitgen spreads the numbers 0 to 49999 at random over training, test and validation lists; predimport lays out a CSV file of predictions from any classifier as the files reportgen reads.")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}")
# Only the programs, the chart scripts and the manuals; no test files.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "snns-report-tools developers <snns-report-tools@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library dependencies (libc, libstdc++, libgcc) as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
