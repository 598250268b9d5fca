# The layers of cmake/layers.txt, held by the build.
#
#   snns_layer_library(<target> <folder> [SOURCES <file>...])
#       a static library of <folder>'s code that links the libraries of
#       every layer below and sees only their headers and its own folder's
#   snns_layer_program(<target> <folder> <main source>)
#       a program of the folder, linked with the folder's library
#
# A target never gets the source tree's root as an include folder: it gets
# a folder of its own with one forwarding header per header it may include
# (`#include "<the source header>"`, made at configure time, changed only
# when the set of headers changes). An include of a folder it may not see
# then fails to compile, naming the header.

file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt snns_layer_lines REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/layers.txt)
set(SNNS_LAYER_FOLDERS "")
set(snns_layer 0)
foreach(line IN LISTS snns_layer_lines)
  string(REGEX REPLACE "[ \t]+" ";" folders "${line}")
  foreach(folder IN LISTS folders)
    if(folder)
      set(SNNS_LAYER_OF_${folder} ${snns_layer})
      list(APPEND SNNS_LAYER_FOLDERS ${folder})
    endif()
  endforeach()
  math(EXPR snns_layer "${snns_layer} + 1")
endforeach()

# The folders a folder's code may include: its own and those of the layers
# below it.
function(snns_visible_folders folder out)
  set(layer "${SNNS_LAYER_OF_${folder}}")
  if(layer STREQUAL "")
    message(FATAL_ERROR "${folder} is in no layer of cmake/layers.txt")
  endif()
  set(visible "")
  foreach(other IN LISTS SNNS_LAYER_FOLDERS)
    if(other STREQUAL folder OR SNNS_LAYER_OF_${other} LESS layer)
      list(APPEND visible ${other})
    endif()
  endforeach()
  set(${out} ${visible} PARENT_SCOPE)
endfunction()

function(snns_layer_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  snns_visible_folders(${folder} visible)
  set(made "")
  foreach(other IN LISTS visible)
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${other}/*.h)
    foreach(header IN LISTS headers)
      file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${header})
      set(content "#include \"${header}\"\n")
      set(path ${root}/${name})
      set(old "")
      if(EXISTS ${path})
        file(READ ${path} old)
      endif()
      if(NOT old STREQUAL content)
        file(WRITE ${path} "${content}")
      endif()
      list(APPEND made ${path})
    endforeach()
  endforeach()
  # A header removed from the source tree must not stay visible.
  file(GLOB_RECURSE stale ${root}/*.h)
  foreach(path IN LISTS stale)
    if(NOT path IN_LIST made)
      file(REMOVE ${path})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

function(snns_layer_library target folder)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  snns_layer_headers(${target} ${folder})
  snns_visible_folders(${folder} visible)
  foreach(other IN LISTS visible)
    get_property(below GLOBAL PROPERTY SNNS_LIBRARY_OF_${other})
    if(below AND NOT other STREQUAL folder)
      target_link_libraries(${target} PUBLIC ${below})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY SNNS_LIBRARY_OF_${folder} ${target})
endfunction()

function(snns_layer_program target folder main)
  add_executable(${target} ${main})
  snns_layer_headers(${target} ${folder})
  get_property(library GLOBAL PROPERTY SNNS_LIBRARY_OF_${folder})
  target_link_libraries(${target} PRIVATE ${library})
endfunction()
