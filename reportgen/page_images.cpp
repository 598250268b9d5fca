#include "page_images.h"

namespace reportgen {

size_t leadingFailureRun(const CategoryTally& category) {
  size_t run = 0;
  while (run < category.images.size() && category.images[run].failures != 0) ++run;
  return run;
}

std::string_view displayName(std::string_view url) {
  const size_t slash = url.rfind('/');
  return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

}  // namespace reportgen
