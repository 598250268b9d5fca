# Files built into a program as C++ byte arrays, made at build time by
# CMake itself (no other tool).
#
#   snns_embed_files(<output .cpp> HEADER <include> NAMESPACE <ns> ARRAY <name>
#                    FILES <file>...)
#
# makes <output .cpp>, which defines, in namespace <ns>,
#   const EmbeddedFile <name>[]     {file name, bytes, size} per file, by name
#   const size_t <name>Count
# with EmbeddedFile and both declared in <include>. The file is made again
# whenever one of the files (or this script) changes; add it to a target's
# sources. Every array ends with one byte more than the file (0), so that an
# empty file is an array too; size is the file's own.
#
# Run as a script (cmake -P) it does the making, with the same values as
# -D definitions; FILES is a list.

if(CMAKE_SCRIPT_MODE_FILE)
  set(text "// Made at build time by cmake/EmbedFiles.cmake; edit the files it names, not this.\n")
  string(APPEND text "#include <cstddef>\n\n#include \"${HEADER}\"\n\nnamespace ${NAMESPACE} {\n\nnamespace {\n\n")
  set(entries "")
  set(count 0)
  list(SORT FILES)
  foreach(file IN LISTS FILES)
    get_filename_component(name "${file}" NAME)
    if(NOT name MATCHES "^[A-Za-z0-9._-]+$")
      message(FATAL_ERROR "EmbedFiles: ${file}: a file name of letters, digits, '.', '_' and '-' only")
    endif()
    file(READ "${file}" hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # Sixteen bytes a line.
    string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND text "// ${name}\nconst unsigned char kBytes${count}[] = {\n    ${bytes}0x00};\n\n")
    string(APPEND entries "    {\"${name}\", kBytes${count}, ${size}},\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count EQUAL 0)
    message(FATAL_ERROR "EmbedFiles: no files to build in")
  endif()
  string(APPEND text "}  // namespace\n\nconst EmbeddedFile ${ARRAY}[] = {\n${entries}};\n")
  string(APPEND text "const size_t ${ARRAY}Count = ${count};\n\n}  // namespace ${NAMESPACE}\n")
  file(WRITE "${OUTPUT}" "${text}")
  return()
endif()

function(snns_embed_files output)
  cmake_parse_arguments(ARG "" "HEADER;NAMESPACE;ARRAY" "FILES" ${ARGN})
  if(NOT ARG_FILES)
    message(FATAL_ERROR "snns_embed_files(${output}): no FILES")
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DHEADER=${ARG_HEADER} -DNAMESPACE=${ARG_NAMESPACE}
            -DARRAY=${ARG_ARRAY} "-DFILES=${ARG_FILES}" -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    DEPENDS ${ARG_FILES} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Building in ${ARG_ARRAY}: ${output}"
    VERBATIM)
endfunction()
