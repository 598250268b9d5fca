// Names into a catalog one at a time or in a list, as the tests and the
// fuzzers give them, through the steps a pattern file's names take
// (image_catalog.h); and the lookups only the tests make.
#ifndef REPORTGEN_IMAGE_NAMES_TEST_SUPPORT_H
#define REPORTGEN_IMAGE_NAMES_TEST_SUPPORT_H

#include <string>
#include <string_view>
#include <vector>

#include "reportgen/catalog/image_catalog.h"
#include "reportgen/util/report_types.h"

namespace reportgen {

// The number of the image name, registered with its link when new.
ImageId addImageName(ImageCatalog& catalog, std::string_view name);

// The same for many names at once, numbers appended to `images` in the
// order of `names`.
void addImageNames(ImageCatalog& catalog, const std::vector<std::string_view>& names,
                   std::vector<ImageId>& images);

// An image whose link text is `url` in a catalog made with an empty
// pattern url (the url holds no blank and no backslash): its link.
LinkId addImageOfUrl(ImageCatalog& catalog, std::string_view url);

// The link text of a name, as appendImageUrl makes it and the catalog
// keeps it (made safe, util/link_safety.h).
std::string imageUrl(std::string_view imageName, std::string_view patternUrl);

// The number of a link text, or -1 when no registered name has it (by
// going through every link).
LinkId findLink(const ImageCatalog& catalog, std::string_view link);

}  // namespace reportgen

#endif
