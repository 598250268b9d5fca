/*
 * Joins the fixed folder names, kinds and numbers into relative paths, and turns an absolute path
 * into a file URL; it only builds strings and never touches the disk.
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

std::string folderUrl(const std::string& absolutePath) {
  std::string url = "file://";
  // A path with a leading separator brings the third slash itself; "C:\x" and an empty path need
  // it added.
  if (absolutePath.empty() || (absolutePath[0] != '/' && absolutePath[0] != '\\')) url += '/';
  static const char kHex[] = "0123456789ABCDEF";
  for (char c : absolutePath) {
    // Unsigned, so that bytes above 0x7F don't compare as below a blank where char is signed; they
    // pass through unchanged.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '\\')
      url += '/';
    else if (byte <= ' ' || c == '%' || c == '#' || c == '?' || c == '"' || byte == 0x7F)
      url += '%', url += kHex[byte >> 4], url += kHex[byte & 15];
    else
      url += c;
  }
  if (url.back() != '/') url += '/';
  return url;
}

}  // namespace snnsfiles
