/*
 * Builds the relative paths of pattern files, result files and architecture folders by plain
 * joining: numbers get no padding, the kind is not checked, and no file is touched.
 */
#include "tree_layout.h"

namespace snnsfiles {

std::string patternFilePath(std::string_view kind, int64_t run) {
  return std::string(kPatternFolder) + "\\" + std::string(kind) + std::to_string(run) + ".pat";
}

std::string resultFilePath(std::string_view kind, int64_t architecture, int64_t run) {
  return std::string(kResultFolder) + "\\" + std::string(kind) + std::to_string(architecture) +
         "_" + std::to_string(run) + ".res";
}

std::string architectureFolder(int64_t architecture) {
  return "Architecture_" + std::to_string(architecture);
}

}  // namespace snnsfiles
