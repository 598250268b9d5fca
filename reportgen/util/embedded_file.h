// A file built into the program by cmake/EmbedFiles.cmake, which makes the
// arrays of them (the chart scripts, the explorer's page files).
#ifndef REPORTGEN_EMBEDDED_FILE_H
#define REPORTGEN_EMBEDDED_FILE_H

#include <cstddef>

namespace reportgen {

// One file built into the program: its name and its bytes, as they are in
// the source tree.
struct EmbeddedFile {
  const char* name;
  const unsigned char* bytes;
  size_t size;
};

}  // namespace reportgen

#endif
